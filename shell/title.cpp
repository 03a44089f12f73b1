// Stub: empty bodies until the real procedures land.
#include "shell/title.h"

int32_t title_cursor;
void ResetGameState() {}
void DrawTitle() {}
void TitleInput() {}
void InitNewGame() {}
void InitNewGamePlus() {}
void GameOverInput() {}
