// Stub: empty bodies until the real procedures land.
#include "shell/ending.h"

float roll_scroll;
void CopyLine(char* line, const char* text) {}
void EndingCheck() {}
void BuildEndingRoll() {}
void DrawEndingRoll() {}
void RollInput() {}
