// Finding a way across a map for the heroine, and turning it into button
// presses. Used by the data checks (is every way out reachable?) and by the
// play-through scenarios of each region.
//
// The heroine's sprite is 16 x 16 pixels with the hit box x+2..x+13; walking
// cell by cell with her top-left on a cell corner she covers a 2 x 2 block of
// cells, so a "place" below is the top-left cell of such a block.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace route {

struct Grid {
  int w = 0;
  int h = 0;
  std::vector<unsigned char> bytes;  // the map.dat byte of each cell, row-major
  bool ok = false;

  bool Wall(int cx, int cy) const;   // outside the grid counts as wall
  int Tile(int cx, int cy) const;
};

// Reads data/map/<id>/map.dat under `root` ("" = the working directory).
Grid LoadGrid(int map_id, const std::string& root = "");
Grid ParseGrid(const std::string& text);

// A box in map pixels, edges exclusive as in the game's overlap tests.
struct Box {
  double l, t, r, b;
};
bool Overlaps(const Box& a, const Box& b);

// The heroine's hit box with her top-left at cell (cx, cy).
Box PlayerBoxAt(int cx, int cy);

struct Place {
  int cx, cy;
  bool operator==(const Place& o) const { return cx == o.cx && cy == o.cy; }
};

// A place is standable when its 2 x 2 cells are open and her box there
// touches none of `avoid`.
bool Standable(const Grid& g, Place p, const std::vector<Box>& avoid);

// Shortest way (4 directions, one cell a step) from `from` to any place for
// which `goal` holds, not passing any box in `avoid`. Empty when there is none;
// otherwise the list starts with `from` and ends at the goal.
std::vector<Place> FindPath(const Grid& g, Place from, const std::function<bool(Place)>& goal,
                            const std::vector<Box>& avoid);
// The same with one goal place, or with a goal box to touch.
std::vector<Place> FindPathTo(const Grid& g, Place from, Place to, const std::vector<Box>& avoid);
std::vector<Place> FindPathToTouch(const Grid& g, Place from, const Box& target,
                                   const std::vector<Box>& avoid);

// Every place reachable from `from`.
std::vector<Place> Reachable(const Grid& g, Place from, const std::vector<Box>& avoid);

// Button directions as the game numbers them.
enum Dir { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, NONE = -1 };

// One leg of button presses: hold `dir` for `frames` frames (walking speed
// 2 pixels a frame: one cell is 4 frames).
struct Step {
  Dir dir;
  int frames;
};
std::vector<Step> ToSteps(const std::vector<Place>& path);

// Closed-loop steering: which direction to hold this frame to go from the
// pixel position (x, y) toward place `next` (NONE once there).
Dir Steer(double x, double y, Place next);


// ---- playing with the keyboard ---------------------------------------------------
// A driver for scenario tests on the headless host (tests/harness.h): it walks
// the heroine to events and warps of the current map with the arrow keys,
// turns message pages with the confirm key, fights with her body, rests, and
// uses the pause menu to equip and hold things. Failures are described in
// `log`.
}  // namespace route

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "combat/enemies.h"
#include "combat/shots.h"
#include "field/map.h"
#include "field/player_move.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/frame_loop.h"
#include "story/events.h"
#include "story/message.h"

namespace route {

inline int KeyOf(Dir d) {
  switch (d) {
    case UP: return KEY_UP;
    case DOWN: return KEY_DOWN;
    case LEFT: return KEY_LEFT;
    case RIGHT: return KEY_RIGHT;
    default: return 0;
  }
}

// Directions held together, one bit each (1 << UP ...); 0 holds none.
inline int Held(Dir d) { return d == NONE ? 0 : 1 << d; }
inline int HeldOfKey(int key) {
  for (Dir d : {UP, DOWN, LEFT, RIGHT})
    if (key != 0 && KeyOf(d) == key) return Held(d);
  return 0;
}

// The live map as the game holds it (boss gates and all).
inline Grid LiveGrid() {
  Grid g;
  g.w = FieldView.map_w;
  g.h = FieldView.map_h;
  g.bytes.assign(static_cast<size_t>(g.w) * g.h, '0');
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      const MapCell* c = CellAt(x, y);
      g.bytes[static_cast<size_t>(y) * g.w + x] = (c && c->wall) ? 'A' : '0';
    }
  g.ok = g.w > 0 && g.h > 0;
  return g;
}

