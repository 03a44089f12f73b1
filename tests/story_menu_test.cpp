// The pause menu's inputs: cursors, the entries, equipping, holding, saving.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "story/pause_menu.h"
#include "story/save_file.h"
#include "story_helpers.h"

using namespace story_test;

namespace {

// Sets up a fresh world and fixed grid sizes: 5 menu entries, equipment 9 columns by 3 rows, items
// 9 by 4. The wrap cases below depend on these sizes; for example, up from equipment row 0 of 3
// rows lands on row 2.
void ResetMenu() {
  ClearWorld();
  menu_cursor = 0;
  menu_entries = 5;
  equip_col = equip_row = 0;
  equip_cols = 9;
  equip_rows = 3;
  item_col = item_row = 0;
  item_cols = 9;
  item_rows = 4;
}

// One frame of `input` with `slot` freshly pressed.
void Press(void (*input)(), int slot) {
  // Clears every button and every sound request first, so only `slot` reads as pressed and each
  // sound check sees only what this one frame requested.
  std::memset(pad_state, 0, sizeof pad_state);
  std::memset(sound_request, 0, sizeof sound_request);
  pad_state[slot] = 1;
  input();
}

}  // namespace

TEST(StoryMenu, CursorsWrapAtBothEnds) {
  struct Case {
    const char* name;
    void (*input)();
    int32_t* cursor;
    int start;
    int* button;
    int want;
  };
  // Each case presses one direction with a cursor at an edge and expects a wrap to the far end and
  // sound 0. The last case, left from item column 3 to 2, is a plain step for comparison.
  const Case cases[] = {
      {"menu up from the first", PauseMenuInput, &menu_cursor, 0, &button_up, 4},
      {"menu down from the fifth", PauseMenuInput, &menu_cursor, 4, &button_down, 0},
      {"equipment left from column 0", EquipmentInput, &equip_col, 0, &button_left, 8},
      {"equipment right from column 8", EquipmentInput, &equip_col, 8, &button_right, 0},
      {"equipment up from row 0", EquipmentInput, &equip_row, 0, &button_up, 2},
      {"equipment down from row 2", EquipmentInput, &equip_row, 2, &button_down, 0},
      {"items up from row 0", ItemInput, &item_row, 0, &button_up, 3},
      {"items right from column 8", ItemInput, &item_col, 8, &button_right, 0},
      {"items left from column 3", ItemInput, &item_col, 3, &button_left, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetMenu();
    *c.cursor = c.start;
    // The button is read through its pointer only now, because ResetMenu calls ClearWorld, which
    // calls SetButtonSlots to fill in the slot numbers.
    Press(c.input, *c.button);
    EXPECT_EQ(*c.cursor, c.want);
    EXPECT_EQ(sound_request[0], 1);
  }
}

TEST(StoryMenu, EntriesOpenTheirScreensAndSavingIsRefusedAtTheEnd) {
  struct Case {
    int cursor, map_id, want_scene, want_sound;
  };
  // Cursor 3 is the save entry. On maps 744 and 844 saving is refused: the scene stays the pause
  // menu and sound 16 is requested instead of 1. Loading (cursor 4) on map 744 still opens its
  // confirmation.
  const Case cases[] = {
      {0, 3, SCENE_EQUIPMENT_SCREEN, 1}, {1, 3, SCENE_ITEM_SCREEN, 1},
      {2, 3, SCENE_STATUS_SCREEN, 1},    {3, 3, SCENE_SAVE_CONFIRM, 1},
      {4, 3, SCENE_LOAD_CONFIRM, 1},     {3, 744, SCENE_PAUSE_MENU, 16},
      {3, 844, SCENE_PAUSE_MENU, 16},    {4, 744, SCENE_LOAD_CONFIRM, 1},
  };
  for (const Case& c : cases) {
    // The trace key packs both values; for example, 3744 is cursor 3 on map 744.
    SCOPED_TRACE(c.cursor * 1000 + c.map_id);
    ResetMenu();
    func_state = SCENE_PAUSE_MENU;
    GameState.map_id = c.map_id;
    menu_cursor = c.cursor;
    // Both cursors start at 2. The test can then see that opening the equipment screen resets
    // equip_col to 0 and opening the item screen resets item_row to 0, while the other entries
    // leave them alone.
    equip_col = item_row = 2;
    Press(PauseMenuInput, button_ok);
    EXPECT_EQ(func_state, c.want_scene);
    EXPECT_EQ(sound_request[c.want_sound], 1);
    EXPECT_EQ(sound_request[1], c.want_sound == 1 ? 1 : 0);
    EXPECT_EQ(equip_col, c.cursor == 0 ? 0 : 2);
    EXPECT_EQ(item_row, c.cursor == 1 ? 0 : 2);
  }
  ResetMenu();
  func_state = SCENE_PAUSE_MENU;
  // The menu button leaves the pause menu for field play with sound 2.
  Press(PauseMenuInput, button_menu);
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  EXPECT_EQ(sound_request[2], 1);
}

TEST(StoryMenu, EquippingChangesTheStatsAtOnce) {
  ResetMenu();
  GameState.base_attack = 5;
  GameState.base_defence = 10;
  GameState.weapon_owned[0] = GameState.clothes_owned[0] = GameState.accessory_owned[0] = 1;
  GameState.clothes_owned[1] = 1;
  // With piece 0 of each kind owned and worn, the expected stats are attack 110 plus base 5, and
  // defence 34 plus 76 plus base 10.
  RecomputeEquipStats();
  EXPECT_EQ(GameState.attack, 110 + 5);
  EXPECT_EQ(GameState.defence, 34 + 76 + 10);

  // Row 1, column 1 wears clothes piece 1. Only the 76 term of defence changes, to 79, and sound 3
  // confirms.
  equip_row = 1;
  equip_col = 1;
  Press(EquipmentInput, button_ok);
  EXPECT_EQ(GameState.clothes, 1);
  EXPECT_EQ(GameState.defence, 34 + 79 + 10);
  EXPECT_EQ(sound_request[3], 1);

  // A piece not owned: nothing, not even a sound.
  equip_row = 0;
  // Row 0, column 8 is weapon 8, not yet owned. The weapon stays 0 and no sound is requested.
  equip_col = 8;
  Press(EquipmentInput, button_ok);
  EXPECT_EQ(GameState.weapon, 0);
  EXPECT_EQ(sound_request[3], 0);
  // Once weapon 8 is owned, the same press wears it and attack becomes 150 plus 5.
  GameState.weapon_owned[8] = 1;
  Press(EquipmentInput, button_ok);
  EXPECT_EQ(GameState.attack, 150 + 5);

  Press(EquipmentInput, button_menu);
  EXPECT_EQ(func_state, SCENE_PAUSE_MENU);
}

TEST(StoryMenu, HoldingAnItem) {
  ResetMenu();
  GameState.item_owned[0] = 1;
  GameState.item_owned[12] = 1;
  // With 9 columns, row 1 column 3 gives item 1 * 9 + 3 = 12.
  item_row = 1;
  item_col = 3;  // item 12
  Press(ItemInput, button_ok);
  EXPECT_EQ(GameState.held_item, 12);
  EXPECT_EQ(sound_request[3], 1);
  // Column 4 gives item 13, which is not owned. The held item stays 12 and, since Press cleared
  // the sounds, sound 3 stays 0.
  item_col = 4;  // item 13, not owned
  Press(ItemInput, button_ok);
  EXPECT_EQ(GameState.held_item, 12);
  EXPECT_EQ(sound_request[3], 0);
}

TEST(StoryMenu, SaveAndLoadConfirmations) {
  // The save file is written to the current folder, which WorkDir makes a fresh temporary one. So
  // the absence check below cannot see an old file.
  WorkDir dir;
  ResetMenu();
  GameState.map_id = 3;
  func_state = SCENE_SAVE_CONFIRM;
  Press(SaveConfirmInput, button_menu);
  EXPECT_EQ(func_state, SCENE_PAUSE_MENU);
  EXPECT_FALSE(std::filesystem::exists("savedata.sav"));

  func_state = SCENE_SAVE_CONFIRM;
  Press(SaveConfirmInput, button_ok);
  EXPECT_EQ(func_state, SCENE_SAVE_DONE);
  EXPECT_EQ(sound_request[1], 1);
  // A confirmed save writes exactly SAVE_FILE_BYTES bytes.
  EXPECT_EQ(std::filesystem::file_size("savedata.sav"), uintmax_t(SAVE_FILE_BYTES));
  Press(SaveDoneInput, button_ok);
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  EXPECT_EQ(sound_request[2], 1);

  func_state = SCENE_LOAD_CONFIRM;
  // The save written just above is whole, so confirming a load moves on to the fade-out.
  Press(LoadConfirmInput, button_ok);
  EXPECT_EQ(func_state, SCENE_LOAD_FADE_OUT);
  func_state = SCENE_LOAD_CONFIRM;
  Press(LoadConfirmInput, button_menu);
  EXPECT_EQ(func_state, SCENE_PAUSE_MENU);
}

// A load resets the game before it reads the file, so without a whole save
// it is refused and the game in play stays as it is.
TEST(StoryMenu, LoadNeedsAWholeSave) {
  struct Case {
    const char* name;
    long bytes;  // -1: no file
    int scene;
    int sound;
  } cases[] = {{"no save", -1, SCENE_LOAD_CONFIRM, 16},
               {"empty", 0, SCENE_LOAD_CONFIRM, 16},
               {"one byte short", SAVE_FILE_BYTES - 1, SCENE_LOAD_CONFIRM, 16},
               {"whole", SAVE_FILE_BYTES, SCENE_LOAD_FADE_OUT, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkDir dir;
    ResetMenu();
    // A size of -1 skips creating the file; other sizes write that many zero bytes.
    if (c.bytes >= 0) {
      FILE* f = std::fopen("savedata.sav", "wb");
      ASSERT_NE(f, nullptr);
      for (long i = 0; i < c.bytes; ++i) std::fputc(0, f);
      std::fclose(f);
    }
    // Map 15 is checked after the press in every case, the whole file included. So confirming a
    // load never changes the game in play at once.
    GameState.map_id = 15;
    func_state = SCENE_LOAD_CONFIRM;
    Press(LoadConfirmInput, button_ok);
    EXPECT_EQ(func_state, c.scene);
    EXPECT_EQ(sound_request[c.sound], 1);
    // The other sound stays unrequested: a refusal does not also play sound 1, and an accepted
    // load does not also play 16.
    EXPECT_EQ(sound_request[c.sound == 1 ? 16 : 1], 0);
    EXPECT_EQ(GameState.map_id, 15);
  }
}
