// Power-on reset, the title screen, the three ways of starting, game over.
#pragma once

#include <cstdint>

extern int32_t title_cursor;

void ResetGameState();
void DrawTitle();
void TitleInput();
void InitNewGame();
void InitNewGamePlus();
void GameOverInput();
