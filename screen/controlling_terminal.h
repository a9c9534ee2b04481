// Keys from the terminal while a file comes on standard input (vistrel - < art.ans,
// cat art.ans | vistrel -), as less takes them: the controlling terminal (/dev/tty)
// takes standard input's place, so that every console reads its keys as always, and
// what came on standard input stays readable on a descriptor of its own.
#pragma once

// The descriptor standard input was moved to; -1 when it is a terminal already, or when
// the process has no controlling terminal (nothing is changed then).
int keys_from_controlling_terminal();
