// Logical buttons: key counters, the pad folded in by max, guarded readers.
#include "shell/buttons.h"

#include "media/media.h"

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

// The slots match the bits of GetPadInput: bit 0 down, 1 left, 2 right, 3 up, then 4 to 7 the
// buttons.
void SetButtonSlots() {
  button_down = 0;
  button_left = 1;
  button_right = 2;
  button_up = 3;
  button_ok = 4;
  button_menu = 5;
  button_run = 6;
  button_spare = 7;
}

// A key's count is 1 on the first frame it is down and grows by one each frame after; release
// resets it to 0. Only a state byte of exactly 1 counts as down.
void UpdateKeyCounts() {
  char keys[256] = {};
  GetKeyStates(keys);
  for (int k = 0; k < 256; k++) {
    if (keys[k] == 1) {
      key_count[k]++;
    } else {
      key_count[k] = 0;
    }
  }
}

// pad_state[slot] = max(pad_state[slot], key_count[key]), compared signed.
static void FoldKey(int slot, int key) {
  // The unsigned cast rejects a negative slot as well as one of 16 or more.
  if (static_cast<uint32_t>(slot) >= 16) return;
  int32_t keyed = static_cast<int32_t>(key_count[key]);
  if (keyed > pad_state[slot]) pad_state[slot] = keyed;
}

// The key fold reads key_count as UpdateKeyCounts last left it; a key can only raise a slot, so a
// pad button held 5 frames with its key just pressed stays at 5.
void UpdatePadState() {
  uint32_t bits = GetPadInput(1);
  for (int i = 0; i < 16; i++) {
    if (bits & (1u << i)) {
      pad_state[i]++;
    } else {
      pad_state[i] = 0;
    }
  }
  FoldKey(button_left, KEY_LEFT);
  FoldKey(button_up, KEY_UP);
  FoldKey(button_right, KEY_RIGHT);
  FoldKey(button_down, KEY_DOWN);
  FoldKey(button_ok, KEY_Z);
  FoldKey(button_menu, KEY_X);
  FoldKey(button_run, KEY_A);
  FoldKey(button_spare, KEY_S);
}

int CheckStatePad(int slot) {
  if (static_cast<uint32_t>(slot) >= 16) {
    PrintScreenConsole("CheckStatePadに渡した値が不正です\n");
    return -1;
  }
  return pad_state[slot];
}

// True on a hold's first frame only, since the count passes 1 and never returns to it until the
// button is released.
bool ButtonPressed(int slot) { return CheckStatePad(slot) == 1; }

bool ButtonHeld(int slot) { return CheckStatePad(slot) >= 1; }