inline Box BoxOf(const EventRecord& e) {
  return Box{e.x + e.hit_x, e.y + e.hit_y, e.x + e.hit_x + e.hit_w, e.y + e.hit_y + e.hit_h};
}

// Who plays the fights. A fighter chooses, frame by frame, which directions
// to hold; the Player below runs the frames, turns message pages and decides
// when a fight is over. Every fighter sees each frame once it has been
// presented (Seen), whether it was fighting then or not.
class Fighter {
 public:
  virtual ~Fighter() = default;
  virtual const char* Name() const = 0;
  // A fight begins.
  virtual void Begin() {}
  // The frame just presented, played with the directions `held` (bits of Held).
  virtual void Seen(int held) { (void)held; }
  // The directions to hold in the next frame of field play (bits of Held).
  // `target` is the enemy slot to fight, or -1 for whichever the fighter
  // picks; `boss_fight` is set while the gates of a boss fight are shut.
  virtual int Choose(int target, bool boss_fight) = 0;
};

// The fighter that reads every enemy's facing and state in the very frame it
// acts: the best the game allows, not what a person can do.
class PerfectFighter : public Fighter {
 public:
  const char* Name() const override { return "perfect"; }

  void Begin() override {
    stuck_ = 0;
    last_d_ = NONE;
  }

  int Choose(int target, bool boss_fight) override { return Held(Pick(target, boss_fight)); }

