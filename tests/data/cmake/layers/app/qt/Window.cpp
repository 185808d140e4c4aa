/*
 * Defines window, which returns core's result, continuing main's chain towards base.
 */
#include "Window.h"
#include "Core.h"
int window()
{
    return core();
}
