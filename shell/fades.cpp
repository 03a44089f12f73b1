// Fades between scenes. Each fade has its own counter that moves by a fixed
// step every frame before it is used; the clamped value is the opacity of a
// mode-1 blended veil (or picture), and passing the limit sets the next scene.
#include "shell/fades.h"

#include "combat/enemies.h"
#include "combat/shots.h"
#include "field/field_draw.h"
#include "field/map.h"
#include "field/player_state.h"
#include "shell/ending.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "story/events.h"

// Counts up by 12 per TitleFadeStep, from 0 to the 361 limit; the other counters below also
// restart at the value they are reset to on finishing.
int32_t title_fade = 0;
// Counts down from 255. It is put back to 255 on finishing so the next entry to the field starts
// fully veiled again.
int32_t field_fade_in = 255;
int32_t warp_fade_out = 0;
int32_t load_fade_out = 0;
int32_t game_over_fade = 0;
int32_t boss_fade_in = 0;
int32_t boss_fade_out = 255;
int32_t ending_field_fade = 255;
int32_t fade_to_black = 255;
int32_t fade_to_white = 0;
int32_t roll_fade = 0;

// Counters overshoot both ways, for example 372 or -9, so each opacity is held to 0..255 before it
// reaches SetBlendMode.
static int ClampOpacity(int n) {
  if (n < 0) return 0;
  if (n > 255) return 255;
  return n;
}

// Blend mode 0 is restored afterwards so that later drawing in the frame is not blended.
static void Veil(int x1, int y1, int x2, int y2, uint32_t color, int opacity) {
  SetBlendMode(1, ClampOpacity(opacity));
  DrawRect(x1, y1, x2, y2, color, 1);
  SetBlendMode(0, 0);
}

// Only the rectangle from (16,16) to (304,192) is veiled, so anything drawn outside it stays
// visible.
static void ViewVeil(int opacity) { Veil(16, 16, 304, 192, color_black, opacity); }

void DrawImageAtF64(GraphHandle handle, double x, double y) {
  // Far-off positions (and NaN) would not fit an int; nothing of them shows.
  if (!(x > -1e9 && x < 1e9 && y > -1e9 && y < 1e9)) return;
  DrawImage(static_cast<int>(x), static_cast<int>(y), handle, 1);
}

void TitleFadeStep() {
  title_fade += 12;
  DrawImage(0, 0, transition_image, 0);
  Veil(0, 0, 320, 240, color_black, title_fade);
  // 255 is passed after 22 steps (264), but 361 takes 31 steps (372), so the black veil holds for
  // about nine frames before the scene changes.
  if (title_fade >= 361) {
    title_fade = 0;
    func_state = SCENE_ENTER_FIELD;
  }
}

void FieldFadeInStep() {
  field_fade_in -= 12;
  ViewVeil(field_fade_in);
  // 255 minus 12 reaches 3 after 21 steps and -9 on the 22nd, which the clamp draws as 0.
  if (field_fade_in <= 0) {
    field_fade_in = 255;
    func_state = SCENE_FIELD_PLAY;
  }
}

void WarpFadeOutStep() {
  warp_fade_out += 12;
  ViewVeil(warp_fade_out);
  if (warp_fade_out >= 361) {
    // The warp cell coordinates are multiplied by 8 to give the player's position on the new map.
    GameState.map_id = FieldView.warp_map;
    GameState.x = FieldView.warp_x * 8;
    GameState.y = FieldView.warp_y * 8;
    warp_fade_out = 0;
    func_state = SCENE_WARP_LOAD;
  }
}

void LoadFadeOutStep() {
  load_fade_out += 12;
  ViewVeil(load_fade_out);
  if (load_fade_out >= 361) {
    load_fade_out = 0;
    func_state = SCENE_LOAD_RESTORE;
  }
}

void GameOverFadeStep() {
  game_over_fade += 12;
  ViewVeil(game_over_fade);
  if (game_over_fade >= 361) {
    game_over_fade = 0;
    func_state = SCENE_GAME_OVER_EXIT;
  }
}

// The field with enemies and shots at the given opacity; the player, the
// frame and the panel stay opaque.
static void DrawFieldFadingFoes(int opacity) {
  DrawMapCells();
  DrawEvents();
  SetBlendMode(1, ClampOpacity(opacity));
  DrawEnemies();
  DrawShots();
  SetBlendMode(0, 0);
  if (GameState.visible != 0) DrawPlayer();
  DrawImage(0, 0, main_frame_image, 1);
  DrawStatusPanel();
}

void BossFadeInStep() {
  // Steps of 5 reach 255 exactly on the 51st frame, so the enemies end fully opaque.
  boss_fade_in += 5;
  DrawFieldFadingFoes(boss_fade_in);
  if (boss_fade_in >= 255) {
    boss_fade_in = 0;
    func_state = SCENE_FIELD_PLAY;
  }
}

void BossFadeOutStep() {
  // Steps of 2 from 255 reach 1 after 127 frames and -1 on the 128th, which ends the fade.
  boss_fade_out -= 2;
  DrawFieldFadingFoes(boss_fade_out);
  if (boss_fade_out < 1) {
    boss_fade_out = 255;
    func_state = SCENE_BOSS_REWARD;
  }
}

void EndingFieldFadeStep() {
  // There is no limit test or scene change here. 255 minus 4 reaches -1 on frame 64, and from then
  // on the clamp keeps the field at opacity 0.
  ending_field_fade -= 4;
  int opacity = ClampOpacity(ending_field_fade);
  SetBlendMode(1, opacity);
  DrawMapCells();
  DrawEvents();
  DrawEnemies();
  DrawShots();
  SetBlendMode(0, 0);
  if (GameState.visible != 0) DrawPlayer();
  DrawImage(0, 0, main_frame_image, 1);
  DrawStatusPanel();
}

void FadeToBlackStep() {
  // transition_image is drawn with falling opacity. It reaches 0 after 128 frames, when the roll
  // begins.
  fade_to_black -= 2;
  SetBlendMode(1, ClampOpacity(fade_to_black));
  DrawImage(0, 0, transition_image, 0);
  SetBlendMode(0, 0);
  if (fade_to_black <= 0) {
    fade_to_black = 255;
    func_state = SCENE_STAFF_ROLL;
  }
}

void FadeToWhiteStep() {
  // The white veil is full after 128 frames (256), but the limit of 361 is only passed after 181
  // frames.
  fade_to_white += 2;
  DrawImage(0, 0, transition_image, 0);
  Veil(0, 0, 320, 240, color_white, fade_to_white);
  if (fade_to_white >= 361) {
    fade_to_white = 0;
    func_state = SCENE_STAFF_ROLL;
  }
}

void RollFadeStep() {
  // Steps of 8 pass 361 on the 46th frame (368); 45 steps give only 360.
  roll_fade += 8;
  DrawEndingRoll();
  Veil(0, 0, 320, 240, color_black, roll_fade);
  if (roll_fade >= 361) {
    roll_fade = 0;
    func_state = SCENE_TITLE_RESET;
  }
}
