/*
 * Entry point whose exit status is whatever window returns, through core and base.
 */
#include "Window.h"
int main()
{
    return window();
}
