// A fighter with a person's handicaps, for the scenarios that ask whether a
// fight is fair to someone at the keyboard.
//
// Eyes: after every frame it keeps a picture of what the field drawing
// showed: her own position and HP digits, the enemies inside the view with
// their drawn position, drawn cell and red warning blink, the shots inside
// the view, and the enemy gauge. It chooses from the picture of kReaction
// frames ago (a person's reaction time) and the few before it, never from an
// enemy's record (behaviour, timers, velocity, parameters, hit points beyond
// the gauge). Where she is now it works out from that old picture and the
// keys it has held since, as a player knows where she is going.
//
// Hands: it holds every choice of directions (one, or two for a diagonal,
// or none) for at least kHold frames, fights only by walking in, and never
// opens the menu in a fight.
//
// Head: what a player who read the hints knows (strike from the side or from
// behind, not head-on; standing still brings HP back; keep out of the way of
// shots; a red blink means it is about to fire), and what it learns while
// it plays: which shot pictures do her no harm, which looks of an enemy
// shrug off blows (the gauge does not move), which enemies keep turning to
// face her, whether HP comes back on this map. It tries every choice on
// where everything it saw will be over the next frames and takes the best.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "route.h"
#include "shell/resources.h"

namespace route {

class PersonFighter : public Fighter {
 public:
  static constexpr int kReaction = 15;  // frames from seeing to acting
  static constexpr int kHold = 6;       // fewest frames a choice is held

  const char* Name() const override { return "person"; }

  void Begin() override { held_for_ = kHold; }

  void Seen(int held) override {
    ring_[count_ % kMemory] = Look(held);
    ++count_;
    // The picture that has just become old enough to act on.
    const Picture* now = Ago(kReaction);
    const Picture* before = Ago(kReaction + 1);
    if (now && now->map != map_) {
      map_ = now->map;
      explored_.clear();
      last_seen_.clear();
      fired_.clear();
      gauge_.clear();
      chase_.clear();
      walked_.clear();
      hurt_by_.clear();
      stops_.clear();
      ghosts_.clear();
      plan_at_ = -1000;
    }
    if (now && before && now->map == before->map) Learn(*now, *before);
  }

  int Choose(int target, bool boss_fight) override {
    if (held_for_ < kHold) {
      ++held_for_;
      return held_;
    }
    const int choice = Decide(target, boss_fight);
    if (choice == held_) {
      ++held_for_;
    } else {
      held_ = choice;
      held_for_ = 1;
    }
    return held_;
  }

 private:
  // ---- what the screen showed ---------------------------------------------------

  struct SeenEnemy {
    int slot, image, cell;
    double x, y;
    int w, h;
    bool red;     // the warning blink
    bool fading;  // blinking out after a defeat
  };
  struct SeenShot {
    int slot, image;
    double x, y;
    int w, h;
  };
  struct Picture {
    int map = -1;
    long index = 0;
    double x = 0, y = 0;
    int hp = 0, max_hp = 0;
    double cam_x = 0, cam_y = 0;
    int gauge = -1, gauge_max = 0;  // the enemy gauge (-1: not shown)
    bool gauge_new = false;         // it came up this frame: a bump
    int held = 0;                   // the directions held in the frame that made this picture
    std::vector<SeenEnemy> enemies;
    std::vector<SeenShot> shots;
  };

  static constexpr int kMemory = 32;

  // The field drawing's own tests: what is in the view and has a picture.
  Picture Look(int held) const {
    Picture p;
    p.index = count_;
    p.map = GameState.map_id;
    p.x = Drawn(16 - FieldView.cam_x + GameState.x, FieldView.cam_x);
    p.y = Drawn(16 - FieldView.cam_y + GameState.y, FieldView.cam_y);
    p.hp = GameState.hp;
    p.max_hp = GameState.max_hp;
    p.cam_x = FieldView.cam_x;
    p.cam_y = FieldView.cam_y;
    p.held = held;
    if (func_state != SCENE_FIELD_PLAY) return p;
    if (GameState.target_bar_timer > 0) {
      p.gauge = GameState.target_hp;
      p.gauge_max = GameState.target_max_hp;
      p.gauge_new = GameState.target_bar_timer == 239;
    }
    for (int i = 0; i < ENEMY_SLOTS; ++i) {
      const EnemyRecord& e = EnemyTable[i];
      if (!e.active || !e.visible || e.alpha < 64) continue;
      if (e.dying != 0 && e.dying % 20 <= 10) continue;
      const double sx = 16 - p.cam_x + e.x, sy = 16 - p.cam_y + e.y;
      if (!(sx + e.width >= 16 && sy + e.height >= 16 && sx <= 304 && sy <= 192)) continue;
      const int cell = e.fixed_frame < 999 ? e.fixed_frame : e.frame;
      if (e.image < 0 || e.image >= ENEMY_IMAGE_COUNT || cell < 0 || cell >= 12) continue;
      if (enemy_images[e.image][cell] <= 0) continue;
      p.enemies.push_back(SeenEnemy{i, e.image, cell, Drawn(sx, p.cam_x), Drawn(sy, p.cam_y), e.width, e.height,
                                    e.tint_g != 255 || e.tint_b != 255, e.dying != 0});
    }
    for (int i = 0; i < SHOT_SLOTS; ++i) {
      const ShotRecord& s = ShotTable[i];
      if (!s.active) continue;
      const double sx = 16 - p.cam_x + s.x, sy = 16 - p.cam_y + s.y;
      if (!(sx + s.width >= 16 && sy + s.height >= 16 && sx <= 304 && sy <= 192)) continue;
      if (s.image < 0 || s.image >= SHOT_IMAGE_COUNT || s.frame < 0 || s.frame >= 20) continue;
      if (shot_images[s.image][s.frame] <= 0) continue;
      p.shots.push_back(SeenShot{i, s.image, Drawn(sx, p.cam_x), Drawn(sy, p.cam_y), s.width, s.height});
    }
    return p;
  }

