/* Compiled with the engine's include folder alone: the header needs nothing else. */
#include "vintrel.h"

int vintrelHeaderAlone(BuildContext* context, QrlHandle block)
{
    QrlOutputDebugString("");
    return context != NULL && block != NULL;
}