 private:
  Dir Pick(int target, bool boss_fight) {
    (void)boss_fight;
    // Whether the last direction held moved her.
    if (last_d_ != NONE)
      stuck_ = (GameState.x == last_x_ && GameState.y == last_y_) ? stuck_ + 1 : (stuck_ > 8 ? stuck_ + 1 : 0);
    last_d_ = NONE;
    last_x_ = GameState.x;
    last_y_ = GameState.y;
    const bool picked = target < 0;
    if (picked) target = Nearest();
    if (target < 0) return NONE;
    const EnemyRecord& e = EnemyTable[target];
    if (!e.active || e.dying) return NONE;
    const double ex = e.x + e.hit_x + e.hit_w / 2.0, ey = e.y + e.hit_y + e.hit_h / 2.0;
    const double px = GameState.x + 8, py = GameState.y + 8;
    const double dx = ex - px, dy = ey - py;
    if (picked && std::fabs(dx) + std::fabs(dy) > 96) {
      // Far away (a whole map to cross): walk there on the path finder.
      const Dir d = WalkToward(e);
      if (d != NONE) return last_d_ = d;
    }
    if (e.boss && e.behaviour == 5) return last_d_ = GuardAndSpray(e, dx, dy);
    // Never meet it head-on: out of its lane, get level with it and strike
    // from the side; in its lane, strike from behind or step aside.
    const bool vertical = e.dir == 0 || e.dir == 1;
    const double along = vertical ? dy : dx;
    const double across = vertical ? dx : dy;
    const double heading = (e.dir == 1 || e.dir == 3) ? 1.0 : -1.0;
    const double lane = (vertical ? e.hit_w : e.hit_h) / 2.0 + 4.0;
    auto axis = [&](bool on_along, double sign) {
      if (on_along == vertical) return sign > 0 ? DOWN : UP;
      return sign > 0 ? RIGHT : LEFT;
    };
    Dir d;
    const bool chaser = e.behaviour == 1 || e.behaviour == 2;
    if (!e.boss && (stuck_ > 8 || chaser)) {
      // Against a wall or a standing enemy: go straight at it.
      d = std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? RIGHT : LEFT) : (dy > 0 ? DOWN : UP);
      if (stuck_ > 16) d = std::fabs(dx) > std::fabs(dy) ? (dy > 0 ? DOWN : UP) : (dx > 0 ? RIGHT : LEFT);
      if (stuck_ > 24) stuck_ = 0;
    } else {
      const bool behind = along * heading > 0;
      const bool in_lane = std::fabs(across) < lane + 4.0;  // close enough to be run into
      if (behind) {
        d = std::fabs(across) < lane - 1.0 ? axis(true, along) : axis(false, across);
      } else if (in_lane) {
        d = axis(false, across > 0 ? -1.0 : 1.0);
      } else {
        d = NONE;  // let it pass
      }
      // Never stand on a mine or in a shot's way while waiting.
      if (d == NONE && ShotNear()) d = axis(true, -along);
    }
    return last_d_ = d;
  }

 public:
  // True when an enemy shot is on or right next to her.
  static bool ShotNear() {
    for (int k = 0; k < SHOT_SLOTS; ++k) {
      const ShotRecord& s = ShotTable[k];
      if (!s.active) continue;
      const double l = s.x + s.hit_x, t = s.y + s.hit_y;
      if (l < GameState.x + 17 && l + s.hit_w > GameState.x - 2 && t < GameState.y + 17 &&
          t + s.hit_h > GameState.y - 2)
        return true;
    }
    return false;
  }

 private:
  int stuck_ = 0;  // frames in which a held direction did not move her
  Dir last_d_ = NONE;
  double last_x_ = 0, last_y_ = 0;

  // The guard-and-spray routine by its state: blows do nothing while it
  // walks guarded, so keep out of its way; keep well away from the warning
  // to the end of the spray, dodging; strike from across its walk while it
  // rests.
  static Dir GuardAndSpray(const EnemyRecord& e, double dx, double dy) {
    const int state = e.param[0];
    const bool walks_across = e.dir == 2 || e.dir == 3;
    const Box body{e.x + e.hit_x, e.y + e.hit_y, e.x + e.hit_x + e.hit_w, e.y + e.hit_y + e.hit_h};
    const double dist = std::fabs(dx) + std::fabs(dy);
    if (state == 1 || state == 2) {
      // Near enough to be in at it when the spray ends, dodging every shot.
      Dir want = NONE;
      if (dist < 56 || dist > 88) {
        const bool nearer = dist > 88;
        want = WalkToPlace([&](Place p) {
          const double d = std::fabs(p.cx * 8 + 8 - (body.l + body.r) / 2) + std::fabs(p.cy * 8 + 8 - (body.t + body.b) / 2);
          return nearer ? d <= 80 && d >= 56 : d >= 64;
        });
      }
      return Dodge(want);
    }
    // Resting, it is struck from across its walk; walking guarded, she keeps
    // out of its way, level with it, to be near when it stops.
    const bool rest = state == 3;
    const double reach = rest ? 0 : (walks_across ? e.hit_h : e.hit_w) / 2.0 + 20.0;
    const Dir d = WalkToPlace([&](Place p) {
      const Box me = PlayerBoxAt(p.cx, p.cy);
      const double mx = (me.l + me.r) / 2, my = (me.t + me.b) / 2;
      if (walks_across) {
        if (std::fabs(mx - (body.l + body.r) / 2) > 6) return false;
        return rest ? Overlaps(Box{me.l, me.t - 2, me.r, me.b + 2}, body)
                    : std::fabs(my - (body.t + body.b) / 2) >= reach && std::fabs(my - (body.t + body.b) / 2) <= reach + 16;
      }
      if (std::fabs(my - (body.t + body.b) / 2) > 6) return false;
      return rest ? Overlaps(Box{me.l - 2, me.t, me.r + 2, me.b}, body)
                  : std::fabs(mx - (body.l + body.r) / 2) >= reach && std::fabs(mx - (body.l + body.r) / 2) <= reach + 16;
    });
    if (rest) {
      if (d != NONE) return d;
      return walks_across ? (dy > 0 ? DOWN : UP) : (dx > 0 ? RIGHT : LEFT);
    }
    return Dodge(d);
  }

  // The first step on the shortest way to a place where `goal` holds.
  static Dir WalkToPlace(const std::function<bool(Place)>& goal) {
    const double x = GameState.x, y = GameState.y;
    std::vector<Box> avoid;
    for (int s = 0; s < EVENT_SLOTS; ++s)
      if (EventTable[s].active) avoid.push_back(BoxOf(EventTable[s]));
    const Grid grid = LiveGrid();
    // From whichever cell corner around her gives the shortest way in all
    // (she may stand between corners).
    Dir best_d = NONE;
    double best = 1e18;
    for (int cx : {static_cast<int>(std::floor(x / 8.0)), static_cast<int>(std::ceil(x / 8.0))})
      for (int cy : {static_cast<int>(std::floor(y / 8.0)), static_cast<int>(std::ceil(y / 8.0))}) {
        if (!Standable(grid, {cx, cy}, avoid)) continue;
        const auto path = FindPath(grid, {cx, cy}, goal, avoid);
        if (path.empty()) continue;
        const double len = std::fabs(cx * 8.0 - x) + std::fabs(cy * 8.0 - y) + 8.0 * (path.size() - 1);
        if (len >= best) continue;
        best = len;
        best_d = Steer(x, y, Place{cx, cy});
        if (best_d == NONE && path.size() > 1) best_d = Steer(x, y, path[1]);
      }
    return best_d;
  }


  static Dir Opposite(Dir d) { return d == UP ? DOWN : d == DOWN ? UP : d == LEFT ? RIGHT : d == RIGHT ? LEFT : NONE; }

  // Of standing and the four directions, the one whose next frames meet the
  // fewest shots, `want` first among equals.
  static Dir Dodge(Dir want) {
    Dir best = want;
    int best_hits = 1 << 30;
    for (Dir d : {want, NONE, UP, DOWN, LEFT, RIGHT}) {
      double x = GameState.x, y = GameState.y;
      int hits = 0;
      for (int k = 1; k <= 12; ++k) {
        const double nx = x + (d == LEFT ? -2 : d == RIGHT ? 2 : 0), ny = y + (d == UP ? -2 : d == DOWN ? 2 : 0);
        if (d != NONE && CheckPlayerCollision(0, nx, ny) == 0) x = nx, y = ny;
        for (int i = 0; i < SHOT_SLOTS; ++i) {
          const ShotRecord& s = ShotTable[i];
          if (!s.active || s.damage <= GameState.defence) continue;
          const double l = s.x + s.hit_x + std::cos(s.angle) * s.speed * k;
          const double t = s.y + s.hit_y + std::sin(s.angle) * s.speed * k;
          if (l < x + 13 && l + s.hit_w > x + 2 && t < y + 13 && t + s.hit_h > y + 2) ++hits;
        }
      }
      if (hits < best_hits) best_hits = hits, best = d;
    }
    return best;
  }

  // Whether a step in `d` would move her.
  static bool Moves(Dir d) {
    double x = GameState.x + (d == LEFT ? -2 : d == RIGHT ? 2 : 0);
    double y = GameState.y + (d == UP ? -2 : d == DOWN ? 2 : 0);
    return CheckPlayerCollision(0, x, y) == 0;
  }

  static int Nearest() {
    int best = -1;
    double best_d = 1e18;
    for (int s = 0; s < ENEMY_SLOTS; ++s) {
      const EnemyRecord& e = EnemyTable[s];
      if (!e.active || e.dying || e.image <= 0) continue;
      const double d = std::fabs(e.x - GameState.x) + std::fabs(e.y - GameState.y);
      if (d < best_d) best = s, best_d = d;
    }
    return best;
  }

  // The first step of the shortest way to touch the enemy.
  static Dir WalkToward(const EnemyRecord& e) {
    const double x = GameState.x, y = GameState.y;
    if (std::fmod(x, 8.0) != 0.0 || std::fmod(y, 8.0) != 0.0) {
      return Steer(x, y, Place{static_cast<int>(std::lround(x / 8.0)), static_cast<int>(std::lround(y / 8.0))});
    }
    std::vector<Box> avoid;
    for (int s = 0; s < EVENT_SLOTS; ++s)
      if (EventTable[s].active) avoid.push_back(BoxOf(EventTable[s]));
    const Box body{e.x + e.hit_x, e.y + e.hit_y, e.x + e.hit_x + e.hit_w, e.y + e.hit_y + e.hit_h};
    const auto path = FindPathToTouch(LiveGrid(), Place{static_cast<int>(x / 8), static_cast<int>(y / 8)}, body, avoid);
    if (path.size() < 2) return NONE;
    return Steer(x, y, path[1]);
  }
};

