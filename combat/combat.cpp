// Stub: empty bodies until the real procedures land.
#include "combat/combat.h"

int BumpEnemy(int slot, double pl, double pr, double pt, double pb) { return {}; }
int ShotHitsPlayer(int slot, double pl, double pr, double pt, double pb) { return {}; }
void DefeatEnemy(int slot) {}
void WinBossFight() {}
