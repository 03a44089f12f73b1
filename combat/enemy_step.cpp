// Stub: empty bodies until the real procedures land.
#include "combat/enemy_step.h"

void UpdateEnemies() {}
int IsFarFromPlayer(int slot) { return {}; }
int EnemyHitsWall(int slot, double px, double py) { return {}; }
void SetVelocityFromDir(int slot) {}
void SpawnWalkerMinion(double px, double py) {}
void SpawnShooterMinion(double px, double py) {}
void RunEnemyBehaviour(int slot) {}
void FlashEnemy(int slot, int count) {}
