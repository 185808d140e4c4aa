#include "qt/Window.h"
