// Stub: empty bodies until the real procedures land.
#include "shell/buttons.h"

uint32_t key_count[256];
int32_t pad_state[16];
int32_t button_down;
int32_t button_left;
int32_t button_right;
int32_t button_up;
int32_t button_ok;
int32_t button_menu;
int32_t button_run;
int32_t button_spare;
void SetButtonSlots() {}
void UpdateKeyCounts() {}
void UpdatePadState() {}
int CheckStatePad(int slot) { return {}; }
bool ButtonPressed(int slot) { return false; }
bool ButtonHeld(int slot) { return false; }
