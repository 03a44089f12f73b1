// Per-frame stepping of enemies, their behaviour routines 0..8, 10, 13..15 and
// the summons.
#pragma once

void UpdateEnemies();
int IsFarFromPlayer(int slot);                 // 1 far, 0 near
int EnemyHitsWall(int slot, double px, double py);
void SetVelocityFromDir(int slot);
void SpawnWalkerMinion(double px, double py);
void SpawnShooterMinion(double px, double py);
// Runs EnemyBehaviour[behaviour] for the slot; other behaviour values do nothing.
void RunEnemyBehaviour(int slot);
// Warning blink: tint 255,100,100 while `count` is odd, white while even.
void FlashEnemy(int slot, int count);
