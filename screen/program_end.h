// Work that must be done however a program ends: normal end, Ctrl-Break, run-time
// error, SIGTERM or SIGHUP. The consoles run it just before the process exits.
#pragma once

void at_program_end(void (*action)());
void run_program_end_actions();
