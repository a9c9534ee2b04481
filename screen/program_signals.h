// What each signal does to a program that has the screen, the terminal's or the
// window's. Every signal whose default ends the process is listed, so that the screen
// is given back first; the crash signals then take their previous course, the others
// end the program with status 128 + N. Each console acts on the roles it has.
#pragma once

#include <csignal>

enum class SignalRole { ignored, ends, breaks, stops, resized, continued, crash };

struct SignalEntry {
    int number;
    SignalRole role;
};

inline constexpr SignalEntry ProgramSignals[] = {
    // signal     role: why
    {SIGPIPE, SignalRole::ignored}, // a failed write is an error the program reports
    {SIGXFSZ, SignalRole::ignored}, // the file size limit too: "disk write error"
    {SIGTERM, SignalRole::ends},
    {SIGHUP, SignalRole::ends},
    {SIGUSR1, SignalRole::ends},
    {SIGUSR2, SignalRole::ends},
    {SIGALRM, SignalRole::ends},
    {SIGVTALRM, SignalRole::ends},
    {SIGPROF, SignalRole::ends},
    {SIGXCPU, SignalRole::ends},
    {SIGTRAP, SignalRole::ends},
    {SIGSYS, SignalRole::ends},
    {SIGIO, SignalRole::ends},
#ifdef SIGPWR
    {SIGPWR, SignalRole::ends},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, SignalRole::ends},
#endif
    {SIGINT, SignalRole::breaks},
    {SIGTSTP, SignalRole::stops},
    {SIGWINCH, SignalRole::resized},
    {SIGCONT, SignalRole::continued},
    {SIGSEGV, SignalRole::crash},
    {SIGBUS, SignalRole::crash},
    {SIGFPE, SignalRole::crash},
    {SIGILL, SignalRole::crash},
    {SIGABRT, SignalRole::crash},
    {SIGQUIT, SignalRole::crash},
};