// HOSHI_TRACE=1 prints every blow in a fight and what dealt it; 2 also
// where she and the enemy fought stand every 10 frames.
inline int TraceLevel() {
  static const int level = std::getenv("HOSHI_TRACE") ? std::atoi(std::getenv("HOSHI_TRACE")) : 0;
  return level;
}

// What hurt her in a fight, gathered by the Player from the game's own
// records (for the figures a scenario prints; no fighter reads it).
struct HurtLog {
  struct Cause {
    std::string what;
    int hits = 0;
    int hp = 0;
  };
  std::vector<Cause> causes;
  void Add(const std::string& what, int hp) {
    for (Cause& c : causes)
      if (c.what == what) {
        ++c.hits;
        c.hp += hp;
        return;
      }
    causes.push_back(Cause{what, 1, hp});
  }
  std::string Text() const {
    std::string out;
    for (const Cause& c : causes)
      out += c.what + " " + std::to_string(c.hits) + "x/" + std::to_string(c.hp) + "hp; ";
    return out;
  }
};

// Plays with the keyboard. Every step is a goal on the current map; the
// driver walks cell by cell, re-planning whenever she stands on a cell corner,
// turns the pages of any message, and waits out fades and warps. Fights are
// played by `fighter` (the perfect one unless a scenario says otherwise).
class Player {
 public:
  std::string log;
  int frames = 0;
  Fighter* fighter = &perfect_;
  HurtLog hurt;
  int low = 1 << 30;  // the lowest HP in a fight

