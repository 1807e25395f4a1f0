// The enemy phase: every computer unit's order of the turn.
#pragma once

void RunComputerPhase();
