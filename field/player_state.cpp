// Stub: empty bodies until the real procedures land.
#include "field/player_state.h"

GameStateRecord GameState;
LevelTableRecord LevelTable;
int32_t LevelValue(int column, int level) { return {}; }
void LoadLevelTable() {}
void UpdatePlayerStats() {}
