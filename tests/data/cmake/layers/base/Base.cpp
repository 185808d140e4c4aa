/*
 * Defines base, the end of the call chain, which returns 1.
 */
#include "Base.h"
int base()
{
    return 1;
}
