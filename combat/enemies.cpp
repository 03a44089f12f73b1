// Stub: empty bodies until the real procedures land.
#include "combat/enemies.h"

EnemyRecord EnemyTable[ENEMY_SLOTS];
void LoadEnemies(int map_id) {}
void FinishEnemySpawn(int slot) {}
void DrawEnemies() {}
