/*
 * Defines core, which returns whatever base returns, linking app to base.
 */
#include "Core.h"
#include "Base.h"
int core()
{
    return base();
}
