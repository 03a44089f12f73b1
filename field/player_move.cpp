// Stub: empty bodies until the real procedures land.
#include "field/player_move.h"

int32_t floor_timer;
void MovePlayer() {}
int CheckPlayerCollision(int mode, double px, double py) { return {}; }
void ResetCamera() {}
void FollowCamera() {}
