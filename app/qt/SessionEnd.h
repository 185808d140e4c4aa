#pragma once

class QWidget;

// An end asked for from outside (SIGTERM, SIGHUP, SIGINT, or the session manager's quit) ends the
// program as its quit command does. The open dialogs and message boxes end as their Escape does
// (Cancel), innermost first; once nothing but the program's own event loop runs, the main window
// closes, which asks the save questions and writes the placement, the version and the log's ending
// line. No window is closed inside a nested event loop: a project window there would be deleted
// under a dialog that still runs. Cancel on a save question keeps the program running, and the next
// request asks again.
//
// A second SIGTERM or SIGINT while the end waits on anything but the user's answer ends the program
// at once: while the dialogs unwind or a step of work runs, the process ends there; once the main
// window has closed, the last settings write stops waiting (UnattendedEnd.h).
//
// Installed before the start-up (with no main window yet), it ends a start-up box as by Escape;
// the main window, once there, is given by setSessionEndMainWindow and closes then.
void installSessionEndHandler(QWidget* mainWindow);
void setSessionEndMainWindow(QWidget* mainWindow);