  // A map coordinate as drawn: the screen coordinate truncated to a whole
  // pixel, back on the map.
  static double Drawn(double screen, double cam) { return std::trunc(screen) - 16 + cam; }

  // The picture `n` frames ago (0: the one just presented); null when there is none.
  const Picture* Ago(int n) const {
    if (n < 0 || n >= kMemory || n >= count_) return nullptr;
    return &ring_[(count_ - 1 - n) % kMemory];
  }

  // ---- geometry -------------------------------------------------------------------

  static Box Shift(const Box& b, double dx, double dy) { return Box{b.l + dx, b.t + dy, b.r + dx, b.b + dy}; }
  static Box Grow(const Box& b, double m) { return Box{b.l - m, b.t - m, b.r + m, b.b + m}; }
  static double Cx(const Box& b) { return (b.l + b.r) / 2; }
  static double Cy(const Box& b) { return (b.t + b.b) / 2; }
  static Box HerBox(double x, double y) { return Box{x + 2, y + 2, x + 13, y + 13}; }
  static Dir Opposite(Dir d) {
    switch (d) {
      case UP: return DOWN;
      case DOWN: return UP;
      case LEFT: return RIGHT;
      case RIGHT: return LEFT;
      default: return NONE;
    }
  }
  static bool Has(int held, Dir d) { return (held & Held(d)) != 0; }
  // Her facing while `held`: up before down before left before right.
  static Dir Facing(int held) {
    for (Dir d : {UP, DOWN, LEFT, RIGHT})
      if (Has(held, d)) return d;
    return NONE;
  }

  // The walls as the movement test probes them, and the events she is
  // pushed out of (and the warps she must not take in a fight) as walls too.
  struct Ground {
    Grid grid;
    std::vector<Box> events;
    std::vector<Box> warps;  // the ways off the map, kept well clear of in a fight
    bool Wall(double x, double y) const {
      const double l = x + 2, r = l + 11, t = y + 2, b = t + 11;
      const double probes[8][2] = {{l, t}, {r, t}, {l, b}, {r, b}, {x + 8, t}, {r, y + 8}, {x + 8, b}, {l, y + 8}};
      for (const auto& pt : probes)
        if (grid.Wall(static_cast<int>(pt[0] * 0.125), static_cast<int>(pt[1] * 0.125))) return true;
      return false;
    }
    bool Event(double x, double y) const {
      const Box me{x + 2, y + 2, x + 13, y + 13};
      for (const Box& e : events)
        if (Overlaps(me, e)) return true;
      return false;
    }
    bool Blocked(double x, double y) const { return Wall(x, y) || Event(x, y); }
    // Within reach of a way off the map for a knock-back she has not seen yet.
    bool NearWarp(double x, double y) const {
      const Box me{x - 8, y - 8, x + 23, y + 23};
      for (const Box& w : warps)
        if (Overlaps(me, w)) return true;
      return false;
    }
    // One frame of walking with `held` as the game moves her: 2 pixels a
    // frame, a diagonal divided by the square root of 2, the axes tried
    // one after the other; reports which axes moved. The game would walk
    // her into an event (a warp, a talk); here she stops short of it and
    // `into_event` tells.
    void Walk(int held, double* x, double* y, bool* moved_x, bool* moved_y, bool* into_event = nullptr) const {
      *moved_x = *moved_y = false;
      const bool h = Has(held, LEFT) || Has(held, RIGHT), v = Has(held, UP) || Has(held, DOWN);
      const double step = (h && v) ? 2.0 / std::sqrt(2.0) : 2.0;
      const Dir order[4] = {LEFT, RIGHT, DOWN, UP};
      for (Dir d : order) {
        if (!Has(held, d)) continue;
        const double nx = *x + (d == LEFT ? -step : d == RIGHT ? step : 0);
        const double ny = *y + (d == UP ? -step : d == DOWN ? step : 0);
        if (Wall(nx, ny)) continue;
        if (Event(nx, ny)) {
          if (into_event) *into_event = true;
          continue;
        }
        *x = nx;
        *y = ny;
        (d == LEFT || d == RIGHT ? *moved_x : *moved_y) = true;
      }
    }
  };

  // ---- what it makes of the pictures ---------------------------------------------

  struct Foe {
    int slot;
    Box body;       // its drawn picture, as last seen
    double vx, vy;  // pixels a frame, from the pictures before
    Dir facing;     // from its walking picture, else from its walk; NONE if unknown
    bool red, firing, guarded, wary;
    double free = 1e9;  // frames it can walk on before a wall stops it
    Box At(double frames_on) const {
      const double t = std::min(frames_on, free);
      return Shift(body, vx * t, vy * t);
    }
    double Speed() const { return std::fabs(vx) + std::fabs(vy); }
  };
  struct Shot {
    Box box;
    double vx, vy;
    bool fresh;  // seen in one picture only: where it goes is not known yet
    double harm;
    Box At(double frames_on) const { return Shift(box, vx * frames_on, vy * frames_on); }
  };

  static bool WalkingSheet(int image) {
    return image >= 0 && image < ENEMY_IMAGE_COUNT && enemy_images[image][11] > 0;
  }

