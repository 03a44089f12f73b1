// The heroine's movement and collision, the damaging floor, and the camera.
#pragma once

#include <cstdint>

extern int32_t floor_timer;

void MovePlayer();
int CheckPlayerCollision(int mode, double px, double py);  // 1 blocked, 0 free
void ResetCamera();
void FollowCamera();
