#pragma once

// Between the program's start (Quorlyn32, QtCore only) and its body (the library it loads once
// no running program took its files): the entry the body exports, and what the start hands it.
// The start reads the command line and hands over without the widget toolkit, so that a later
// start loads neither the toolkit nor the program's windows.
extern "C" {

// The lock and the listening socket of the running program, as the start took them (-1 when this
// program runs on its own).
struct QuorlynProgramStart {
    int lockFd;
    int listenFd;
};

// Runs the program's body on the command line `argc`/`argv`; the program's exit status.
typedef int (*QuorlynProgramMain)(int argc, char** argv, const QuorlynProgramStart* start);
#define QUORLYN_PROGRAM_MAIN "quorlynProgramMain"
#define QUORLYN_PROGRAM_LIBRARY "libquorlyn32_program.so"
}
