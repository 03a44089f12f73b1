// Tile strips: 40 tiles of 8x8 in one row per region. The meaning of each
// tile number is the same in every strip (docs/tiles.md); a region only
// chooses the materials and colours.
#include <cmath>
#include <functional>

#include "tools/art/art.h"

namespace art {

namespace {

// Selects the pattern DrawGround uses for ground-based tiles.
enum class Floor { Grass, Planks, Cave, Flag };
// Selects the pattern DrawWallFace uses for tiles 21, 36 and 39.
enum class Wall { Cliff, Stone, Logs, Rock, Brick, Plaster };

// One colour set plus switches per region; each tile case reads only the fields it needs. indoor
// swaps outdoor tiles (flowers, sand, door, tree, window) for furnishings.
struct Region {
  Floor floor = Floor::Grass;
  Wall wall = Wall::Cliff;
  Rgba ground, ground2, path, sand, flower1, flower2;
  Rgba wallc, walltop, leaf, trunk, water, rock, house, roof, fence, metal, gate, carpet, glow;
  Rgba hazard;         // colour of tile 5 in the towers
  bool spikes = false; // tile 5 hurts: draw spikes; otherwise glowing cracks when hazard.a
  bool indoor = false;
  bool lava = false;   // tile 24 is lava
  bool pit = false;    // tile 24 is a pit
};

// Each tile owns its Rng, so its random detail depends only on the seed given, not on which tiles
// were drawn before it.
struct Tile {
  Canvas c{8, 8};
  Rng rng;
  explicit Tile(uint32_t seed) : rng(seed) {}
  // Positions may repeat, so fewer than count distinct pixels can change.
  void Speckle(Rgba col, int count) {
    for (int i = 0; i < count; ++i) c.Set(rng.Int(8), rng.Int(8), col);
  }
};

// variant 0 is the plain floor and variant 1 adds detail. Grass and Cave draw random speckles from
// the tile's Rng. Planks use the variant to move their seams, and Flag draws darker right and
// bottom edges so neighbouring tiles form a grout grid.
void DrawGround(Tile& t, const Region& r, Rgba base, int variant) {
  Canvas& c = t.c;
  switch (r.floor) {
    case Floor::Grass:
      c.Fill(base);
      t.Speckle(Shade(base, 0.86), 6);
      t.Speckle(Shade(base, 1.12), 3);
      if (variant == 1) {  // tufts
        for (int k = 0; k < 3; ++k) {
          int x = 1 + t.rng.Int(6), y = 2 + t.rng.Int(5);
          c.Set(x, y, Shade(base, 0.7));
          c.Set(x + 1, y - 1, Shade(base, 0.7));
          c.Set(x + 2, y, Shade(base, 0.7));
        }
      }
      break;
    case Floor::Planks:
      c.Fill(base);
      // Two boards four pixels tall, with dark joints on rows 3 and 7.
      for (int y = 0; y < 8; y += 4) c.Rect(0, y + 3, 8, 1, Shade(base, 0.8));
      c.Rect(variant ? 2 : 5, 0, 1, 3, Shade(base, 0.86));
      c.Rect(variant ? 6 : 1, 4, 1, 3, Shade(base, 0.86));
      c.Set(variant ? 4 : 3, 1, Shade(base, 0.93));
      c.Set(variant ? 1 : 6, 5, Shade(base, 0.93));
      break;
    case Floor::Cave:
      c.Fill(base);
      t.Speckle(Shade(base, 0.82), 7);
      t.Speckle(Shade(base, 1.15), 3);
      if (variant == 1) { c.Line(1, 5, 4, 3, Shade(base, 0.7)); }
      break;
    case Floor::Flag:
      c.Fill(base);
      c.Rect(0, 7, 8, 1, Shade(base, 0.75));
      c.Rect(7, 0, 1, 8, Shade(base, 0.75));
      c.Rect(0, 3, 7, 1, Shade(base, 0.82));
      c.Rect(3, 0, 1, 3, Shade(base, 0.82));
      c.Rect(0, 0, 7, 1, Shade(base, 1.1));
      if (variant == 1) t.Speckle(Shade(base, 0.9), 3);
      break;
  }
}

// Shared by the plain wall, window and torch tiles, so those overlays sit on the region's own wall
// pattern. Stone, Rock and Plaster take random chips from the caller's Rng.
void DrawWallFace(Canvas& c, const Region& r, Rng& rng) {
  Rgba w = r.wallc;
  c.Fill(w);
  switch (r.wall) {
    case Wall::Cliff:
      // Rock faces: two staggered slabs, lit on top, shaded below.
      c.Rect(0, 0, 8, 4, Shade(w, 1.05));
      c.Rect(0, 4, 8, 4, Shade(w, 0.92));
      c.Rect(0, 0, 8, 1, Shade(w, 1.25));
      c.Rect(0, 4, 8, 1, Shade(w, 1.15));
      c.Rect(0, 3, 8, 1, Shade(w, 0.7));
      c.Rect(0, 7, 8, 1, Shade(w, 0.62));
      c.Rect(5, 0, 1, 3, Shade(w, 0.72));
      c.Rect(1, 4, 1, 3, Shade(w, 0.72));
      c.Set(2, 1, Shade(w, 0.88)); c.Set(6, 5, Shade(w, 0.8));
      break;
    case Wall::Stone:
    case Wall::Brick:
      for (int y = 0; y < 8; y += 4) {
        c.Rect(0, y + 3, 8, 1, Shade(w, 0.65));
        // Row y=0 gets its joint at x=4 and y=4 at x=0, staggering the vertical joints between
        // courses.
        int off = (y / 4) % 2 ? 0 : 4;
        c.Rect(off, y, 1, 3, Shade(w, 0.65));
        c.Rect(0, y, 8, 1, Shade(w, 1.12));
      }
      // Brick shares the Stone layout; only Stone adds a random chip.
      if (r.wall == Wall::Stone) { c.Set(rng.Int(8), 1 + rng.Int(2), Shade(w, 0.85)); }
      break;
    case Wall::Logs:
      for (int y = 0; y < 8; y += 4) {
        c.Rect(0, y, 8, 1, Shade(w, 1.15));
        c.Rect(0, y + 3, 8, 1, Shade(w, 0.6));
      }
      c.Set(2, 1, Shade(w, 0.8));
      c.Set(5, 6, Shade(w, 0.8));
      break;
    case Wall::Rock:
      // Lumps of rock: each tile one boulder face with a lit upper edge.
      c.Fill(Shade(w, 0.7));
      c.Ellipse(3, 3, 3.6, 3.2, w);
      c.Ellipse(6.5, 6, 3, 2.6, Shade(w, 0.92));
      c.Ellipse(2.4, 2.2, 1.6, 1, Shade(w, 1.25));
      c.Set(6, 4, Shade(w, 1.15));
      c.Set(rng.Int(8), rng.Int(8), Shade(w, 0.8));
      break;
    case Wall::Plaster:
      for (int k = 0; k < 4; ++k) c.Set(rng.Int(8), rng.Int(7), Shade(w, 0.93));
      c.Rect(0, 6, 8, 2, Shade(w, 0.72));
      c.Rect(0, 6, 8, 1, Shade(w, 0.85));
      break;
  }
}

Canvas MakeTile(const Region& r, int n, uint32_t seed) {
  // Mixes strip seed and tile number into one seed. For example, seed 2 and tile 5 give
  // 1954+655+7=2616. Each tile in each strip therefore gets its own reproducible stream, and
  // unsigned arithmetic wraps on overflow.
  Tile t(seed * 977 + n * 131 + 7);
  Canvas& c = t.c;
  Rgba ink = Rgb(30, 24, 28);
  switch (n) {
    case 0: DrawGround(t, r, r.ground, 0); break;
    case 1:
      // Grass regions draw the path with their own speckle counts; other floors reuse their floor
      // pattern in the path colour.
      if (r.floor == Floor::Grass) {
        c.Fill(r.path);
        t.Speckle(Shade(r.path, 0.88), 5);
        t.Speckle(Shade(r.path, 1.08), 3);
      } else {
        DrawGround(t, r, r.path, 0);
      }
      break;
    case 2: DrawGround(t, r, r.ground, 1); break;
    case 3:
      DrawGround(t, r, r.ground, 0);
      if (r.indoor) {
        c.Rect(2, 2, 4, 4, r.flower1);
        c.Frame(2, 2, 4, 4, Shade(r.flower1, 0.7));
      } else {
        for (int k = 0; k < 2; ++k) {
          // Two flowers with base centres (1,1) and (5,4), each nudged by the Rng; the second uses
          // flower2.
          int x = 1 + k * 4 + t.rng.Int(2), y = 1 + k * 3 + t.rng.Int(2);
          Rgba f = k ? r.flower2 : r.flower1;
          c.Set(x, y - 1, f); c.Set(x - 1, y, f); c.Set(x + 1, y, f); c.Set(x, y + 1, f);
          c.Set(x, y, Rgb(250, 230, 90));
        }
      }
      break;
    case 4:
      if (r.indoor) {
        c.Fill(r.carpet);
        c.Frame(0, 0, 8, 8, Shade(r.carpet, 0.75));
        c.Frame(1, 1, 6, 6, Shade(r.carpet, 1.2));
      } else {
        c.Fill(r.sand);
        t.Speckle(Shade(r.sand, 0.9), 6);
        t.Speckle(Shade(r.sand, 1.08), 3);
      }
      break;
    case 5:
      // Only the two tower regions assign hazard in MakeTiles. A hazard with zero alpha falls
      // through to the plain dark ground of the else branch.
      if (r.hazard.a) {
        DrawGround(t, r, r.ground, 0);
        if (r.spikes) {
          c.Fill(Shade(r.hazard, 0.45));
          for (int y = 0; y < 8; y += 4)
            for (int x = (y / 4) * 2; x < 8; x += 4) {
              c.Set(x + 1, y, Shade(r.hazard, 1.5));
              c.Rect(x, y + 1, 3, 1, r.hazard);
              c.Rect(x, y + 2, 3, 1, Shade(r.hazard, 0.8));
              c.Set(x + 1, y + 1, Shade(r.hazard, 1.3));
            }
        } else {
          // Cracks are drawn as lines in the hazard colour over darkened ground, meeting at (3,4),
          // which gets the brightest pixel.
          c.Fill(Shade(r.ground, 0.55));
          Rgba g = r.hazard;
          c.Line(0, 2, 3, 4, g); c.Line(3, 4, 7, 3, g); c.Line(3, 4, 4, 7, g);
          c.Line(5, 0, 6, 2, g);
          c.Set(3, 4, Shade(g, 1.6));
          c.Set(1, 7, Shade(g, 0.8));
        }
      } else {
        // Without a hazard, tile 5 is slightly darker ground with tufts or planks, plus ground2
        // specks outdoors.
        DrawGround(t, r, Shade(r.ground, 0.95), 1);
        if (!r.indoor) {
          c.Set(2, 2, Shade(r.ground2, 0.9)); c.Set(3, 2, r.ground2);
          c.Set(5, 5, Shade(r.ground2, 0.9)); c.Set(6, 6, r.ground2);
        }
      }
      break;
    case 6: {  // bridge planks
      Rgba w = r.fence;
      c.Fill(w);
      for (int x = 0; x < 8; x += 2) c.Rect(x, 0, 1, 8, Shade(w, 0.75));
      c.Rect(0, 0, 8, 1, Shade(w, 0.6));
      c.Rect(0, 7, 8, 1, Shade(w, 0.6));
      break;
    }
    case 7: {  // steps
      // Steps use the fence wood indoors and rock outdoors.
      Rgba s = r.indoor ? Shade(r.fence, 1.0) : Shade(r.rock, 1.05);
      for (int y = 0; y < 8; y += 2) {
        // Four steps two rows tall that darken downward: the lit row goes from 1.15 at y=0 to 0.85
        // at y=6.
        c.Rect(0, y, 8, 1, Shade(s, 1.15 - y * 0.05));
        c.Rect(0, y + 1, 8, 1, Shade(s, 0.7 - y * 0.03));
      }
      break;
    }
    case 8:
      // Tile 8 is a mat indoors and a door outdoors, so one tile number means "entrance" in both
      // kinds of region.
      if (r.indoor) {  // threshold mat
        DrawGround(t, r, r.path, 0);
        c.Rect(1, 2, 6, 4, Shade(r.carpet, 0.9));
        c.Frame(1, 2, 6, 4, Shade(r.carpet, 0.6));
      } else {  // a plank door in a house front; two side by side make a double door
        Rgba wood = Shade(r.trunk, 1.15);
        c.Fill(Shade(r.trunk, 0.5));
        c.Rect(1, 1, 6, 7, wood);
        c.Rect(1, 1, 6, 1, Shade(wood, 1.25));
        c.Rect(3, 2, 1, 6, Shade(wood, 0.78));
        c.Rect(5, 2, 1, 6, Shade(wood, 0.78));
        c.Set(5, 4, r.metal);
        c.Set(2, 4, r.metal);
      }
      break;
    case 9: DrawGround(t, r, Shade(r.ground, 0.72), 0); break;
    case 10: {  // cobbles
      Rgba s = Mix(r.path, r.rock, 0.5);
      c.Fill(Shade(s, 0.7));
      c.Ellipse(2, 2, 2, 1.6, s); c.Ellipse(6, 2, 1.8, 1.6, Shade(s, 1.06));
      c.Ellipse(1, 6, 1.4, 1.6, Shade(s, 1.04)); c.Ellipse(5, 6, 2.2, 1.6, s);
      c.Set(1, 1, Shade(s, 1.25)); c.Set(5, 5, Shade(s, 1.25));
      break;
    }
    case 11:  // tall grass / moss
      DrawGround(t, r, r.ground, 0);
      for (int x = 0; x < 8; x += 2) {
        // Blade height comes from the strip seed, not the Rng. With seed 2, x=0,2,4,6 give heights
        // 5,4,3,5.
        int h = 3 + (x * 7 + seed) % 3;
        c.Line(x, 7, x + 1, 7 - h, Shade(r.ground, 0.7));
        c.Set(x + 1, 7 - h, Shade(r.ground, 1.25));
      }
      break;
    case 12: {  // checkered tiles
      Rgba a = Shade(r.path, 1.1), b = Shade(r.path, 0.88);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) c.Set(x, y, ((x / 4) + (y / 4)) % 2 ? a : b);
      break;
    }
    case 13:  // carpet
      c.Fill(Rgb(176, 40, 50));
      c.Rect(0, 0, 1, 8, Rgb(230, 190, 80));
      c.Rect(7, 0, 1, 8, Rgb(230, 190, 80));
      c.Rect(1, 0, 1, 8, Rgb(130, 26, 36));
      c.Rect(6, 0, 1, 8, Rgb(130, 26, 36));
      break;
    case 14:  // shallow water
      c.Fill(Mix(r.water, Rgb(255, 255, 255), 0.3));
      c.Line(1, 2, 3, 2, Shade(r.water, 1.6));
      c.Line(4, 5, 6, 5, Shade(r.water, 1.6));
      break;
    case 15:  // pebbles
      DrawGround(t, r, r.floor == Floor::Grass ? r.sand : r.ground, 0);
      for (int k = 0; k < 4; ++k) {
        int x = t.rng.Int(7), y = t.rng.Int(7);
        c.Rect(x, y, 2, 1, Shade(r.rock, 1.1));
        c.Set(x, y + 1, Shade(r.rock, 0.7));
      }
      break;
    case 16:  // magic pattern
      DrawGround(t, r, Shade(r.ground, 0.8), 0);
      c.Frame(1, 1, 6, 6, r.glow);
      c.Set(3, 3, Shade(r.glow, 1.4)); c.Set(4, 4, Shade(r.glow, 1.4));
      c.Set(3, 4, r.glow); c.Set(4, 3, r.glow);
      break;
    case 17: case 18: case 19: case 20: {  // closed 2x2 gate
      // 17 top-left, 18 top-right, 19 bottom-left, 20 bottom-right.
      bool right = n == 18 || n == 20, bottom = n >= 19;
      Rgba wd = r.gate, m = r.metal;
      c.Fill(wd);
      for (int x = right ? 1 : 0; x < 8; x += 3) c.Rect(x, 0, 1, 8, Shade(wd, 0.72));
      c.Rect(0, bottom ? 4 : 3, 8, 1, m);
      if (!bottom) { c.Rect(0, 0, 8, 1, Shade(m, 0.8)); }
      else c.Rect(0, 7, 8, 1, Shade(wd, 0.5));
      // Each half darkens the edge where the two halves meet and puts a metal band on its outer
      // edge.
      if (right) c.Rect(0, 0, 1, 8, Shade(wd, 0.45)); else c.Rect(7, 0, 1, 8, Shade(wd, 0.45));
      if (!right) c.Rect(0, 0, 1, 8, Shade(m, 0.7)); else c.Rect(7, 0, 1, 8, Shade(m, 0.7));
      // Handles sit on the bottom halves next to the centre seam.
      if (bottom) c.Rect(right ? 1 : 5, 1, 2, 2, Rgb(230, 200, 90));
      break;
    }
    case 21: DrawWallFace(c, r, t.rng); break;
    case 22: {  // wall top
      Rgba w = r.walltop;
      c.Fill(w);
      t.Speckle(Shade(w, 0.9), 4);
      t.Speckle(Shade(w, 1.1), 2);
      c.Rect(0, 7, 8, 1, Shade(w, 0.7));
      break;
    }
    case 23: {  // tree / bush / wardrobe / statue / spire
      // Indoor regions get a wardrobe, Cave and Flag floors a pointed spire, and the rest a tree.
      if (r.indoor) {
        c.Fill(Shade(r.fence, 0.8));
        c.Frame(0, 0, 8, 8, Shade(r.fence, 0.55));
        c.Rect(4, 1, 1, 6, Shade(r.fence, 0.55));
        c.Set(3, 4, Rgb(230, 200, 90)); c.Set(5, 4, Rgb(230, 200, 90));
      } else if (r.floor == Floor::Cave || r.floor == Floor::Flag) {
        DrawGround(t, r, r.ground, 0);
        c.Polygon({4, 0, 7.5, 8, 0.5, 8}, r.leaf);
        c.Polygon({4, 0, 4, 8, 0.5, 8}, Shade(r.leaf, 1.2));
        c.Line(4, 1, 4, 7, Shade(r.leaf, 1.35));
      } else {
        // A round crown that fills the cell: rows of trees join into a wood.
        DrawGround(t, r, Shade(r.ground, 0.7), 0);
        c.Rect(3, 6, 2, 2, r.trunk);
        c.Disc(4, 3.8, 4.3, Shade(r.leaf, 0.72));
        c.Disc(3.7, 3.3, 3.4, r.leaf);
        c.Disc(3, 2.4, 1.6, Shade(r.leaf, 1.22));
        c.Set(2, 1, Shade(r.leaf, 1.4));
        c.Set(6, 5, Shade(r.leaf, 0.6)); c.Set(5, 6, Shade(r.leaf, 0.6));
      }
      break;
    }
    case 24: {  // deep water / lava / pit
      // pit is tested before lava, so a region setting both shows a pit.
      if (r.pit) {
        c.Fill(Rgb(8, 6, 14));
        c.Rect(0, 0, 8, 2, Rgb(30, 24, 44));
        c.Set(2, 5, Rgb(40, 30, 60));
      } else {
        Rgba w = r.lava ? Rgb(220, 70, 20) : r.water;
        c.Fill(w);
        Rgba hi = r.lava ? Rgb(255, 200, 60) : Shade(w, 1.45);
        c.Line(0, 2, 2, 1, hi); c.Line(2, 1, 3, 2, hi);
        c.Line(4, 6, 6, 5, hi); c.Line(6, 5, 7, 6, hi);
        c.Set(5, 2, Shade(w, 0.85)); c.Set(1, 5, Shade(w, 0.85));
      }
      break;
    }
    case 25: {  // boulder
      DrawGround(t, r, r.floor == Floor::Planks ? r.ground : r.ground, 0);
      c.Ellipse(4, 4.5, 4, 3.6, Shade(r.rock, 0.8));
      c.Ellipse(3.6, 3.8, 3.2, 2.8, r.rock);
      c.Ellipse(3, 3, 1.4, 1.1, Shade(r.rock, 1.25));
      break;
    }
    case 26: {  // house wall
      Rgba h = r.house;
      c.Fill(h);
      // Log-walled and indoor regions get vertical boards; others get a frame in the fence colour.
      if (r.wall == Wall::Logs || r.indoor) {
        for (int x = 0; x < 8; x += 4) c.Rect(x, 0, 1, 8, Shade(h, 0.72));
      } else {
        c.Rect(0, 0, 1, 8, Shade(r.fence, 0.8));
        c.Rect(0, 3, 8, 1, Shade(r.fence, 0.8));
      }
      c.Rect(0, 7, 8, 1, Shade(h, 0.65));
      break;
    }
    case 27: {  // roof tiles
      Rgba rf = r.roof;
      c.Fill(rf);
      for (int y = 0; y < 8; y += 3) {
        c.Rect(0, y + 2, 8, 1, Shade(rf, 0.7));
        // Course offsets alternate 0 and 2, so the tile dots on rows 1 and 4 sit at x=0,4 and
        // x=2,6.
        for (int x = (y / 3) % 2 * 2; x < 8; x += 4) c.Set(x, y + 1, Shade(rf, 0.8));
        c.Rect(0, y, 8, 1, Shade(rf, 1.15));
      }
      break;
    }
    case 28: {  // fence
      DrawGround(t, r, r.ground, 0);
      Rgba f = r.fence;
      c.Rect(0, 2, 8, 1, f); c.Rect(0, 5, 8, 1, f);
      c.Rect(1, 0, 2, 8, Shade(f, 1.12)); c.Rect(5, 0, 2, 8, Shade(f, 1.12));
      c.Rect(2, 0, 1, 8, Shade(f, 0.75)); c.Rect(6, 0, 1, 8, Shade(f, 0.75));
      c.Rect(0, 7, 8, 1, Shade(r.ground, 0.7));
      break;
    }
    case 29: {  // solid block
      Rgba b = r.metal;
      c.Fill(Shade(b, 0.85));
      c.Rect(0, 0, 8, 1, Shade(b, 1.3)); c.Rect(0, 0, 1, 8, Shade(b, 1.2));
      c.Rect(0, 7, 8, 1, Shade(b, 0.5)); c.Rect(7, 0, 1, 8, Shade(b, 0.5));
      c.Rect(2, 2, 4, 4, Shade(b, 0.7));
      c.Rect(3, 3, 2, 2, Shade(b, 1.1));
      break;
    }
    case 30: case 31: case 32: case 33: case 34: case 35: {  // barred gate
      // 30/31 top, 32/33 middle, 34/35 bottom; odd numbers are the right half. For example, 33 is
      // the right middle.
      bool right = n % 2 == 1;
      int row = (n - 30) / 2;  // 0 top, 1 middle, 2 bottom
      c.Fill(Rgb(20, 16, 24));
      Rgba m = r.metal;
      // Bars fall at x=1,4,7 on the right half and x=2,5 on the left.
      for (int x = right ? 1 : 2; x < 8; x += 3) { c.Rect(x, 0, 1, 8, m); c.Set(x, 0, Shade(m, 1.3)); }
      if (row == 0) { c.Rect(0, 0, 8, 2, Shade(m, 0.9)); c.Rect(0, 0, 8, 1, Shade(m, 1.25)); }
      if (row == 1) { c.Rect(0, 0, 8, 1, Shade(m, 0.9)); }
      if (row == 2) { c.Rect(0, 6, 8, 2, Shade(m, 0.8)); }
      if (right) c.Rect(7, 0, 1, 8, Shade(m, 0.7)); else c.Rect(0, 0, 1, 8, Shade(m, 0.7));
      break;
    }
    case 36: {  // wall with a window / shelf
      DrawWallFace(c, r, t.rng);
      if (r.indoor) {
        c.Rect(0, 1, 8, 6, Shade(r.fence, 0.7));
        c.Rect(0, 3, 8, 1, Shade(r.fence, 1.1));
        c.Rect(1, 1, 1, 2, Rgb(200, 60, 60)); c.Rect(3, 1, 1, 2, Rgb(60, 110, 200));
        c.Rect(5, 4, 1, 3, Rgb(220, 190, 80)); c.Rect(2, 4, 1, 3, Rgb(80, 160, 90));
      } else {
        c.Rect(1, 1, 6, 5, Shade(r.fence, 0.7));
        c.Rect(2, 2, 4, 3, Rgb(150, 200, 240));
        c.Rect(2, 2, 2, 1, Rgb(220, 240, 255));
        c.Rect(4, 2, 1, 3, Shade(r.fence, 0.7));
      }
      break;
    }
    case 37: {  // pillar
      Rgba p = Mix(r.walltop, Rgb(220, 220, 220), 0.3);
      c.Fill(Shade(r.ground, 0.7));
      c.Rect(1, 0, 6, 8, p);
      c.Rect(1, 0, 1, 8, Shade(p, 1.2));
      c.Rect(5, 0, 2, 8, Shade(p, 0.75));
      c.Rect(0, 0, 8, 1, Shade(p, 0.9));
      c.Rect(0, 7, 8, 1, Shade(p, 0.6));
      break;
    }
    case 38: c.Fill(Rgb(10, 8, 14)); break;
    case 39: {  // wall with a torch / lamp
      DrawWallFace(c, r, t.rng);
      c.Rect(3, 4, 2, 3, Rgb(90, 60, 40));
      c.Rect(3, 2, 2, 2, Rgb(255, 170, 40));
      c.Set(3, 1, Rgb(255, 230, 120)); c.Set(4, 2, Rgb(255, 240, 180));
      break;
    }
    default: break;
  }
  (void)ink;
  // Nothing in a strip is pure black: the strips are drawn opaque anyway,
  // but keep them clear of the colour key for safety.
  for (auto& p : c.px) {
    // Every pixel is forced opaque, whatever alpha the drawing calls left.
    p.a = 255;
    if (p.r == 0 && p.g == 0 && p.b == 0) p = Rgb(1, 1, 1);
  }
  return c;
}

Canvas Strip(const Region& r, uint32_t seed) {
  // 40 tiles of 8 pixels give 320 pixels; tile n starts at x=n*8, so tile 21 starts at 168.
  Canvas s(320, 8);
  for (int n = 0; n < 40; ++n) s.Draw(MakeTile(r, n, seed), n * 8, 0);
  return s;
}

// Colour grading for the regions that reuse another's materials.
Canvas Grade(const Canvas& in, const std::function<Rgba(Rgba)>& f) {
  // Works on a copy, so one base strip can be graded several ways.
  Canvas out = in;
  for (auto& p : out.px) {
    p = f(p);
    // Grading can drive a pixel to zero, so the same black remap as MakeTile is repeated.
    if (p.r == 0 && p.g == 0 && p.b == 0) p = Rgb(1, 1, 1);
  }
  return out;
}

Rgba Sepia(Rgba p) {
  // Luminance from 0.3/0.59/0.11 weights. For example, grey 100 gives l=100 and a target of
  // (128,104,72), and the result moves 78% of the way to it.
  double l = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
  Rgba s = Rgb((int)(l * 1.08 + 20), (int)(l * 0.92 + 12), (int)(l * 0.72));
  return Mix(p, s, 0.78);
}
// Dusk scales the channels unevenly, then moves 22% toward a fixed tint; Night scales harder and
// moves 25% toward its tint.
Rgba Dusk(Rgba p) { return Mix(Rgb(p.r * 0.9, p.g * 0.7, p.b * 0.75), Rgb(190, 90, 110), 0.22); }
Rgba Night(Rgba p) { return Mix(Rgb(p.r * 0.45, p.g * 0.5, p.b * 0.75), Rgb(30, 40, 90), 0.25); }

Region Fields() {
  // Baseline outdoor region that most others copy and then override.
  Region r;
  r.floor = Floor::Grass; r.wall = Wall::Cliff;
  r.ground = Rgb(92, 168, 72); r.ground2 = Rgb(150, 110, 60); r.path = Rgb(206, 176, 120); r.sand = Rgb(222, 204, 150);
  r.flower1 = Rgb(240, 90, 110); r.flower2 = Rgb(250, 250, 250);
  r.wallc = Rgb(150, 108, 70); r.walltop = Rgb(80, 150, 64); r.leaf = Rgb(48, 128, 56); r.trunk = Rgb(110, 70, 40);
  r.water = Rgb(56, 120, 210); r.rock = Rgb(150, 144, 136); r.house = Rgb(210, 180, 130); r.roof = Rgb(190, 70, 50);
  r.fence = Rgb(170, 118, 70); r.metal = Rgb(120, 124, 136); r.gate = Rgb(140, 92, 52); r.carpet = Rgb(180, 60, 60);
  r.glow = Rgb(150, 120, 240);
  return r;
}

}  // namespace