  std::vector<Foe> Foes(const Ground& g, const Picture& v) const {
    std::vector<Foe> out;
    for (const SeenEnemy& e : v.enemies) {
      if (e.fading) continue;
      Foe f;
      f.slot = e.slot;
      f.body = Box{e.x, e.y, e.x + e.w, e.y + e.h};
      // Its walk over the four frames before, leaving out the jumps of a
      // knock-back or a return.
      double sx = 0, sy = 0;
      int n = 0;
      for (int i = 0; i < 4; ++i) {
        const SeenEnemy* a = Find(Ago(kReaction + i), e.slot);
        const SeenEnemy* b = Find(Ago(kReaction + i + 1), e.slot);
        if (!a || !b) continue;
        const double dx = a->x - b->x, dy = a->y - b->y;
        if (std::fabs(dx) > 3 || std::fabs(dy) > 3) continue;
        sx += dx;
        sy += dy;
        ++n;
      }
      f.vx = n ? sx / n : 0;
      f.vy = n ? sy / n : 0;
      if (WalkingSheet(e.image)) {
        f.facing = static_cast<Dir>(e.cell / 3);
      } else if (f.Speed() > 0.15) {
        f.facing = std::fabs(f.vx) > std::fabs(f.vy) ? (f.vx > 0 ? RIGHT : LEFT) : (f.vy > 0 ? DOWN : UP);
      } else {
        // Standing: it faces the way it last walked, or, stopped by a wall,
        // the way back.
        auto last = walked_.find(e.slot);
        f.facing = last == walked_.end() ? NONE : last->second;
        if (f.facing != NONE) {
          const double dx = f.facing == LEFT ? -6 : f.facing == RIGHT ? 6 : 0;
          const double dy = f.facing == UP ? -6 : f.facing == DOWN ? 6 : 0;
          if (WallIn(g.grid, Shift(f.body, dx, dy))) f.facing = Opposite(f.facing);
        }
      }
      // Walls stop its walk, unless it has been seen to walk through them.
      if (f.Speed() > 0.05 && !ghosts_.count(e.slot)) {
        for (int t = 1; t <= 60; ++t) {
          const Box b = Shift(f.body, f.vx * t, f.vy * t);
          if (WallIn(g.grid, b)) {
            f.free = t - 1;
            break;
          }
        }
      }
      // The warning blink comes and goes: any blink in the last frames counts.
      f.red = false;
      for (int i = 0; i < 10; ++i) {
        const SeenEnemy* a = Find(Ago(kReaction + i), e.slot);
        if (a && a->red) f.red = true;
      }
      f.firing = Firing(e.slot, v.index);
      // It has fired every time it stopped: once it stops, it will again.
      auto st = stops_.find(e.slot);
      f.wary = st != stops_.end() && st->second.fires >= 1 && st->second.fires * 2 >= st->second.stops &&
               st->second.stopped_at >= 0 && v.index - st->second.stopped_at < 45 && !st->second.fired_since;
      auto g = guard_.find(LookOf(e));
      f.guarded = g != guard_.end() && g->second >= 2;
      out.push_back(f);
    }
    return out;
  }

  std::vector<Shot> Shots(const Picture& v) const {
    std::vector<Shot> out;
    for (const SeenShot& s : v.shots) {
      Shot sh;
      sh.box = Box{s.x, s.y, s.x + s.w, s.y + s.h};
      sh.vx = sh.vy = 0;
      sh.fresh = true;
      // Its flight over up to four frames before (drawn at whole pixels, one
      // frame tells its way only roughly).
      const SeenShot* from = &s;
      int frames = 0;
      for (int i = 1; i <= 4; ++i) {
        const Picture* before = Ago(kReaction + i);
        const SeenShot* found = nullptr;
        if (before)
          for (const SeenShot& b : before->shots)
            if (b.slot == s.slot && b.image == s.image && std::fabs(b.x - from->x) < 16 && std::fabs(b.y - from->y) < 16)
              found = &b;
        if (!found) break;
        from = found;
        frames = i;
      }
      if (frames > 0) {
        sh.vx = (s.x - from->x) / frames;
        sh.vy = (s.y - from->y) / frames;
        sh.fresh = false;
      }
      sh.harm = Harmless(s.image) ? 0 : 1.0;
      out.push_back(sh);
    }
    return out;
  }

  static bool WallIn(const Grid& grid, const Box& b) {
    for (double px : {b.l, (b.l + b.r) / 2, b.r - 0.01})
      for (double py : {b.t, (b.t + b.b) / 2, b.b - 0.01})
        if (grid.Wall(static_cast<int>(std::floor(px / 8)), static_cast<int>(std::floor(py / 8)))) return true;
    return false;
  }

  static const SeenEnemy* Find(const Picture* p, int slot) {
    if (!p) return nullptr;
    for (const SeenEnemy& e : p->enemies)
      if (e.slot == slot) return &e;
    return nullptr;
  }

  static int LookOf(const SeenEnemy& e) { return e.image * 16 + e.cell; }

  // ---- learning from what happened ------------------------------------------------

  bool Harmless(int image) const {
    auto q = quiet_.find(image);
    return harmful_.count(image) == 0 && q != quiet_.end() && q->second >= 3;
  }

  // Shots came out of it lately.
  bool Firing(int slot, long index) const {
    auto it = fired_.find(slot);
    if (it == fired_.end()) return false;
    int n = 0;
    for (long f : it->second)
      if (index - f < 8) ++n;
    return n >= 2;
  }

