// Until the turn machine lands: the blink switch it owns.
#include <cstdint>

std::uint8_t GBlinkOn = 0;