  bool Dead() const { return GameState.hp <= 0 || func_state >= SCENE_GAME_OVER; }

  // One frame with `key` held (0: nothing held).
  void Frame(int key) {
    ReleaseAllKeys();
    if (key) HoldKey(key);
    ::Step();
    ++frames;
    fighter->Seen(HeldOfKey(key));
  }

  // One frame with the directions `held` (bits of Held) held together.
  void FrameHolding(int held) {
    ReleaseAllKeys();
    for (Dir d : {UP, DOWN, LEFT, RIGHT})
      if (held & Held(d)) HoldKey(KeyOf(d));
    ::Step();
    ++frames;
    fighter->Seen(held);
  }

  // One frame with `key` pressed (down in this frame only).
  void Press(int key) {
    ReleaseAllKeys();
    PressKey(key);
    ++frames;
    fighter->Seen(0);
  }

  // Lets any message, fade, warp or fight start run out; true once back in
  // field play.
  bool Settle(int max_frames = 3000) {
    for (int i = 0; i < max_frames; ++i) {
      if (func_state == SCENE_FIELD_PLAY) return true;
      if (Dead()) return false;
      if (func_state == SCENE_MESSAGE_SHOW) {
        Press(KEY_Z);
        Frame(0);
      } else {
        Frame(0);
      }
    }
    return func_state == SCENE_FIELD_PLAY;
  }

