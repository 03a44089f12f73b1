// The field pass: map cells, events, enemies, shots, heroine, frame, status panel.
#pragma once

#include <cstdint>

extern int32_t death_alpha;

void DrawFieldScene();
void DrawFrameOnly();
void DrawMapCells();
void DrawPlayer();
void DrawStatusPanel();
// Draws `value` with `digits` digit cells, the last at right_x, each further
// digit 8 pixels to the left, leading zeros included.
void DrawDigits(int value, int digits, int right_x, int y);
