// Logical buttons: the keyboard and the first joypad folded into sixteen
// slots counting how many frames each button has been held.
#pragma once

#include <cstdint>

extern uint32_t key_count[256];
extern int32_t pad_state[16];

extern int32_t button_down;
extern int32_t button_left;
extern int32_t button_right;
extern int32_t button_up;
extern int32_t button_ok;
extern int32_t button_menu;
extern int32_t button_run;
extern int32_t button_spare;

void SetButtonSlots();
void UpdateKeyCounts();
void UpdatePadState();
// The slot's value, or -1 (with the console message) for a slot outside 0..15.
int CheckStatePad(int slot);
// Guarded readers: a fresh press (value 1) and a held button (value >= 1).
bool ButtonPressed(int slot);
bool ButtonHeld(int slot);