  // Walks until her box touches `target` (a box in map pixels) or `done`
  // says the goal is met. Other events are walked round.
  bool Reach(const Box& target, int target_slot, const std::function<bool()>& done,
             int max_frames = 6000) {
    const int start_map = GameState.map_id;
    Place next{-1, -1};
    int stuck = 0;
    double last_x = GameState.x, last_y = GameState.y;
    for (int i = 0; i < max_frames; ++i) {
      if (done()) return true;
      if (Dead()) return Fail("she died");
      if (func_state != SCENE_FIELD_PLAY) {
        if (func_state == SCENE_MESSAGE_SHOW) Press(KEY_Z);
        Frame(0);
        next = {-1, -1};
        continue;
      }
      if (GameState.map_id != start_map) return Fail("left the map unexpectedly");
      const double x = GameState.x, y = GameState.y;
      // On a cell corner (within a pixel: a diagonal walk leaves fractions).
      const bool aligned = std::fabs(x - 8.0 * std::lround(x / 8.0)) < 1.0 &&
                           std::fabs(y - 8.0 * std::lround(y / 8.0)) < 1.0;
      if (aligned || next.cx < 0 || stuck > 20) {
        std::vector<Box> avoid;
        for (int s = 0; s < EVENT_SLOTS; ++s)
          if (EventTable[s].active && s != target_slot) avoid.push_back(BoxOf(EventTable[s]));
        const Grid grid = LiveGrid();
        // The nearest cell corner she can stand on (she may have been pushed
        // half a cell by a bump or a talk).
        Place here{static_cast<int>(std::lround(x / 8.0)), static_cast<int>(std::lround(y / 8.0))};
        double best = 1e9;
        for (int cx : {static_cast<int>(std::floor(x / 8.0)), static_cast<int>(std::ceil(x / 8.0))})
          for (int cy : {static_cast<int>(std::floor(y / 8.0)), static_cast<int>(std::ceil(y / 8.0))}) {
            const double dist = std::fabs(cx * 8.0 - x) + std::fabs(cy * 8.0 - y);
            if (Standable(grid, {cx, cy}, avoid) && dist < best) best = dist, here = {cx, cy};
          }
        const auto path = FindPathToTouch(grid, here, target, avoid);
        if (path.empty()) {
          Frame(0);  // someone may be in the way: wait a moment
          if (i > max_frames / 2) return Fail("no way to the goal");
          continue;
        }
        next = path.size() > 1 ? path[1] : path[0];
        if (!aligned) next = here;
        stuck = 0;
      }
      Dir d = Steer(x, y, next);
      if (d == NONE) {
        // On the goal place: push on toward the target.
        const double cx = (target.l + target.r) / 2 - (x + 8), cy = (target.t + target.b) / 2 - (y + 8);
        d = std::fabs(cx) > std::fabs(cy) ? (cx > 0 ? RIGHT : LEFT)
                                          : (cy > 0 ? DOWN : UP);
      }
      Frame(KeyOf(d));
      stuck = (GameState.x == last_x && GameState.y == last_y) ? stuck + 1 : 0;
      last_x = GameState.x;
      last_y = GameState.y;
    }
    return Fail("ran out of frames");
  }

  // Talks to / opens / triggers event `slot` of the current map.
  bool Touch(int slot) {
    bool opened = false;
    const bool ok = Reach(BoxOf(EventTable[slot]), slot, [&] {
      if (func_state == SCENE_MESSAGE_SHOW && MessageBuffer.message_event == slot) opened = true;
      return opened && func_state == SCENE_FIELD_PLAY;
    });
    return ok && Settle();
  }

  // Walks into warp `slot` and arrives on its map.
  bool Through(int slot) {
    const int dest = EventTable[slot].dest_map;
    const bool ok = Reach(BoxOf(EventTable[slot]), slot,
                          [&] { return GameState.map_id == dest && func_state == SCENE_FIELD_PLAY; });
    if (!ok) return Fail("warp " + std::to_string(slot) + " to map " + std::to_string(dest));
    return true;
  }

  // Walks a chain of warps.
  bool Go(std::initializer_list<int> slots) {
    for (int s : slots)
      if (!Through(s)) return false;
    return true;
  }

  // Lets the fighter fight the enemy in `slot` (-1: whichever it picks)
  // until `done`.
  bool Fight(int slot, const std::function<bool()>& done, int max_frames = 20000) {
    fighter->Begin();
    for (int i = 0; i < max_frames; ++i) {
      if (done()) return true;
      if (Dead()) {
        std::string why = "she died fighting";
        if (slot >= 0) why += "; the enemy has " + std::to_string(EnemyTable[slot].hp) + " HP";
        return Fail(why);
      }
      if (func_state != SCENE_FIELD_PLAY) {
        if (func_state == SCENE_MESSAGE_SHOW) Press(KEY_Z);
        Frame(0);
        continue;
      }
      Watched(fighter->Choose(slot, GameState.event_lock != 0));
      if (TraceLevel() >= 2 && slot >= 0 && i % 10 == 0)
        std::printf("frame %d: she at (%.0f, %.0f) hp %d; enemy %d at (%.0f, %.0f) facing %d, hp %d, p0 %d\n", frames,
                    GameState.x, GameState.y, GameState.hp, slot, EnemyTable[slot].x, EnemyTable[slot].y,
                    EnemyTable[slot].dir, EnemyTable[slot].hp, EnemyTable[slot].param[0]);
    }
    return Fail("the fight did not end");
  }

