/* Compiled with the raster library's include folder alone: the header needs nothing else. */
#include "pelmora.h"

int pelmoraHeaderAlone(const PelmoraHost* host)
{
    return host != 0 && host->loadString != 0;
}