void MakeTiles(Context& ctx) {
  Region fields = Fields();

  // Regions are built by copying a base and overriding fields, so anything not set is inherited;
  // for example, tower1 keeps gate's Flag floor.
  Region town = fields;
  town.wall = Wall::Stone;
  town.ground = Rgb(104, 180, 80); town.path = Rgb(222, 196, 140);
  town.wallc = Rgb(168, 160, 150); town.walltop = Rgb(196, 188, 176);
  town.leaf = Rgb(60, 146, 70); town.roof = Rgb(214, 96, 70); town.house = Rgb(236, 214, 170);
  town.flower1 = Rgb(250, 150, 190); town.flower2 = Rgb(255, 220, 90);

  Region cave = fields;
  cave.floor = Floor::Cave; cave.wall = Wall::Rock;
  cave.ground = Rgb(120, 100, 84); cave.ground2 = Rgb(90, 76, 64); cave.path = Rgb(146, 126, 104); cave.sand = Rgb(150, 130, 100);
  cave.wallc = Rgb(86, 70, 62); cave.walltop = Rgb(62, 50, 46); cave.leaf = Rgb(130, 110, 96);
  cave.water = Rgb(40, 80, 150); cave.rock = Rgb(130, 116, 104); cave.metal = Rgb(110, 110, 120);
  cave.flower1 = Rgb(120, 220, 200); cave.flower2 = Rgb(200, 160, 240); cave.carpet = Rgb(110, 90, 70);
  cave.house = Rgb(100, 84, 72); cave.roof = Rgb(80, 66, 58); cave.fence = Rgb(130, 96, 60);

  Region house = fields;
  house.floor = Floor::Planks; house.wall = Wall::Logs; house.indoor = true;
  house.ground = Rgb(196, 148, 96); house.path = Rgb(214, 170, 116); house.wallc = Rgb(150, 96, 56);
  house.walltop = Rgb(110, 70, 42); house.house = Rgb(232, 210, 170); house.fence = Rgb(160, 104, 60);
  house.flower1 = Rgb(120, 170, 220); house.carpet = Rgb(190, 70, 70); house.water = Rgb(80, 140, 210);
  house.roof = Rgb(120, 74, 44); house.rock = Rgb(150, 140, 130);

  Region village = fields;
  village.wall = Wall::Stone;
  village.ground = Rgb(110, 156, 76); village.path = Rgb(180, 168, 150); village.sand = Rgb(200, 190, 160);
  village.wallc = Rgb(140, 136, 130); village.walltop = Rgb(170, 166, 158); village.leaf = Rgb(40, 110, 70);
  village.roof = Rgb(90, 100, 130); village.house = Rgb(200, 190, 170); village.flower1 = Rgb(250, 220, 90);

  Region vhouse = house;
  vhouse.floor = Floor::Flag; vhouse.wall = Wall::Plaster;
  vhouse.ground = Rgb(168, 160, 150); vhouse.path = Rgb(180, 120, 90); vhouse.wallc = Rgb(226, 216, 196);
  vhouse.walltop = Rgb(120, 100, 86); vhouse.house = Rgb(226, 216, 196); vhouse.carpet = Rgb(70, 100, 160);

  Region temple = fields;
  temple.floor = Floor::Flag; temple.wall = Wall::Stone;
  temple.ground = Rgb(206, 204, 214); temple.path = Rgb(230, 226, 236); temple.sand = Rgb(220, 214, 200);
  temple.wallc = Rgb(150, 150, 170); temple.walltop = Rgb(120, 120, 140); temple.leaf = Rgb(190, 190, 204);
  temple.water = Rgb(80, 160, 220); temple.metal = Rgb(170, 150, 90); temple.carpet = Rgb(140, 40, 60);
  temple.rock = Rgb(170, 170, 184); temple.glow = Rgb(240, 210, 110); temple.house = Rgb(190, 190, 206);
  temple.roof = Rgb(110, 110, 130); temple.fence = Rgb(170, 160, 140);

  Region gate = fields;
  gate.floor = Floor::Flag; gate.wall = Wall::Brick;
  gate.ground = Rgb(150, 146, 136); gate.path = Rgb(176, 168, 150); gate.wallc = Rgb(120, 112, 104);
  gate.walltop = Rgb(96, 90, 84); gate.leaf = Rgb(130, 124, 116); gate.water = Rgb(50, 90, 140);
  gate.metal = Rgb(90, 94, 104);

  Region approach = fields;
  approach.ground = Rgb(110, 110, 80); approach.path = Rgb(130, 118, 110); approach.sand = Rgb(140, 130, 120);
  approach.wallc = Rgb(80, 66, 80); approach.walltop = Rgb(96, 96, 72); approach.leaf = Rgb(90, 76, 70);
  approach.water = Rgb(60, 80, 90); approach.flower1 = Rgb(150, 80, 160); approach.flower2 = Rgb(180, 180, 170);

  // tower1 has spike hazards and a pit on tile 24; tower2 has glowing cracks, since spikes is
  // false.
  Region tower1 = gate;
  tower1.wall = Wall::Brick;
  tower1.ground = Rgb(84, 74, 100); tower1.path = Rgb(104, 94, 122); tower1.wallc = Rgb(100, 70, 120);
  tower1.walltop = Rgb(60, 44, 74); tower1.leaf = Rgb(120, 100, 140); tower1.metal = Rgb(140, 120, 160);
  tower1.hazard = Rgb(200, 190, 210); tower1.spikes = true; tower1.pit = true; tower1.glow = Rgb(200, 80, 220);
  tower1.carpet = Rgb(120, 30, 60); tower1.sand = Rgb(110, 100, 120);

  Region tower2 = gate;
  tower2.ground = Rgb(196, 200, 214); tower2.path = Rgb(220, 224, 236); tower2.wallc = Rgb(214, 214, 226);
  tower2.walltop = Rgb(150, 156, 180); tower2.leaf = Rgb(150, 210, 240); tower2.metal = Rgb(170, 176, 200);
  tower2.hazard = Rgb(255, 120, 40); tower2.spikes = false; tower2.pit = true; tower2.glow = Rgb(120, 200, 255);
  tower2.carpet = Rgb(60, 80, 160); tower2.sand = Rgb(210, 210, 220);

  // Copies cave, so it keeps the Cave floor and Rock walls; lava turns tile 24 into lava.
  Region trial = cave;
  trial.ground = Rgb(110, 70, 60); trial.path = Rgb(140, 96, 80); trial.wallc = Rgb(120, 52, 40);
  trial.walltop = Rgb(80, 34, 30); trial.leaf = Rgb(150, 80, 60); trial.lava = true; trial.glow = Rgb(255, 150, 60);
  trial.metal = Rgb(120, 100, 96); trial.sand = Rgb(130, 90, 70);

  // These four strips are kept in variables because graded outputs reuse them.
  Canvas s0 = Strip(town, 0), s2 = Strip(fields, 2), s4 = Strip(house, 4), s5 = Strip(village, 5);
  ctx.Save("map/0.png", s0, false);
  ctx.Save("map/1.png", s2, false);
  // Outputs 1 and 2 are the same fields strip.
  ctx.Save("map/2.png", s2, false);
  ctx.Save("map/3.png", Strip(cave, 3), false);
  ctx.Save("map/4.png", s4, false);
  ctx.Save("map/5.png", s5, false);
  ctx.Save("map/6.png", Strip(vhouse, 6), false);
  ctx.Save("map/7.png", Strip(temple, 7), false);
  ctx.Save("map/8.png", Strip(gate, 8), false);
  // Output 9 is the village strip in dusk colours, not a new strip.
  ctx.Save("map/9.png", Grade(s5, Dusk), false);
  ctx.Save("map/10.png", Strip(approach, 10), false);
  ctx.Save("map/11.png", Strip(tower1, 11), false);
  ctx.Save("map/12.png", Strip(tower2, 12), false);
  ctx.Save("map/13.png", Strip(trial, 13), false);
  // Outputs 14 to 16 are sepia versions of the fields, house and town strips; 17 and 18 are dusk
  // and night fields.
  ctx.Save("map/14.png", Grade(s2, Sepia), false);
  ctx.Save("map/15.png", Grade(s4, Sepia), false);
  ctx.Save("map/16.png", Grade(s0, Sepia), false);
  ctx.Save("map/17.png", Grade(s2, Dusk), false);
  ctx.Save("map/18.png", Grade(s2, Night), false);
}

}  // namespace art