  // Fights every ordinary enemy of the map that she can get at until each
  // has been defeated once (they may come back when she goes far; those
  // need not be fought again).
  bool ClearMap(int max_frames = 20000) {
    std::vector<Box> avoid;
    for (int s = 0; s < EVENT_SLOTS; ++s)
      if (EventTable[s].active) avoid.push_back(BoxOf(EventTable[s]));
    const Grid grid = LiveGrid();
    const Place here{static_cast<int>(std::lround(GameState.x / 8.0)), static_cast<int>(std::lround(GameState.y / 8.0))};
    std::vector<int> left;
    for (int s = 0; s < ENEMY_SLOTS; ++s) {
      const EnemyRecord& e = EnemyTable[s];
      if (!e.active || e.dying || e.boss || e.image <= 0) continue;
      const Box body{e.x + e.hit_x, e.y + e.hit_y, e.x + e.hit_x + e.hit_w, e.y + e.hit_y + e.hit_h};
      if (FindPathToTouch(grid, here, body, avoid).empty()) {
        log += "enemy slot " + std::to_string(s) + " of map " + std::to_string(GameState.map_id) + " is out of reach\n";
        continue;
      }
      left.push_back(s);
    }
    const int map = GameState.map_id;
    return Fight(-1, [&] {
      if (GameState.map_id != map) return true;
      for (size_t i = 0; i < left.size();)
        if (EnemyTable[left[i]].dying || !EnemyTable[left[i]].active) left.erase(left.begin() + i);
        else ++i;
      return left.empty();
    }, max_frames) && GameState.map_id == map;
  }

  // Stands still until HP is full (regeneration), at most `max_frames`.
  void Rest(int max_frames = 4000) {
    for (int i = 0; i < max_frames && GameState.hp < GameState.max_hp; ++i) Frame(0);
  }

  // Fights the ordinary enemies of the map until `kills` are down or none is near.
  bool Hunt(int kills) {
    for (int k = 0; k < kills; ++k) {
      int best = -1;
      double best_d = 1e9;
      for (int s = 0; s < 100; ++s) {
        const EnemyRecord& e = EnemyTable[s];
        if (!e.active || e.dying || e.boss || e.image <= 0) continue;
        const double d = std::fabs(e.x - GameState.x) + std::fabs(e.y - GameState.y);
        if (d < best_d && d < 320) best = s, best_d = d;
      }
      if (best < 0) return true;
      const int exp_before = GameState.exp;
      if (!Fight(best, [&] { return EnemyTable[best].dying || !EnemyTable[best].active ||
                                    GameState.exp != exp_before; }, 3000))
        return true;  // it ran off: good enough
      if (GameState.hp < GameState.max_hp / 2) Rest();
    }
    return true;
  }

  // Fights on this map, stepping out through warp `out` and back through
  // `back` (the enemies return), until she reaches `level`.
  bool Grind(int level, int out, int back) {
    for (int round = 0; round < 8 && GameState.level < level; ++round) {
      Hunt(6);
      Rest();
      if (GameState.level >= level) break;
      if (!Go({out, back})) return false;
    }
    return GameState.level >= level;
  }

  // Pause menu → items → the item at `index` → held → back to the field.
  bool Hold(int index) {
    if (!Settle()) return false;
    Press(KEY_X);
    Frame(0);
    if (func_state != SCENE_PAUSE_MENU) return Fail("menu did not open");
    Press(KEY_DOWN);  // entry 1: items
    Frame(0);
    Press(KEY_Z);
    Frame(0);
    if (func_state != SCENE_ITEM_SCREEN) return Fail("item screen did not open");
    for (int r = 0; r < index / 9; ++r) Press(KEY_DOWN), Frame(0);
    for (int c = 0; c < index % 9; ++c) Press(KEY_RIGHT), Frame(0);
    Press(KEY_Z);
    Frame(0);
    Press(KEY_X);
    Frame(0);
    Press(KEY_X);
    Frame(0);
    return GameState.held_item == index && Settle();
  }

  // Pause menu → equipment → row (0 weapon, 1 clothes, 2 accessory), column.
  bool Equip(int row, int col) {
    if (!Settle()) return false;
    Press(KEY_X);
    Frame(0);
    Press(KEY_Z);  // entry 0: equipment
    Frame(0);
    if (func_state != SCENE_EQUIPMENT_SCREEN) return Fail("equipment screen did not open");
    for (int r = 0; r < row; ++r) Press(KEY_DOWN), Frame(0);
    for (int c = 0; c < col; ++c) Press(KEY_RIGHT), Frame(0);
    Press(KEY_Z);
    Frame(0);
    Press(KEY_X);
    Frame(0);
    Press(KEY_X);
    Frame(0);
    return Settle();
  }

