#include "battle/screen_port.h"

ScreenPort* GScreenPort = nullptr;
