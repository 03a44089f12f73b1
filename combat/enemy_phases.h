// The multi-phase routines 9, 11, 12, 16 and 17 of the behaviour table.
#pragma once

void BehaviourPhantom(int slot);        // 9
void BehaviourFireWave(int slot);       // 11
void BehaviourSpinner(int slot);        // 12
void BehaviourFireWaveRing(int slot);   // 16
void BehaviourCharger(int slot);        // 17
