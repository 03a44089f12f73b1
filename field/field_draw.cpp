// The field pass: map cells, events, enemies, shots, heroine, frame, status panel.
#include "field/field_draw.h"

#include "combat/enemies.h"
#include "combat/shots.h"
#include "field/map.h"
#include "field/player_state.h"
#include "media/media.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "story/events.h"

// DrawPlayer lowers this by 4 each call while the heroine is dead. From 255 it passes below 0 on
// the 64th call (255 - 256 = -1). It is set back to 255 when the game-over scene is chosen.
int32_t death_alpha = 255;

// trunc(v) for a camera or position value, kept inside int.
static int TruncInt(double v) {
  // Written as a negated test so that NaN also falls to the lower bound.
  if (!(v > -1e9)) return -1000000000;
  if (v > 1e9) return 1000000000;
  return static_cast<int>(v);
}

void DrawMapCells() {
  int cx0 = PixelToCell(FieldView.cam_x);
  int cy0 = PixelToCell(FieldView.cam_y);
  // This is the sub-cell scroll plus a 16-pixel border. For example, cam_x 13.7 gives 13 % 8 = 5,
  // so ox = 11.
  int ox = 16 - TruncInt(FieldView.cam_x) % 8;
  int oy = 16 - TruncInt(FieldView.cam_y) % 8;
  // The grid is 37 x 23 cells, one more each way than the 36 x 22 cells of a 288 x 176 view, so a
  // partly scrolled edge cell is still drawn.
  for (int row = 0; row < 23; row++) {
    for (int col = 0; col < 37; col++) {
      const MapCell* cell = CellAt(cx0 + col, cy0 + row);
      if (cell == nullptr) continue;  // outside the grid: left undrawn
      // A tile number outside the strip's 40 images is skipped. Map bytes below '0' load as
      // negative tiles.
      if (cell->tile < 0 || cell->tile >= TILE_COUNT) continue;
      DrawImage(ox + 8 * col, oy + 8 * row, tile_images[cell->tile], 0);
    }
  }
}

void DrawPlayer() {
  GameStateRecord& p = GameState;
  if (p.dead != 0) {
    death_alpha -= 4;
    int opacity = death_alpha;
    // Once the fade has run out, dead counts up by one per call. Starting from 1, it passes 10 on
    // the 9th call after the 64-call fade, and that call switches to game over.
    if (death_alpha < 0) {
      opacity = 0;
      p.dead++;
    }
    SetBlendMode(1, opacity);
  }
  // Only the 12 frames 0 to 11 have images. Any other frame leaves the heroine undrawn.
  if (p.frame >= 0 && p.frame < 12) {
    DrawImage(TruncInt(p.x + 16 - FieldView.cam_x), TruncInt(p.y + 16 - FieldView.cam_y),
              player_images[p.frame], 1);
  }
  if (p.dead != 0) {
    // The blend is reset after every dead draw, so the faded mode does not carry over to later
    // draws.
    SetBlendMode(0, 0);
    if (p.dead > 10) {
      p.visible = 0;
      func_state = SCENE_GAME_OVER;
      death_alpha = 255;
    }
  }
}

void DrawDigits(int value, int digits, int right_x, int y) {
  // Negative values show as zeros. Values too long for `digits` show only their low digits, so
  // 1234 with 3 digits shows 234.
  if (value < 0) value = 0;
  for (int i = 0; i < digits; i++) {
    DrawImage(right_x - 8 * i, y, digit_images[value % 10], 1);
    value /= 10;
  }
}

// Right end of a bar of `points` pixels from x 60; far values stay far off-screen.
static int BarEnd(int points) {
  if (points < -1000) points = -1000;
  if (points > 1000) points = 1000;
  return 60 + points;
}

void DrawStatusPanel() {
  GameStateRecord& p = GameState;
  DrawDigits(p.hp, 3, 50, 211);
  DrawDigits(p.max_hp, 3, 83, 211);
  DrawDigits(p.exp, 5, 168, 211);
  DrawDigits(p.next_exp, 5, 218, 211);
  DrawDigits(p.gold, 5, 310, 211);
  // All three bars start at x 60 and are drawn over each other: the maximum in red, the trailing
  // value in magenta, then the current hit points in yellow on top.
  DrawRect(60, 222, BarEnd(p.max_hp), 227, color_red, 1);
  DrawRect(60, 222, BarEnd(p.hp_shown), 227, color_magenta, 1);
  DrawRect(60, 222, BarEnd(p.hp), 227, color_yellow, 1);
  // The enemy bar shows only while the timer is nonzero, and it counts down once per draw.
  if (p.target_bar_timer != 0) {
    p.target_bar_timer--;
    if (p.target_hp < 0) p.target_hp = 0;
    DrawRect(60, 232, BarEnd(p.target_max_hp), 237, color_red, 1);
    DrawRect(60, 232, BarEnd(p.target_hp), 237, color_yellow, 1);
  }
}

void DrawFrameOnly() {
  DrawImage(0, 0, main_frame_image, 1);
  DrawStatusPanel();
}

// Draw order is cover order. The frame and panel come last so they hide whatever the world drew
// under the border.
void DrawFieldScene() {
  DrawMapCells();
  DrawEvents();
  DrawEnemies();
  DrawShots();
  if (GameState.visible != 0) DrawPlayer();
  DrawImage(0, 0, main_frame_image, 1);
  DrawStatusPanel();
}
