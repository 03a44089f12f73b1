// Power-on reset, the title screen, the three ways of starting, game over.
#include "shell/title.h"

#include <cstring>

#include "combat/enemies.h"
#include "combat/shots.h"
#include "field/map.h"
#include "field/player_state.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "story/events.h"
#include "story/items.h"
#include "story/message.h"
#include "story/pause_menu.h"
#include "story/save_file.h"

// Index into the title entries: 0 new game, 1 continue, 2 new game plus, matching `starts` in
// TitleInput.
int32_t title_cursor;

static void ClearWorldTables() {
  memset(EnemyTable, 0, sizeof EnemyTable);
  memset(ShotTable, 0, sizeof ShotTable);
  memset(&FieldView, 0, sizeof FieldView);
  memset(EventTable, 0, sizeof EventTable);
  memset(&MessageBuffer, 0, sizeof MessageBuffer);
}

void ResetGameState() {
  // Zeroing first makes every field not set below start at 0. The collision box of 11x11 at offset
  // (2,2) lies inside the 16x16 body.
  memset(&GameState, 0, sizeof GameState);
  GameState.width = 16;
  GameState.height = 16;
  GameState.hit_x = 2;
  GameState.hit_y = 2;
  GameState.hit_w = 11;
  GameState.hit_h = 11;
  GameState.visible = 1;
  GameState.dead = 0;
  ClearWorldTables();
  menu_cursor = 0;
  menu_entries = 5;
  equip_col = 0;
  equip_row = 0;
  equip_rows = 3;
  equip_cols = 9;
  item_col = 0;
  item_row = 0;
  item_rows = 4;
  item_cols = 9;
  title_cursor = 0;
  skip_event_reload = 0;
  music_current = 999;
  music_request = 999;
}

// The third entry (new game plus) appears only when story_flags[99] is 1.
static int TitleEntries() { return GameState.story_flags[99] == 1 ? 3 : 2; }

void DrawTitle() {
  DrawImage(0, 0, title_frame_image, 0);
  int entries = TitleEntries();
  for (int i = 0; i < entries; i++) DrawImage(20, 20 + 17 * i, title_menu_images[i], 1);
  // The arrow sits 3 pixels below and 9 to the left of the entry it points at.
  DrawImage(11, 23 + 17 * title_cursor, menu_arrow_image, 1);
}

void TitleInput() {
  int entries = TitleEntries();
  if (ButtonPressed(button_ok)) {
    if (title_cursor == 1 && save_loaded != 1) {
      // Nothing to continue from: the reset state has no map to stand on.
      sound_request[16] = 1;
    } else {
      // The title screen is captured before the scene changes, so TitleFadeStep can draw it under
      // the growing veil.
      CaptureDrawTarget(0, 0, 320, 240, transition_image, 1);
      static const int32_t starts[3] = {SCENE_NEW_GAME_START, SCENE_CONTINUE_START,
                                        SCENE_NEW_GAME_PLUS_START};
      if (title_cursor >= 0 && title_cursor < 3) {
        func_state = starts[title_cursor];
        sound_request[1] = 1;
      }
    }
  }
  if (ButtonPressed(button_up)) {
    title_cursor--;
    // The cursor wraps around; with 2 entries, up from 0 goes to 1.
    if (title_cursor < 0) title_cursor = entries - 1;
    sound_request[0] = 1;
  }
  if (ButtonPressed(button_down)) {
    title_cursor++;
    if (title_cursor >= entries) title_cursor = 0;
    sound_request[0] = 1;
  }
}

// The equipment-dependent values from the level's base values.
static void SetAttackAndDefence() {
  // Entry 0 of each table is used, matching the weapon, clothes and accessory that
  // SetNewGameCommon sets to 0.
  GameState.attack = weapon_attack[0] + GameState.base_attack;
  GameState.defence = accessory_defence[0] + clothes_defence[0] + GameState.base_defence;
}

// Every field a new game sets except the level's numbers and the items.
static void SetNewGameCommon() {
  GameState.x = 392;
  GameState.y = 40;
  GameState.dir = 1;
  GameState.hp_shown_delay = 0;
  GameState.gold = 100;
  for (int i = 0; i < 10; i++) {
    GameState.weapon_owned[i] = 0;
    GameState.clothes_owned[i] = 0;
    GameState.accessory_owned[i] = 0;
  }
  GameState.weapon_owned[0] = 1;
  GameState.clothes_owned[0] = 1;
  GameState.accessory_owned[0] = 1;
  GameState.weapon = 0;
  GameState.clothes = 0;
  GameState.accessory = 0;
  GameState.held_item = 0;
  GameState.event_lock = 0;
  GameState.boss_id = 0;
  GameState.boss_exp = 0;
  memset(GameState.story_flags, 0, sizeof GameState.story_flags);
  GameState.reserved1724 = 0;
  GameState.map_id = 0;
}

void InitNewGame() {
  SetNewGameCommon();
  GameState.level = 1;
  GameState.exp = 0;
  // LevelValue is read with column 1 for next exp, 2 for max hp, 3 for attack and 4 for defence,
  // at level 1.
  GameState.next_exp = LevelValue(1, 1);
  GameState.max_hp = LevelValue(2, 1);
  GameState.hp = GameState.max_hp;
  GameState.hp_prev = GameState.max_hp;
  GameState.hp_shown = GameState.max_hp;
  GameState.base_attack = LevelValue(3, 1);
  GameState.base_defence = LevelValue(4, 1);
  SetAttackAndDefence();
  for (int i = 0; i < 100; i++) GameState.item_owned[i] = 0;
  GameState.item_owned[0] = 1;
  memset(FieldView.reserved, 0, sizeof FieldView.reserved);
}

void InitNewGamePlus() {
  // A new game plus starts from the finished game's state, so the world tables are cleared here.
  ClearWorldTables();
  // Saved because the item loop below zeroes item_owned, and restored after it.
  int32_t pendant = GameState.item_owned[35];
  SetNewGameCommon();
  // Level, exp, next_exp and max_hp carry over from the finished game. Only hp and the base values
  // are recomputed for that level.
  int level = GameState.level;
  GameState.hp = LevelValue(2, level);
  GameState.hp_shown = GameState.hp;
  GameState.base_attack = LevelValue(3, level);
  GameState.base_defence = LevelValue(4, level);
  SetAttackAndDefence();
  for (int i = 0; i < 100; i++) GameState.item_owned[i] = 0;
  GameState.item_owned[0] = 1;
  GameState.item_owned[35] = pendant;
}

void GameOverInput() {
  if (ButtonPressed(button_ok)) {
    // Sound 3 plays and the game-over fade begins.
    sound_request[3] = 1;
    func_state = SCENE_GAME_OVER_FADE_OUT;
  }
}
