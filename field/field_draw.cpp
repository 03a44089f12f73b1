// Stub: empty bodies until the real procedures land.
#include "field/field_draw.h"

int32_t death_alpha;
void DrawFieldScene() {}
void DrawFrameOnly() {}
void DrawMapCells() {}
void DrawPlayer() {}
void DrawStatusPanel() {}
void DrawDigits(int value, int digits, int right_x, int y) {}
