// The pause menu over the frozen field and its screens: equipment, items,
// status, save and load.
#include "story/pause_menu.h"

#include "field/player_state.h"
#include "media/media.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "story/items.h"
#include "story/save_file.h"

// menu_cursor picks one of the five pause entries, 0 to 4, matching the cases of PauseMenuInput.
int32_t menu_cursor, menu_entries = 5;
// The equipment grid is 9 pieces across and 3 rows: weapon, clothes, accessory.
int32_t equip_col, equip_row, equip_cols = 9, equip_rows = 3;
// The bag grid is 9 by 4, which covers all 36 items.
int32_t item_col, item_row, item_cols = 9, item_rows = 4;

namespace {

// Indices into sound_request.
enum Sound { SOUND_CURSOR = 0, SOUND_CONFIRM = 1, SOUND_BACK = 2, SOUND_EQUIP = 3, SOUND_REFUSED = 16 };

void Request(int sound) { sound_request[sound] = 1; }

// Moves a cursor by one, wrapping over `count` entries.
void MoveCursor(int32_t& cursor, int delta, int32_t count) {
  cursor += delta;
  // With count 5, moving up from 0 gives 4 and moving down from 4 gives 0; every move plays the
  // cursor sound, a wrap included.
  if (cursor < 0)
    cursor = count - 1;
  else if (cursor >= count)
    cursor = 0;
  Request(SOUND_CURSOR);
}

void Back(int scene) {
  Request(SOUND_BACK);
  func_state = scene;
}

void DrawName(const char* name) { DrawTextWithFont(26, 174, name, color_white, font_main, 0, 0); }

// `digits` digit cells with leading zeros, the last one at right_x. A value
// below zero shows as zeros.
void DrawNumber(int32_t value, int digits, int right_x, int y) {
  if (value < 0) value = 0;
  // Digits are drawn from the right, 8 pixels apart: 42 with 3 digits shows 042, and 1234 shows
  // only 234.
  for (int k = 0; k < digits; ++k) {
    DrawImage(right_x - 8 * k, y, digit_images[value % 10], 1);
    value /= 10;
  }
}

struct EquipRow {
  int32_t* owned;
  int32_t* equipped;
  GraphHandle* icons;
  char (*names)[NAME_SLOT_BYTES];
  int y;
};

// Row 2 and any other row give the accessories; the y positions are 41 apart, matching the cursor
// formula in DrawEquipmentScreen.
EquipRow EquipRowAt(int row) {
  GameStateRecord& g = GameState;
  switch (row) {
    case 0: return {g.weapon_owned, &g.weapon, weapon_icons, weapon_names, 61};
    case 1: return {g.clothes_owned, &g.clothes, clothes_icons, clothes_names, 102};
    default: return {g.accessory_owned, &g.accessory, accessory_icons, accessory_names, 143};
  }
}

// Index of the item under the cursor, or -1 off the bag.
int CursorItem() {
  // Cells are numbered across, then down: row 1, column 2 is item 11.
  int i = item_cols * item_row + item_col;
  return (i >= 0 && i < ITEM_COUNT) ? i : -1;
}

}  // namespace

void PauseMenuInput() {
  // Every button is read in the same frame, so a confirm and a menu press together end on the
  // field.
  if (ButtonPressed(button_ok)) {
    bool chosen = true;
    switch (menu_cursor) {
      case 0:
        equip_col = equip_row = 0;
        func_state = SCENE_EQUIPMENT_SCREEN;
        break;
      case 1:
        item_col = item_row = 0;
        func_state = SCENE_ITEM_SCREEN;
        break;
      case 2:
        func_state = SCENE_STATUS_SCREEN;
        break;
      case 3:
        // On maps 744 and 844 saving is refused with sound 16 and the menu stays open.
        if (GameState.map_id == 744 || GameState.map_id == 844) {
          Request(SOUND_REFUSED);
          chosen = false;
        } else {
          func_state = SCENE_SAVE_CONFIRM;
        }
        break;
      case 4:
        func_state = SCENE_LOAD_CONFIRM;
        break;
      default:
        chosen = false;
        break;
    }
    // Only an entry that changed the scene plays the confirm sound.
    if (chosen) Request(SOUND_CONFIRM);
  }
  if (ButtonPressed(button_menu)) Back(SCENE_FIELD_PLAY);
  if (ButtonPressed(button_up)) MoveCursor(menu_cursor, -1, menu_entries);
  if (ButtonPressed(button_down)) MoveCursor(menu_cursor, +1, menu_entries);
}

void DrawPauseMenu() {
  DrawImage(32, 32, menu_frame_image, 1);
  // The arrow moves 8 pixels per entry.
  DrawImage(37, 37 + 8 * menu_cursor, menu_arrow_image, 1);
}

