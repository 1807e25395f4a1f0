#include "opponent/enemy_phase.h"

// Not built yet: the computer does nothing.
void RunComputerPhase() {}