  // What a picture tells compared with the one before it.
  void Learn(const Picture& now, const Picture& before) {
    const int lost = before.hp - now.hp;
    const Box me = HerBox(now.x, now.y);
    const Box me_before = HerBox(before.x, before.y);
    if (now.gauge_new) {
      // A bump. If she was walking at the enemy and was not hurt, the gauge
      // tells whether her blow did anything against that look of it.
      const SeenEnemy* hit = nullptr;
      double best = 1e18;
      for (const SeenEnemy& e : before.enemies) {
        const double d = std::fabs(e.x + e.w / 2.0 - Cx(me_before)) + std::fabs(e.y + e.h / 2.0 - Cy(me_before));
        if (d < best) best = d, hit = &e;
      }
      if (hit && lost <= 0 && best < 40) {
        const double dx = hit->x + hit->w / 2.0 - Cx(me_before), dy = hit->y + hit->h / 2.0 - Cy(me_before);
        const Dir toward = std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? RIGHT : LEFT) : (dy > 0 ? DOWN : UP);
        // Its look in the picture of the bump: the state it was in when the
        // blow landed.
        const SeenEnemy* as_hit = Find(&now, hit->slot);
        if (Has(now.held, toward) && as_hit) {
          auto last = gauge_.find(hit->slot);
          const int was = last != gauge_.end() ? last->second : now.gauge_max;
          int& g = guard_[LookOf(*as_hit)];
          if (now.gauge < was) {
            g = -1000;  // blows hurt it in this look
            struck_at_ = now.index;
          } else if (g > -1000) {
            ++g;
          }
        }
      }
      if (hit) gauge_[hit->slot] = now.gauge;
    } else if (lost > 0) {
      // A shot: one that was close and is gone, or one lying on her.
      for (const SeenShot& s : before.shots) {
        const Box b{s.x, s.y, s.x + s.w, s.y + s.h};
        if (!Overlaps(Grow(me_before, 12), b)) continue;
        bool blamed = true;
        for (const SeenShot& t : now.shots)
          if (t.slot == s.slot && t.image == s.image && !Overlaps(me, Box{t.x, t.y, t.x + t.w, t.y + t.h}))
            blamed = false;
        if (blamed) {
          harmful_.insert(s.image);
          hurt_by_[s.image] = lost;
        }
      }
    } else {
      for (const SeenShot& s : now.shots) {
        const double cx = s.x + s.w / 2.0, cy = s.y + s.h / 2.0;
        if (cx > me.l && cx < me.r && cy > me.t && cy < me.b) ++quiet_[s.image];
      }
    }
    // New shots coming out of an enemy: it is firing.
    for (const SeenShot& s : now.shots) {
      bool old = false;
      for (const SeenShot& b : before.shots)
        if (b.slot == s.slot && b.image == s.image) old = true;
      if (old || Harmless(s.image)) continue;
      const double cx = s.x + s.w / 2.0, cy = s.y + s.h / 2.0;
      for (const SeenEnemy& e : now.enemies)
        if (cx > e.x - 4 && cx < e.x + e.w + 4 && cy > e.y - 4 && cy < e.y + e.h + 4) {
          auto& log = fired_[e.slot];
          log.push_back(now.index);
          if (log.size() > 40) log.pop_front();
          Stops& st = stops_[e.slot];
          if (st.stopped_at >= 0 && now.index - st.stopped_at < 45 && !st.fired_since) {
            st.fired_since = true;
            ++st.fires;
          }
        }
    }
    // When it stops walking, and whether shots follow.
    for (const SeenEnemy& e : now.enemies) {
      const SeenEnemy* b = Find(&before, e.slot);
      if (!b || e.fading) continue;
      const bool moving = std::fabs(e.x - b->x) + std::fabs(e.y - b->y) > 0.1 &&
                          std::fabs(e.x - b->x) <= 3 && std::fabs(e.y - b->y) <= 3;
      Stops& st = stops_[e.slot];
      if (moving) {
        st.walked = true;
        st.stopped_at = -1;
      } else if (st.walked && st.stopped_at < 0) {
        st.walked = false;
        st.stopped_at = now.index;
        st.fired_since = false;
        ++st.stops;
      }
    }
    // The way each enemy last walked: steadily one way over eight frames
    // (a knock-back or a pixel's wobble is no walk).
    for (const SeenEnemy& e : now.enemies) {
      const SeenEnemy* from = &e;
      bool steady = true;
      for (int i = 1; i <= 8 && steady; ++i) {
        const SeenEnemy* b = Find(Ago(kReaction + i), e.slot);
        if (!b || std::fabs(from->x - b->x) > 3 || std::fabs(from->y - b->y) > 3) steady = false;
        else from = b;
      }
      if (!steady) continue;
      const double dx = e.x - from->x, dy = e.y - from->y;
      if (std::max(std::fabs(dx), std::fabs(dy)) < 3 || std::min(std::fabs(dx), std::fabs(dy)) > 1) continue;
      walked_[e.slot] = std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? RIGHT : LEFT) : (dy > 0 ? DOWN : UP);
    }
    // Whether each enemy faces her (one that always does walks at her).
    const double hx = now.x + 7.5, hy = now.y + 7.5;
    for (const SeenEnemy& e : now.enemies) {
      if (!WalkingSheet(e.image) || e.fading) continue;
      const Dir facing = static_cast<Dir>(e.cell / 3);
      const double ex = e.x + e.w / 2.0, ey = e.y + e.h / 2.0;
      const bool toward = (facing == UP && hy < ey) || (facing == DOWN && hy > ey) ||
                          (facing == LEFT && hx < ex) || (facing == RIGHT && hx > ex);
      auto& c = chase_[e.slot];
      c.first = c.first * 0.97 + (toward ? 0.03 : 0.0);
      ++c.second;
    }
    // Standing still: does HP come back here?
    if (now.held == 0 && now.x == before.x && now.y == before.y) {
      if (stood_ == 0) stood_hp_ = now.hp;
      ++stood_;
      if (now.hp > stood_hp_) regen_[now.map / 100] = 1;
      else if (stood_ > 160 && now.hp < now.max_hp && regen_.count(now.map / 100) == 0) regen_[now.map / 100] = 0;
    } else {
      stood_ = 0;
    }
  }

  // Whether the shots seen to hurt her took more than a trifle.
  bool ShotsHurt(int max_hp) const {
    for (const auto& h : hurt_by_)
      if (h.second * 40 > max_hp) return true;
    return false;
  }

  bool Chaser(int slot) const {
    auto it = chase_.find(slot);
    return it != chase_.end() && it->second.second >= 40 && it->second.first > 0.85;
  }

  // ---- choosing ---------------------------------------------------------------------

  enum Outcome { STRIKE, CLASH, HURT };

  // A person's rule of thumb for a touch: walking into it from the side or
  // from behind strikes it; walking into its face is a clash, and so is a
  // blow that throws it back the way it came (her diagonal walk partly into
  // its face); anything else (standing, or it coming at her from where she
  // is not walking) hurts.
  static Outcome Judge(int held, bool moved_x, bool moved_y, const Box& me, const Box& foe, Dir facing,
                       double vx = 0, double vy = 0) {
    if (!moved_x && !moved_y) return HURT;
    // Stepping into the side of something walking fast past her: only
    // behind its front, by a margin for how far off her guess of its walk
    // may be.
    if (std::fabs(vx) + std::fabs(vy) >= 1.0) {
      const double margin = 2 + 4 * (std::fabs(vx) + std::fabs(vy));
      if (vx > 0.3 && me.r > foe.r - margin) return HURT;
      if (vx < -0.3 && me.l < foe.l + margin) return HURT;
      if (vy > 0.3 && me.b > foe.b - margin) return HURT;
      if (vy < -0.3 && me.t < foe.t + margin) return HURT;
    }
    const Dir p = Facing(held);
    bool ahead_v = false, ahead_h = false;
    if (moved_y) ahead_v = !Overlaps(Shift(me, 0, Has(held, UP) ? 5 : -5), foe);
    if (moved_x) ahead_h = !Overlaps(Shift(me, Has(held, LEFT) ? 5 : -5, 0), foe);
    if (!ahead_v && !ahead_h) return HURT;
    if (facing != NONE && facing == Opposite(p)) return CLASH;
    const Dir thrown = ahead_h ? (Has(held, LEFT) ? LEFT : RIGHT) : p;
    if (facing != NONE && thrown == Opposite(facing)) return CLASH;
    return STRIKE;
  }

  // Distances from the goal places over the places she can stand on, on a
  // lattice of kStep pixels.
  static constexpr int kStep = 4;
  struct Field {
    int w = 0, h = 0;
    std::vector<int> d;
    bool any = false;
    double Value(double x, double y) const {
      if (!any) return 0;
      double best = 1e9;
      for (int cx : {static_cast<int>(std::floor(x / kStep)), static_cast<int>(std::ceil(x / kStep))})
        for (int cy : {static_cast<int>(std::floor(y / kStep)), static_cast<int>(std::ceil(y / kStep))}) {
          if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
          const int v = d[static_cast<size_t>(cy) * w + cx];
          if (v < 0) continue;
          best = std::min(best, v * double(kStep) + std::fabs(cx * kStep - x) + std::fabs(cy * kStep - y));
        }
      return best > 1e8 ? 2000 : best;
    }
    bool Reaches(double x, double y) const { return any && Value(x, y) < 2000; }
  };

  Field Spread(const Ground& g, const std::function<bool(double x, double y)>& goal) {
    Field f;
    f.w = g.grid.w * 8 / kStep;
    f.h = g.grid.h * 8 / kStep;
    f.d.assign(static_cast<size_t>(f.w) * f.h, -1);
    if (open_.size() != f.d.size()) {
      open_.assign(f.d.size(), 0);
      for (int cy = 0; cy < f.h; ++cy)
        for (int cx = 0; cx < f.w; ++cx)
          open_[static_cast<size_t>(cy) * f.w + cx] =
              !g.Blocked(cx * double(kStep), cy * double(kStep)) && !g.NearWarp(cx * double(kStep), cy * double(kStep));
    }
    std::deque<int> queue;
    for (int cy = 0; cy < f.h; ++cy)
      for (int cx = 0; cx < f.w; ++cx) {
        const size_t i = static_cast<size_t>(cy) * f.w + cx;
        if (open_[i] && goal(cx * double(kStep), cy * double(kStep))) {
          f.d[i] = 0;
          queue.push_back(static_cast<int>(i));
        }
      }
    f.any = !queue.empty();
    while (!queue.empty()) {
      const int i = queue.front();
      queue.pop_front();
      const int cx = i % f.w, cy = i / f.w;
      const int nx[4] = {cx, cx, cx - 1, cx + 1}, ny[4] = {cy - 1, cy + 1, cy, cy};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= f.w || ny[k] >= f.h) continue;
        const size_t j = static_cast<size_t>(ny[k]) * f.w + nx[k];
        if (!open_[j] || f.d[j] >= 0) continue;
        f.d[j] = f.d[i] + 1;
        queue.push_back(static_cast<int>(j));
      }
    }
    return f;
  }

  // Places from which walking straight at the foe strikes it from the side
  // or from behind, where it will be by the time she gets there. One that
  // keeps turning to face her is met a little off its line, so that it does
  // not turn to face her on the way in.
  Field StrikeField(const Ground& g, const Foe& f, double x, double y) {
    const Box now = f.At(kReaction);
    const double far = std::fabs(Cx(now) - x - 7.5) + std::fabs(Cy(now) - y - 7.5);
    const double lead = std::min(40.0, far / 2.0);
    const Box b = f.At(kReaction + lead);
    const bool chaser = Chaser(f.slot);
    // How far off its centre line her centre may be, across the way she walks in.
    const double min_off = chaser && !impatient_ ? 6.5 : 0;
    const double max_x = chaser ? (b.r - b.l) / 2 + 5 : std::max(4.5, (b.r - b.l) / 2 - 3);
    const double max_y = chaser ? (b.b - b.t) / 2 + 5 : std::max(4.5, (b.b - b.t) / 2 - 3);
    auto allowed = [&](Dir walk) {
      if (f.facing == NONE || impatient_) return true;
      if (chaser) return walk != f.facing && walk != Opposite(f.facing);
      return walk != Opposite(f.facing);
    };
    const bool above = allowed(DOWN), below = allowed(UP), left = allowed(RIGHT), right = allowed(LEFT);
    return Spread(g, [&](double px, double py) {
      const double ox = std::fabs(px + 7.5 - Cx(b)), oy = std::fabs(py + 7.5 - Cy(b));
      const bool in_x = ox >= min_off && ox <= max_x, in_y = oy >= min_off && oy <= max_y;
      // Near it on a side she can walk in from, with nothing in between.
      if (above && in_x && py >= b.t - 22 && py <= b.t - 14 && !g.Blocked(px, b.t - 12)) return true;
      if (below && in_x && py >= b.b - 1 && py <= b.b + 7 && !g.Blocked(px, b.b - 3)) return true;
      if (left && in_y && px >= b.l - 22 && px <= b.l - 14 && !g.Blocked(b.l - 12, py)) return true;
      if (right && in_y && px >= b.r - 1 && px <= b.r + 7 && !g.Blocked(b.r - 3, py)) return true;
      return false;
    });
  }

  // Places at a distance from the foe and out of its way, in the open (a
  // corner leaves no room to dodge). Where it is known which way it walks,
  // across its walk: the side from which she will strike it.
  Field AwayField(const Ground& g, const Foe& f, double r1, double r2, double x, double y) {
    const Box b = f.At(kReaction);
    const bool moving = f.Speed() > 0.2;
    const bool horizontal = moving ? std::fabs(f.vx) > std::fabs(f.vy) : (f.facing == LEFT || f.facing == RIGHT);
    auto open = [&](double px, double py) {
      for (double ox : {-6.0, 0.0, 6.0})
        for (double oy : {-6.0, 0.0, 6.0})
          if (g.Wall(px + ox, py + oy)) return false;
      return true;
    };
    Field across = Spread(g, [&](double px, double py) {
      const double dx = px + 7.5 - Cx(b), dy = py + 7.5 - Cy(b);
      const double d = std::hypot(dx, dy);
      if (d < r1 || d > r2 || !open(px, py)) return false;
      if (f.facing == NONE && !moving) return true;
      const double along = horizontal ? std::fabs(dx) : std::fabs(dy);
      return along <= (horizontal ? (b.r - b.l) : (b.b - b.t)) / 2;
    });
    if (across.Reaches(x, y)) return across;
    return Spread(g, [&](double px, double py) {
      const double dx = px + 7.5 - Cx(b), dy = py + 7.5 - Cy(b);
      const double d = std::hypot(dx, dy);
      if (d < r1 || d > r2) return false;
      if (moving) {
        const double across = horizontal ? std::fabs(dy) : std::fabs(dx);
        const double half = horizontal ? (b.b - b.t) / 2 : (b.r - b.l) / 2;
        if (across < half + 14) return false;
      }
      return true;
    });
  }

  // Where she is now: where she was in the picture she acts on, and the
  // keys held since.
  void WhereNow(const Ground& g, const Picture& seen, double* x, double* y) const {
    *x = seen.x;
    *y = seen.y;
    for (int i = kReaction - 1; i >= 0; --i) {
      bool mx, my;
      g.Walk(Ago(i)->held, x, y, &mx, &my);
    }
  }

  int Decide(int target, bool boss_fight) {
    // Until she has watched for a reaction time she stands.
    const Picture* seen = Ago(kReaction);
    if (!seen) return 0;

    Ground g;
    g.grid = LiveGrid();
    for (int s = 0; s < EVENT_SLOTS; ++s)
      if (EventTable[s].active) {
        g.events.push_back(BoxOf(EventTable[s]));
        if (EventTable[s].kind == 1) g.warps.push_back(BoxOf(EventTable[s]));
      }
    double x, y;
    WhereNow(g, *seen, &x, &y);
    const std::vector<Foe> foes = Foes(g, *seen);
    const std::vector<Shot> shots = Shots(*seen);
    Remember(*seen, foes, g.grid);

    // What to walk toward: worked out again every kHold frames.
    if (seen->index - plan_at_ >= kHold) Plan(g, *seen, foes, target, boss_fight, x, y);

    // Try each choice for the frames it will be held.
    int choice = 0;
    double choice_cost = 1e18;
    for (int held : {0, Held(UP), Held(DOWN), Held(LEFT), Held(RIGHT), Held(UP) | Held(LEFT),
                     Held(UP) | Held(RIGHT), Held(DOWN) | Held(LEFT), Held(DOWN) | Held(RIGHT)}) {
      double cost = Cost(g, held, x, y, foes, shots);
      if (stand_ && held != 0) cost += 6;
      if (held == held_) cost -= 1.5;
      if (trace_) std::printf(" %d:%.0f", held, cost);
      if (cost < choice_cost) choice_cost = cost, choice = held;
    }
    if (trace_)
      std::printf(" | frame %ld at (%.1f, %.1f) hp %d aim %d %s%s value %.0f -> %d%s\n", count_, x, y, seen->hp,
                  aim_, mode_, why_.c_str(), plan_.Value(x, y), choice, FoesText(foes).c_str());
    return choice;
  }

  std::string FoesText(const std::vector<Foe>& foes) const {
    std::string out;
    char buf[120];
    for (const Foe& f : foes) {
      const Box b = f.At(kReaction);
      std::snprintf(buf, sizeof buf, " [%d at (%.0f, %.0f) v (%.1f, %.1f) facing %d%s]", f.slot, b.l, b.t, f.vx, f.vy,
                    f.facing, Chaser(f.slot) ? " chaser" : "");
      out += buf;
    }
    return out;
  }

  void Plan(const Ground& g, const Picture& seen, const std::vector<Foe>& foes, int target, bool boss_fight,
            double x, double y) {
    plan_at_ = seen.index;
    open_.clear();  // events move and gates open: the standing places again
    const double hp = seen.max_hp > 0 ? double(seen.hp) / seen.max_hp : 1;
    auto regen = regen_.find(map_ / 100);
    const bool may_rest = !boss_fight && (regen == regen_.end() || regen->second == 1);
    if (may_rest && hp < 0.5) resting_ = true;
    if (!may_rest || hp >= 0.95) resting_ = false;
    double nearest = 1e18;
    for (const Foe& f : foes) {
      const Box b = f.At(kReaction);
      nearest = std::min(nearest, std::hypot(Cx(b) - x - 7.5, Cy(b) - y - 7.5));
    }
    aim_ = -1;
    stand_ = false;
    why_.clear();
    plan_ = Field{};
    if (resting_ && (nearest > 100 || hp < 0.3)) {
      mode_ = "rest";
      if (nearest > 100) {
        stand_ = true;
      } else {
        plan_ = Spread(g, [&](double px, double py) {
          for (const Foe& f : foes) {
            const Box b = f.At(kReaction);
            if (std::hypot(Cx(b) - px - 7.5, Cy(b) - py - 7.5) < 130) return false;
          }
          return true;
        });
      }
      return;
    }
    // The nearest foe she can get at (those against which her blows do
    // nothing come last).
    std::vector<std::pair<double, const Foe*>> order;
    for (const Foe& f : foes) {
      if (target >= 0 && f.slot != target) continue;
      const Box b = f.At(kReaction);
      order.push_back({std::hypot(Cx(b) - x - 7.5, Cy(b) - y - 7.5) + (f.guarded ? 200 : 0), &f});
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& o : order) {
      const Foe& f = *o.second;
      // A boss running out through the edge of its arena comes back from an
      // edge: not followed there.
      if (boss_fight && f.Speed() > 0.5 && f.free > 1e8) {
        const Box b = f.At(kReaction);
        const Box ahead = Shift(b, f.vx / f.Speed() * 40, f.vy / f.Speed() * 40);
        if (WallIn(g.grid, ahead)) break;
      }
      if (f.guarded || f.red || f.firing || f.wary) {
        mode_ = "keep away";
        // Shots that cost little are worth standing nearer, to be in at it
        // sooner when it stops firing.
        const double far = ShotsHurt(seen.max_hp) ? 56 : 32;
        plan_ = AwayField(g, f, far, far + 40, x, y);
        why_ = std::string(f.guarded ? " guarded" : "") + (f.red ? " red" : "") + (f.firing ? " firing" : "") +
               (f.wary ? " wary" : "");
      } else {
        mode_ = "strike";
        plan_ = StrikeField(g, f, x, y);
      }
      if (!plan_.Reaches(x, y)) {
        mode_ = "wait";
        plan_ = AwayField(g, f, 32, 96, x, y);
      }
      if (plan_.Reaches(x, y)) {
        if (f.slot != aimed_ || struck_at_ > trying_since_) aimed_ = f.slot, trying_ = 0, trying_since_ = seen.index;
        aim_ = f.slot;
        // Long at an ordinary foe without landing a blow: a person takes a
        // clash rather than circle on (never in a boss fight).
        if (mode_ == std::string("strike")) trying_ += kHold;
        const bool was = impatient_;
        impatient_ = !boss_fight && !f.guarded && trying_ > 300;
        if (impatient_ && !was) {
          plan_ = StrikeField(g, f, x, y);
          if (!plan_.Reaches(x, y)) plan_ = AwayField(g, f, 32, 96, x, y);
        }
        if (impatient_) why_ += " impatient";
        return;
      }
    }
    // A boss out of sight comes back from the edges of its arena: wait for
    // it in the open, well off the walls.
    if (boss_fight) {
      mode_ = "wait in the open";
      plan_ = Spread(g, [&](double px, double py) {
        for (double ox : {-48.0, 0.0, 48.0})
          for (double oy : {-48.0, 0.0, 48.0})
            if (g.Wall(px + ox, py + oy)) return false;
        return true;
      });
      if (plan_.Reaches(x, y)) return;
    }
    mode_ = "seek";
    plan_ = Seek(g, target, x, y);
  }

  double Cost(const Ground& g, int held, double x0, double y0, const std::vector<Foe>& foes,
              const std::vector<Shot>& shots) const {
    // Frames after the hold in which she may not have reacted yet (8), and
    // further on, in which something walking at her would still meet her
    // if she stood where the hold leaves her.
    constexpr int kAfter = 8, kLane = 24;
    constexpr int kAll = kHold + kLane;
    double xs[kAll + 1], ys[kAll + 1];
    bool mx[kAll + 1], my[kAll + 1];
    bool into_event = false;
    xs[0] = x0;
    ys[0] = y0;
    mx[0] = my[0] = false;
    for (int k = 1; k <= kAll; ++k) {
      xs[k] = xs[k - 1];
      ys[k] = ys[k - 1];
      mx[k] = my[k] = false;
      if (k <= kHold) g.Walk(held, &xs[k], &ys[k], &mx[k], &my[k], &into_event);
    }
    double cost = into_event ? 1000 : 0;
    // A knock-back she has not seen yet may have put her nearer than she
    // thinks.
    for (int k = 1; k <= kHold; ++k)
      if (g.NearWarp(xs[k], ys[k]) && !g.NearWarp(x0, y0)) {
        cost += 300;
        break;
      }
    // Pushing against a wall gets her nowhere; against an event it may
    // walk her into it (a warp, a talk).
    if (held != 0 && !mx[1] && !my[1]) cost += 100;
    for (const Foe& f : foes) {
      for (int k = 1; k <= kAll; ++k) {
        const Box me = HerBox(xs[k], ys[k]);
        const Box body = f.At(kReaction + k);
        if (!Overlaps(Grow(me, 1), body)) continue;
        const bool later = k > kHold;
        if (later && f.Speed() < 0.1) break;  // a standing foe does not walk into her
        const Outcome o = Judge(later ? 0 : held, mx[k], my[k], me, body, f.facing, f.vx, f.vy);
        const double w = !later ? 1.0 : k <= kHold + kAfter ? 0.5 : 0.25;
        // A blow lands only if she really walks into it: into its picture
        // a couple of pixels deep (the picture has a margin round the body).
        if (o == STRIKE && !Overlaps(me, Grow(body, -2))) continue;
        if (o == STRIKE) {
          if (f.slot == aim_ && !f.guarded) cost -= 40;
          else if (!f.guarded) cost -= 8;
          else cost += 4;
        } else if (o == CLASH) {
          cost += f.slot == aim_ && impatient_ ? -10 : w * (f.slot == aim_ && !f.guarded ? 22 : 30);
        } else {
          cost += w * 40;
        }
        break;
      }
    }
    for (const Shot& s : shots) {
      if (s.harm <= 0) continue;
      for (int k = 1; k <= kHold + kAfter; ++k) {
        const double t = kReaction + k;
        const double margin = 1 + 0.06 * t + (s.fresh ? std::min(12.0, 0.5 * t) : 0);
        if (!Overlaps(Grow(HerBox(xs[k], ys[k]), margin), s.At(t))) continue;
        cost += 30 * s.harm * (k > kHold ? 0.6 : 1.0);
        break;
      }
    }
    return cost + plan_.Value(xs[kHold], ys[kHold]);
  }

  // ---- finding enemies it cannot see ----------------------------------------------

  void Remember(const Picture& v, const std::vector<Foe>& foes, const Grid& grid) {
    if (explored_.size() != static_cast<size_t>(grid.w) * grid.h) explored_.assign(static_cast<size_t>(grid.w) * grid.h, 0);
    const int c0 = std::max(0, static_cast<int>(v.cam_x / 8)), c1 = std::min(grid.w - 1, static_cast<int>((v.cam_x + 287) / 8));
    const int r0 = std::max(0, static_cast<int>(v.cam_y / 8)), r1 = std::min(grid.h - 1, static_cast<int>((v.cam_y + 175) / 8));
    for (int cy = r0; cy <= r1; ++cy)
      for (int cx = c0; cx <= c1; ++cx) explored_[static_cast<size_t>(cy) * grid.w + cx] = 1;
    for (const Foe& f : foes) {
      last_seen_[f.slot] = {Cx(f.body), Cy(f.body)};
      if (WallIn(grid, Grow(f.body, -2))) ghosts_.insert(f.slot);  // seen inside a wall
    }
  }

  // Toward where the enemy was last seen, else to the nearest part of the
  // map not yet seen (all seen: look again).
  Field Seek(const Ground& g, int target, double x, double y) {
    if (target >= 0) {
      auto it = last_seen_.find(target);
      if (it != last_seen_.end()) {
        const double tx = it->second.first, ty = it->second.second;
        Field f = Spread(g, [&](double px, double py) { return std::hypot(px + 7.5 - tx, py + 7.5 - ty) < 48; });
        if (f.Reaches(x, y) && f.Value(x, y) > 8) return f;
      }
    }
    auto unseen = [&](double px, double py) {
      const int cx = static_cast<int>(px / 8) + 1, cy = static_cast<int>(py / 8) + 1;
      return cx < g.grid.w && cy < g.grid.h && !explored_[static_cast<size_t>(cy) * g.grid.w + cx];
    };
    Field f = Spread(g, unseen);
    if (!f.Reaches(x, y)) {
      std::fill(explored_.begin(), explored_.end(), 0);
      f = Spread(g, unseen);
    }
    return f;
  }

  // ---- state ------------------------------------------------------------------------

  std::array<Picture, kMemory> ring_;
  long count_ = 0;
  int held_ = 0;
  int held_for_ = kHold;

  // The plan: what to walk toward, and at whom.
  Field plan_;
  long plan_at_ = -1000;
  int aim_ = -1;
  int aimed_ = -1;          // the foe aimed at
  int trying_ = 0;          // frames spent trying to strike it without a blow telling
  long trying_since_ = 0;
  long struck_at_ = 0;      // the last picture in which a blow of hers told on an enemy gauge
  bool impatient_ = false;
  bool stand_ = false;
  const char* mode_ = "";
  std::string why_;

  int map_ = -1;
  std::vector<char> open_;  // the lattice places she can stand on
  std::vector<char> explored_;
  std::map<int, std::pair<double, double>> last_seen_;
  std::map<int, std::deque<long>> fired_;         // pictures in which new shots came out of it
  std::map<int, int> gauge_;                      // the gauge after the last bump, by enemy
  std::map<int, Dir> walked_;                     // the way it last walked, by enemy
  std::set<int> ghosts_;                          // enemies seen inside walls
  struct Stops {
    bool walked = false;   // walking in the picture before
    long stopped_at = -1;  // the picture in which it stopped, while it stands
    bool fired_since = false;
    int stops = 0, fires = 0;  // times it stopped, and times shots followed
  };
  std::map<int, Stops> stops_;
  std::map<int, int> guard_;                      // by look: > 0 blows did nothing, < 0 they hurt it
  std::map<int, std::pair<double, int>> chase_;   // by enemy: how often it faced her, pictures seen
  std::set<int> harmful_;                         // shot pictures that took HP
  std::map<int, int> hurt_by_;                    // and how much, the last time
  std::map<int, int> quiet_;                      // shot pictures lain on without losing HP
  std::map<int, int> regen_;                      // by region (map / 100): 1 HP comes back standing, 0 not
  int stood_ = 0, stood_hp_ = 0;
  bool resting_ = false;
  bool trace_ = std::getenv("HOSHI_PERSON_TRACE") != nullptr;
};

}  // namespace route
