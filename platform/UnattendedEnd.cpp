/*
 * Keeps two process-wide flags that the setters raise, the getters read and resetEndRequest
 * clears; nothing else lowers them.
 */
#include "UnattendedEnd.h"

#include <csignal>

namespace qrl {

namespace {

volatile std::sig_atomic_t unattended = 0;
volatile std::sig_atomic_t hurried = 0;

} // namespace

void markEndUnattended()
{
    unattended = 1;
}

bool endUnattended()
{
    return unattended != 0;
}

void hurryEnd()
{
    hurried = 1;
}

bool endHurried()
{
    return hurried != 0;
}

void resetEndRequest()
{
    unattended = 0;
    hurried = 0;
}

} // namespace qrl
