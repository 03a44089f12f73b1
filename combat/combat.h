// Contact combat, defeat and boss fights.
#pragma once

int BumpEnemy(int slot, double pl, double pr, double pt, double pb);       // 11 handled
int ShotHitsPlayer(int slot, double pl, double pr, double pt, double pb);  // 11 handled
// The defeat rule for a living enemy whose hp fell to 0 or below.
void DefeatEnemy(int slot);
void WinBossFight();
