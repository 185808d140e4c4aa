/*
 * Forwards debug text lines to one process-wide callback with its user pointer, set by
 * QrlSetDebugOutputSink; without a sink, lines are dropped.
 */
#include "qrl_debugout.h"

namespace {
QrlDebugSink currentSink = nullptr;
void* currentUser = nullptr;
} // namespace

extern "C" {

void QrlSetDebugOutputSink(QrlDebugSink sink, void* user)
{
    currentSink = sink;
    currentUser = user;
}

void QrlOutputDebugString(const char* line)
{
    if (currentSink && line)
        currentSink(line, currentUser);
}

} // extern "C"