  bool Fail(const std::string& why) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "map %d at (%.0f, %.0f), scene %d, progress %d, level %d, hp %d: ",
                  GameState.map_id, GameState.x, GameState.y, func_state, progress(), GameState.level,
                  GameState.hp);
    log += buf + why + "\n";
    return false;
  }

 private:
  PerfectFighter perfect_;

  // One frame of a fight, noting in `hurt` what took HP from her (and, with
  // HOSHI_TRACE set, printing each blow).
  void Watched(int held) {
    struct Near {
      int slot, image;
      double x, y;
    };
    std::vector<Near> shots;
    for (int k = 0; k < SHOT_SLOTS; ++k) {
      const ShotRecord& s = ShotTable[k];
      if (s.active && std::fabs(s.x - GameState.x) < 40 && std::fabs(s.y - GameState.y) < 40)
        shots.push_back(Near{k, s.image, s.x, s.y});
    }
    const int hp_before = GameState.hp;
    FrameHolding(held);
    low = std::min(low, GameState.hp);
    if (GameState.hp >= hp_before) {
      if (GameState.target_bar_timer == 239 && TraceLevel() >= 1)
        std::printf("frame %d: a bump without harm to her, held %d, she faced %d at (%.0f, %.0f); enemy gauge %d\n",
                    frames, held, GameState.dir, GameState.x, GameState.y, GameState.target_hp);
      return;
    }
    const int lost = hp_before - GameState.hp;
    static const char* const kDirs[4] = {"up", "down", "left", "right"};
    auto dir_name = [](int d) { return d >= 0 && d < 4 ? kDirs[d] : "?"; };
    std::string what;
    if (GameState.target_bar_timer == 239) {
      // A bump: the enemy nearest to her, as she and it stood.
      int best = -1;
      double best_d = 1e18;
      for (int s = 0; s < ENEMY_SLOTS; ++s) {
        const EnemyRecord& e = EnemyTable[s];
        if (!e.active || e.dying || e.image <= 0) continue;
        const double d = std::fabs(e.x + e.width / 2.0 - GameState.x - 8) + std::fabs(e.y + e.height / 2.0 - GameState.y - 8);
        if (d < best_d) best = s, best_d = d;
      }
      if (best >= 0) {
        const EnemyRecord& e = EnemyTable[best];
        const char* how = GameState.moved == 0 ? "run into while standing"
                        : ((GameState.dir ^ e.dir) == 1 && (GameState.dir >> 1) == (e.dir >> 1)) ? "head-on"
                        : "walked into its side wrongly";
        what = "body of enemy picture " + std::to_string(e.image) + " (" + how + ")";
        if (TraceLevel() >= 1)
          std::printf("frame %d: hp %d -> %d, %s, enemy facing %s, she faced %s, enemy at (%.0f, %.0f), she at (%.0f, %.0f)\n",
                      frames, hp_before, GameState.hp, what.c_str(), dir_name(e.dir), dir_name(GameState.dir),
                      e.x, e.y, GameState.x, GameState.y);
      }
    } else {
      int image = -1;
      double sx = 0, sy = 0;
      for (const Near& n : shots) {
        const ShotRecord& s = ShotTable[n.slot];
        const double l = s.x + s.hit_x, t = s.y + s.hit_y;
        const bool on = s.active && l < GameState.x + 13 && l + s.hit_w > GameState.x + 2 &&
                        t < GameState.y + 13 && t + s.hit_h > GameState.y + 2;
        if (!s.active || on) {
          image = n.image;
          sx = n.x;
          sy = n.y;
          if (!s.active) break;
        }
      }
      what = image >= 0 ? "shot picture " + std::to_string(image) : "something unseen";
      if (TraceLevel() >= 1)
        std::printf("frame %d: hp %d -> %d, %s from (%.0f, %.0f), she at (%.0f, %.0f)\n", frames, hp_before,
                    GameState.hp, what.c_str(), sx, sy, GameState.x, GameState.y);
    }
    hurt.Add(what, lost);
  }
};

}  // namespace route
