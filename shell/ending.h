// The two endings: the check after a message closes, the staff roll and its input.
#pragma once

extern float roll_scroll;

// Copies a text (at most 255 bytes and its NUL) into one 256-byte message line.
void CopyLine(char* line, const char* text);
void EndingCheck();
void BuildEndingRoll();
void DrawEndingRoll();
void RollInput();
