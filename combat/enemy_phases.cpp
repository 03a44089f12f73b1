// Stub: empty bodies until the real procedures land.
#include "combat/enemy_phases.h"

void BehaviourPhantom(int slot) {}
void BehaviourFireWave(int slot) {}
void BehaviourSpinner(int slot) {}
void BehaviourFireWaveRing(int slot) {}
void BehaviourCharger(int slot) {}
