#pragma once

namespace qrl {

// Whether the end of this run was asked for from outside (a signal, the session manager), where no
// one may be watching: the last settings write then waits a few seconds at most for another running
// program's lock, and a failed write is said on standard error and in the log instead of in a box.
// A further request while that end waits hurries it: the wait stops at once.
//
// Both flags are plain lock-free words: setting them is safe in a signal handler.
void markEndUnattended();
bool endUnattended();
void hurryEnd();
bool endHurried();
// Back to an attended run (for tests).
void resetEndRequest();

} // namespace qrl