void EquipmentInput() {
  // The bounds keep the cursor inside the 10 slots of each owned array and the 3 rows.
  if (ButtonPressed(button_ok) && equip_col >= 0 && equip_col < 10 && equip_row >= 0 &&
      equip_row < 3) {
    EquipRow row = EquipRowAt(equip_row);
    // A piece is worn only when at least one is owned; the equip sound marks the change.
    if (row.owned[equip_col] >= 1) {
      *row.equipped = equip_col;
      Request(SOUND_EQUIP);
    }
  }
  // Runs every frame, so attack and defence follow what is worn.
  RecomputeEquipStats();
  if (ButtonPressed(button_menu)) Back(SCENE_PAUSE_MENU);
  if (ButtonPressed(button_up)) MoveCursor(equip_row, -1, equip_rows);
  if (ButtonPressed(button_down)) MoveCursor(equip_row, +1, equip_rows);
  if (ButtonPressed(button_left)) MoveCursor(equip_col, -1, equip_cols);
  if (ButtonPressed(button_right)) MoveCursor(equip_col, +1, equip_cols);
}

void DrawEquipmentScreen() {
  DrawImage(16, 16, menu_equipment_image, 1);
  for (int r = 0; r < 3; ++r) {
    EquipRow row = EquipRowAt(r);
    // Only the first 9 of each row's 10 slots are shown.
    for (int k = 0; k < 9; ++k) {
      int x = 27 + 30 * k;
      bool owned = row.owned[k] == 1;
      if (owned) DrawImage(x + 1, row.y, row.icons[k], 1);
      if (*row.equipped == k) DrawImage(x, row.y - 1, menu_equip_mark_image, 1);
      if (owned && r == equip_row && k == equip_col) DrawName(row.names[k]);
    }
  }
  // The cursor steps 30 pixels across and 41 down, two pixels left of and above each icon.
  DrawImage(26 + 30 * equip_col, 59 + 41 * equip_row, menu_grid_cursor_image, 1);
}

void ItemInput() {
  if (ButtonPressed(button_ok)) {
    int i = CursorItem();
    // The cell must hold an owned item; off the bag nothing happens.
    if (i >= 0 && GameState.item_owned[i] > 0) {
      GameState.held_item = i;
      Request(SOUND_EQUIP);
    }
  }
  if (ButtonPressed(button_menu)) Back(SCENE_PAUSE_MENU);
  if (ButtonPressed(button_up)) MoveCursor(item_row, -1, item_rows);
  if (ButtonPressed(button_down)) MoveCursor(item_row, +1, item_rows);
  if (ButtonPressed(button_left)) MoveCursor(item_col, -1, item_cols);
  if (ButtonPressed(button_right)) MoveCursor(item_col, +1, item_cols);
}

void DrawItemScreen() {
  DrawImage(16, 16, menu_item_image, 1);
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 9; ++k) {
      // Slot i follows the same across-then-down order as CursorItem.
      int x = 27 + 30 * k, y = 51 + 30 * r, i = 9 * r + k;
      if (GameState.item_owned[i] == 1) DrawImage(x + 1, y + 1, item_icons[i], 1);
      if (GameState.held_item == i) DrawImage(x, y, menu_equip_mark_image, 1);
    }
  }
  DrawImage(26 + 30 * item_col, 50 + 30 * item_row, menu_grid_cursor_image, 1);
  int i = CursorItem();
  if (i >= 0 && GameState.item_owned[i] == 1) DrawName(item_names[i]);
}

void StatusInput() {
  if (ButtonPressed(button_menu)) Back(SCENE_PAUSE_MENU);
}

void DrawStatusScreen() {
  const GameStateRecord& g = GameState;
  DrawImage(80, 74, menu_status_image, 1);
  // Three digits for hit points, attack and defence, two for the level, five for gold and
  // experience.
  DrawNumber(g.hp, 3, 139, 79);
  DrawNumber(g.attack, 3, 139, 93);
  DrawNumber(g.defence, 3, 139, 107);
  DrawNumber(g.level, 2, 229, 79);
  DrawNumber(g.gold, 5, 229, 93);
  DrawNumber(g.exp, 5, 229, 107);
  DrawNumber(g.next_exp, 5, 206, 121);
}

void SaveConfirmInput() {
  if (ButtonPressed(button_ok)) {
    // A failed write only prints a console message; the done screen still follows.
    WriteSaveFile();
    Request(SOUND_CONFIRM);
    func_state = SCENE_SAVE_DONE;
    // Returning here means a menu press in the same frame is ignored.
    return;
  }
  if (ButtonPressed(button_menu)) Back(SCENE_PAUSE_MENU);
}

void SaveDoneInput() {
  // OK returns to the field with the back sound.
  if (ButtonPressed(button_ok)) Back(SCENE_FIELD_PLAY);
}

void LoadConfirmInput() {
  if (ButtonPressed(button_ok)) {
    // Loading resets the game before it reads the file: without a whole save
    // that would throw the game away and leave her in an empty town.
    if (!SaveFileIsWhole()) {
      Request(SOUND_REFUSED);
      return;
    }
    Request(SOUND_CONFIRM);
    // The fade scene carries the load on from here.
    func_state = SCENE_LOAD_FADE_OUT;
    return;
  }
  if (ButtonPressed(button_menu)) Back(SCENE_PAUSE_MENU);
}
