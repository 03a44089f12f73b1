// Stub: empty bodies until the real procedures land.
#include "combat/shots.h"

ShotRecord ShotTable[SHOT_SLOTS];
void FireAimed(int owner, double px, double py, double speed, int damage) {}
void FireRandom(int owner, double px, double py, double speed, int damage) {}
void FireSpread3(int owner, double px, double py, double speed, int damage) {}
void FireRing8(int owner, double px, double py, double speed, int damage) {}
void FireCross4(int owner, double px, double py, double start_deg, double speed, int damage) {}
void FireBigRing16(int owner, double px, double py, double speed, int damage) {}
void FireAccelRing(int owner, double px, double py, double speed, int damage) {}
void FireAccelRingB(int owner, double px, double py, double speed, int damage) {}
void FireForward(int slot, double px, double py, double speed, int damage) {}
void FireBeam(int owner, double px, double py, double angle, int damage, int lifetime) {}
void FireChain(int owner, double px, double py, double angle, int damage) {}
void FireOrbRandom(int owner, double px, double py, double speed, int damage) {}
void FireMineRandom(int owner, double px, double py, double speed, int damage) {}
void PlaceHitArea(int owner, double px, double py, int w, int h, int damage) {}
void UpdateShots() {}
int ShotHitsWorld(int slot, double nx, double ny) { return {}; }
void DrawShots() {}
