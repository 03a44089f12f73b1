// The heroine's movement and collision, the damaging floor, and the camera.
#include "field/player_move.h"

#include <cmath>

#include "field/map.h"
#include "field/player_state.h"
#include "shell/buttons.h"
#include "story/events.h"

// Lowered once per probe that touches a damaging floor. Each time it reaches 0 it gains 30 and one
// hit point is lost.
int32_t floor_timer;

int CheckPlayerCollision(int mode, double px, double py) {
  double l = px + GameState.hit_x;
  double r = l + GameState.hit_w;
  double t = py + GameState.hit_y;
  double b = t + GameState.hit_h;
  // The probes are the four hit-box corners plus four points at px + 8 or py + 8 on the box edges.
  const double probes[8][2] = {
      {l, t}, {r, t}, {l, b}, {r, b}, {px + 8, t}, {r, py + 8}, {px + 8, b}, {l, py + 8},
  };
  // Floor tile 5 hurts only on maps 701 to 900, and not while held item 20 is held.
  bool hurt_floor = GameState.map_id >= 701 && GameState.map_id <= 900 &&
                    GameState.held_item != 20;
  int result = 0;
  bool damage = false;
  for (const auto& probe : probes) {
    const MapCell* cell = CellAt(PixelToCell(probe[0]), PixelToCell(probe[1]));
    if (cell == nullptr) {
      result = 1;  // no cell outside the grid: a wall
      continue;
    }
    if (cell->wall == 1) result = 1;
    // Several probes on tile 5 count down several times per call. With four probes on it, the 30
    // counts run out in about 8 calls. At most one hit point is lost per call.
    if (hurt_floor && cell->tile == 5) {
      floor_timer--;
      if (floor_timer <= 0) {
        floor_timer += 30;
        damage = true;
      }
    }
  }
  if (damage) GameState.hp--;
  // Only mode 1 treats active events as blocking. MovePlayer calls with mode 0.
  if (mode == 1 && OverlapsActiveEvent(l, r, t, b) != 0) result = 1;
  return result;
}

void MovePlayer() {
  double s = 2.0;
  if (ButtonHeld(button_run) && GameState.event_lock == 0) s = 4.0;
  bool left = ButtonHeld(button_left);
  bool right = ButtonHeld(button_right);
  bool down = ButtonHeld(button_down);
  bool up = ButtonHeld(button_up);
  // The buttons are read before this check, but a dead heroine neither turns nor moves.
  if (GameState.dead != 0) return;
  // When several keys are held, the facing is chosen in the order up, down, left, right.
  if (up) {
    GameState.dir = 0;
  } else if (down) {
    GameState.dir = 1;
  } else if (left) {
    GameState.dir = 2;
  } else if (right) {
    GameState.dir = 3;
  }
  double d = 1.0;
  // On a diagonal each axis step is divided by sqrt(2). At walking speed 2 that gives about 1.414
  // pixels per axis.
  if ((left || right) && (down || up)) d = std::sqrt(2.0);
  GameState.moved = 0;
  GameState.prev_x = GameState.x;
  GameState.prev_y = GameState.y;
  const struct {
    bool held;
    double dx, dy;
  } steps[4] = {{left, -s, 0}, {right, s, 0}, {down, 0, s}, {up, 0, -s}};
  // Each held axis is tried on its own, starting from the position the previous step left. A wall
  // on one axis therefore still lets her slide along the other.
  for (const auto& step : steps) {
    if (!step.held) continue;
    double nx = GameState.x + step.dx / d;
    double ny = GameState.y + step.dy / d;
    if (CheckPlayerCollision(0, nx, ny) == 0) {
      GameState.x = nx;
      GameState.y = ny;
      GameState.walk_count++;
      GameState.moved = 1;
    }
  }
  // A still frame clears walk_count, which sets the walking animation, and counts idle_count,
  // which UpdatePlayerStats uses for regeneration.
  if (GameState.moved == 0) {
    GameState.walk_count = 0;
    GameState.idle_count++;
  } else {
    GameState.idle_count = 0;
  }
}

void ResetCamera() {
  // Centres the 288 x 176 view on the sprite by subtracting half of each view size.
  FieldView.cam_x = GameState.x + GameState.width / 2 - 144;
  FieldView.cam_y = GameState.y + GameState.height / 2 - 88;
  if (FieldView.cam_x < 0) FieldView.cam_x = 0;
  if (FieldView.cam_y < 0) FieldView.cam_y = 0;
  // The upper clamp runs after the clamp to 0, so on a map narrower than 36 cells it decides the
  // result. For example, map_w 50 gives cam_x = 400 - 288 = 112.
  if (PixelToCell(FieldView.cam_x + 288) >= FieldView.map_w) {
    FieldView.cam_x = FieldView.map_w * 8 - 288;
  }
  if (PixelToCell(FieldView.cam_y + 176) >= FieldView.map_h) {
    FieldView.cam_y = FieldView.map_h * 8 - 176;
  }
}

void FollowCamera() {
  FieldViewRecord& v = FieldView;
  const GameStateRecord& p = GameState;
  // Keeps at least 64 pixels between the heroine and each view edge. Scrolling up or left stops at
  // 0.
  if (p.y - v.cam_y < 64) {
    double amount = 64 - (p.y - v.cam_y);
    if (v.cam_y - amount < 0) amount = v.cam_y;
    v.cam_y -= amount;
  }
  double bottom = v.cam_y + 176;
  double gap = bottom - (p.y + p.height);
  if (gap < 64) {
    double amount = 64 - gap;
    // Scrolling down stops where the view's bottom meets map_h * 8.
    if (bottom + amount <= v.map_h * 8) {
      v.cam_y += amount;
    } else {
      v.cam_y += v.map_h * 8 - bottom;
    }
  }
  if (p.x - v.cam_x < 64) {
    double amount = 64 - (p.x - v.cam_x);
    if (v.cam_x - amount < 0) amount = v.cam_x;
    v.cam_x -= amount;
  }
  double right = v.cam_x + 288;
  double gap_x = right - (p.x + p.width);
  if (gap_x < 64) {
    double amount = 64 - gap_x;
    if (right + amount <= v.map_w * 8) {
      v.cam_x += amount;
    } else {
      v.cam_x += v.map_w * 8 - right;
    }
  }
}
