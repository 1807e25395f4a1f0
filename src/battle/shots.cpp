#include "battle/shots.h"

// Not built yet: nothing happens.
void FireShot(std::uint16_t, std::uint16_t) {}
void DestroyUnit(std::uint16_t) {}
void HideEnemyContacts() {}
