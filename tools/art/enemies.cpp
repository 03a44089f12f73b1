// Enemy sheets and enemy shot pictures.
#include <cmath>
#include <cstdio>
#include <functional>

#include "tools/art/art.h"

namespace art {

namespace {

// Outline colour of most bosses and the mine, and the default of palette role 'o'.
const Rgba kOutline = Rgb(30, 20, 30);

// Given roles are kept and each missing role gets a default. Several defaults are derived from 'B'
// after the given roles are in, so overriding 'B' recolours its shades: slime's B (88, 192, 72)
// gets 'b' = Shade by 0.75 = (66, 144, 54). Order matters, because 'w' reads 'W' and 'm' reads 'M'
// only after those have their own defaults.
Palette Pal(std::initializer_list<std::pair<char, const char*>> roles) {
  Palette p;
  for (auto& r : roles) p[r.first] = Hex(r.second);
  auto def = [&](char k, Rgba v) { if (!p.count(k)) p[k] = v; };
  def('B', Rgb(120, 120, 120));
  def('o', kOutline);
  def('E', Rgb(24, 16, 24));
  def('e', Rgb(255, 255, 255));
  def('b', Shade(p['B'], 0.75));
  def('L', Shade(p['B'], 1.3));
  def('M', Rgb(130, 30, 50));
  def('W', Shade(p['B'], 1.15));
  def('w', Shade(p['W'], 0.75));
  def('X', Rgb(240, 230, 200));
  def('Y', Shade(p['B'], 1.45));
  def('m', Shade(p.count('M') ? p['M'] : Rgb(130, 30, 50), 0.7));
  return p;
}

// Shifts the picture one pixel up, losing its top row and leaving the bottom row clear; used as
// the second step of a walk.
Canvas Hop(const Canvas& c) {
  Canvas out(c.w, c.h);
  out.Draw(c, 0, -1);
  return out;
}

// Always 16 by 16; an unknown grid name yields a blank cell with no message.
Canvas FromGrid(const std::string& name, const Palette& pal) {
  const Grid* g = FindGrid(name);
  Canvas c(16, 16);
  if (g) Paint(c, *g, pal, 0, 0);
  return c;
}

Canvas Mirror(const Canvas& c) {
  Canvas out(c.w, c.h);
  out.Draw(c, 0, 0, true);
  return out;
}

// Quarter turns clockwise.
Canvas Rotate(const Canvas& c, int quarters) {
  // The count is reduced to 0..3, so -1 turns three times. Each turn maps (x, y) to (h - 1 - y,
  // x): on a 32 by 32 cell the bottom centre (16, 31) moves to (0, 16), so a creature facing down
  // ends up facing left.
  Canvas out = c;
  for (int q = 0; q < ((quarters % 4) + 4) % 4; ++q) {
    Canvas r(out.h, out.w);
    for (int y = 0; y < out.h; ++y)
      for (int x = 0; x < out.w; ++x) r.Set(out.h - 1 - y, x, out.Get(x, y));
    out = r;
  }
  return out;
}

Canvas Scale2(const Canvas& c) {
  Canvas out(c.w * 2, c.h * 2);
  out.DrawScaled(c, 0, 0, 2);
  return out;
}

// Twelve cells from the views of a creature; missing views fall back to the front.
Canvas CreatureSheet(const std::string& family, const Palette& pal) {
  // Cells run in groups of three (rest, step, rest) for back, front, side and mirrored side;
  // missing second steps are made with Hop.
  auto has = [&](const std::string& v) { return FindGrid(family + "." + v) != nullptr; };
  Canvas front = FromGrid(family + ".front", pal);
  Canvas front2 = has("front2") ? FromGrid(family + ".front2", pal) : Hop(front);
  Canvas back = has("back") ? FromGrid(family + ".back", pal) : front;
  Canvas back2 = Hop(back);
  Canvas side = has("side") ? FromGrid(family + ".side", pal) : front;
  Canvas side2 = has("side2") ? FromGrid(family + ".side2", pal) : Hop(side);
  Canvas cells[12] = {back, back2, back, front, front2, front, side, side2, side,
                      Mirror(side), Mirror(side2), Mirror(side)};
  // Without a side view, side holds the front, and the last group uses it unmirrored.
  if (!has("side")) {
    cells[9] = side; cells[10] = side2; cells[11] = side;
  }
  // 192 = 12 cells of 16 pixels.
  Canvas sheet(192, 16);
  for (int i = 0; i < 12; ++i) sheet.Draw(cells[i], i * 16, 0);
  return sheet;
}

// Sheet of 12 cells of size s from a function drawing (direction, step).
Canvas SheetOf(int s, const std::function<Canvas(int, int)>& cell) {
  // Cell (d, k) goes to slot d * 3 + k, so each direction holds its three steps side by side.
  Canvas sheet(12 * s, s);
  for (int d = 0; d < 4; ++d)
    for (int k = 0; k < 3; ++k) sheet.Draw(cell(d, k), (d * 3 + k) * s, 0);
  return sheet;
}

// A creature drawn facing down, turned to face each direction.
Canvas TopDownSheet(int s, const std::function<Canvas(int)>& facing_down) {
  return SheetOf(s, [&](int d, int k) {
    Canvas c = facing_down(k == 1 ? 1 : k == 2 ? 2 : 0);
    // Direction 0 turns half round to face up, and 1 stays facing down. Direction 2 takes one
    // clockwise quarter to face left, and 3 takes three to face right. This matches the back,
    // front, side, mirrored side order of CreatureSheet.
    int q = d == 0 ? 2 : d == 1 ? 0 : d == 2 ? 1 : 3;
    return Rotate(c, q);
  });
}


// ---- bosses ------------------------------------------------------------------

Canvas Beetle(int step) {
  Canvas c(32, 32);
  Rgba shell = Rgb(70, 110, 60), dark = Rgb(36, 60, 34), leg = Rgb(40, 34, 30);
  for (int i = 0; i < 3; ++i) {
    // Neighbouring legs swing opposite ways and swap each step; steps 0 and 2 give identical legs,
    // so the two rest frames match.
    int y = 10 + i * 6, sw = ((i + step) % 2) ? 2 : -1;
    c.Line(9, y, 2, y + sw + 2, leg);
    c.Line(22, y, 29, y + sw + 2, leg);
  }
  c.Ellipse(16, 15, 10, 12, shell);
  c.Ellipse(13, 12, 4, 6, Shade(shell, 1.3));
  c.Line(16, 5, 16, 26, dark);
  // Thorns on the shell.
  for (int i = 0; i < 4; ++i) {
    int y = 8 + i * 5;
    c.Polygon({9.0, y + 0.0, 5.0, y + 2.0, 9.0, y + 3.0}, Rgb(200, 190, 150));
    c.Polygon({23.0, y + 0.0, 27.0, y + 2.0, 23.0, y + 3.0}, Rgb(200, 190, 150));
  }
  // Head and horn, towards the bottom (facing down).
  c.Ellipse(16, 27, 5, 3.5, dark);
  c.Polygon({14.5, 28, 17.5, 28, 16, 32}, Rgb(220, 210, 170));
  c.Set(13, 27, Rgb(255, 80, 60));
  c.Set(19, 27, Rgb(255, 80, 60));
  // The outline comes last so one ring runs round legs, thorns and horn together.
  c.Outline(kOutline);
  return c;
}

Canvas SpiderQueen(int step) {
  Canvas c(32, 32);
  Rgba body = Rgb(70, 40, 80), leg = Rgb(50, 28, 56);
  for (int i = 0; i < 4; ++i) {
    // Each leg is two segments bent at a knee near x = 3 or 28; step parity moves knee and foot by
    // ±2.
    int y = 13 + i * 4, sw = ((i + step) % 2) ? 2 : -2;
    c.Line(11, y, 3, y - 4 + sw, leg); c.Line(3, y - 4 + sw, 1, y + 3 + sw, leg);
    c.Line(20, y, 28, y - 4 + sw, leg); c.Line(28, y - 4 + sw, 30, y + 3 + sw, leg);
  }
  c.Ellipse(16, 10, 8, 8, body);
  c.Ellipse(14, 8, 3, 3, Shade(body, 1.35));
  c.Ellipse(16, 10, 2, 4, Rgb(220, 60, 60));  // hourglass mark
  c.Ellipse(16, 21, 5, 4, Shade(body, 0.9));
  c.Ellipse(16, 26, 4, 3, Shade(body, 0.8));
  for (int k = 0; k < 3; ++k) c.Set(14 + 2 * k, 26, Rgb(255, 60, 60));
  c.Set(15, 28, Rgb(255, 60, 60)); c.Set(17, 28, Rgb(255, 60, 60));
  // Crown.
  c.Polygon({12, 19, 13, 16, 14.5, 18, 16, 15, 17.5, 18, 19, 16, 20, 19}, Rgb(240, 200, 80));
  c.Outline(kOutline);
  return c;
}

Canvas Tortoise(int step) {
  Canvas c(32, 32);
  Rgba skin = Rgb(110, 140, 90), shell = Rgb(120, 90, 50);
  // Step offsets are 0, 2 and -2; diagonally opposite legs move the same way.
  int a = step == 1 ? 2 : step == 2 ? -2 : 0;
  c.Ellipse(7, 9 + a, 3.5, 3, skin); c.Ellipse(25, 9 - a, 3.5, 3, skin);
  c.Ellipse(7, 23 - a, 3.5, 3, skin); c.Ellipse(25, 23 + a, 3.5, 3, skin);
  c.Ellipse(16, 28, 4, 3.5, skin);
  c.Set(14, 29, Rgb(20, 20, 20)); c.Set(18, 29, Rgb(20, 20, 20));
  c.Ellipse(16, 15, 11, 12, shell);
  c.Ellipse(16, 15, 9, 10, Shade(shell, 1.15));
  // Plates.
  c.Polygon({16, 9, 20, 12, 20, 17, 16, 20, 12, 17, 12, 12}, Shade(shell, 0.85));
  c.Polygon({16, 10, 19, 12.5, 19, 16.5, 16, 19, 13, 16.5, 13, 12.5}, Rgb(170, 140, 80));
  // Six seams at 60-degree steps run from radius 5 out to the inner shell ellipse of 9 by 10; for
  // k = 1 the seam runs from (19, 19) to (21, 24).
  for (int k = 0; k < 6; ++k) {
    double t = k * M_PI / 3;
    c.Line(16 + (int)std::lround(5 * std::cos(t)), 15 + (int)std::lround(5 * std::sin(t)),
           16 + (int)std::lround(9 * std::cos(t)), 15 + (int)std::lround(10 * std::sin(t)), Shade(shell, 0.7));
  }
  c.Outline(kOutline);
  return c;
}

Canvas Crab(int k) {
  Canvas c(32, 32);
  Rgba body = Rgb(90, 160, 210), cry = Rgb(180, 240, 255);
  // Odd frames lift both claws by 3 pixels and shift the leg tips. Frames 2 and 3 add the spray,
  // so all four frames differ.
  int raise = k % 2 ? -3 : 0;
  for (int i = 0; i < 3; ++i) {
    c.Line(9, 18 + i * 3, 2, 20 + i * 4 + (k % 2), Shade(body, 0.7));
    c.Line(22, 18 + i * 3, 29, 20 + i * 4 + ((k + 1) % 2), Shade(body, 0.7));
  }
  c.Ellipse(16, 19, 10, 7, body);
  c.Ellipse(13, 17, 4, 2.5, Shade(body, 1.3));
  // Claws.
  c.Ellipse(5, 9 + raise, 4.5, 4, body);
  c.Ellipse(27, 9 + raise, 4.5, 4, body);
  c.Polygon({2, 6.0 + raise, 5, 3.0 + raise, 6, 7.0 + raise}, cry);
  c.Polygon({30, 6.0 + raise, 27, 3.0 + raise, 26, 7.0 + raise}, cry);
  c.Line(8, 13 + raise, 11, 16, body);
  c.Line(24, 13 + raise, 21, 16, body);
  // Crystals on the back.
  c.Polygon({12, 15, 14, 7, 16, 15}, cry);
  c.Polygon({16, 15, 18, 4, 20, 15}, Shade(cry, 1.2));
  c.Polygon({19, 16, 22, 9, 23, 17}, cry);
  c.Set(13, 21, Rgb(20, 20, 30)); c.Set(19, 21, Rgb(20, 20, 30));
  if (k >= 2) c.Ellipse(16, 24, 3, 1.2, Rgb(230, 250, 255));  // spraying
  c.Outline(kOutline);
  return c;
}

Canvas Phantom(int k) {
  Canvas c(32, 32);
  // Polygon sets rather than blends, so robe pixels keep alpha 220 and stay see-through once
  // saved.
  Rgba robe = Rgb(170, 180, 230, 220);
  // The outline runs from the hood point down the right side. It then follows a seven-point hem
  // from x = 26 to about 5.6, whose points alternate between y = 28 and 31 and swap each frame.
  // Finally it goes back up the left side.
  std::vector<double> pts = {16, 2, 24, 8, 26, 20};
  for (int i = 0; i <= 6; ++i) pts.insert(pts.end(), {26.0 - i * 3.4, 28.0 + ((i + k) % 2) * 3});
  pts.insert(pts.end(), {6, 20, 8, 8});
  c.Polygon(pts, robe);
  c.Ellipse(16, 10, 6, 6, Rgb(30, 24, 60, 240));
  c.Set(14, 10, Rgb(255, 230, 100)); c.Set(18, 10, Rgb(255, 230, 100));
  c.Set(14, 11, Rgb(255, 200, 60)); c.Set(18, 11, Rgb(255, 200, 60));
  // Arms reaching out, alternately.
  int ay = k % 2 ? 14 : 17;
  // The left hand ends at ay and the right at 31 - ay, so on odd frames the left rises to 14 while
  // the right drops to 17.
  c.Line(8, 16, 2, ay, robe); c.Line(8, 17, 2, ay + 1, robe);
  c.Line(24, 16, 30, 31 - ay, robe); c.Line(24, 17, 30, 32 - ay, robe);
  c.Outline(Rgb(60, 60, 120, 200));
  return c;
}

Canvas DarkOne(int k) {
  Canvas c(32, 32);
  for (int i = 0; i < 8; ++i) {
    // Spikes sit a quarter of pi apart and each frame turns them by an eighth. Frame 2 therefore
    // matches frame 0, and frame 3 matches frame 1, as does the pupil that shifts by parity.
    double t = i * M_PI / 4 + k * M_PI / 8;
    double x = 16 + 14 * std::cos(t), y = 16 + 14 * std::sin(t);
    c.Polygon({16 + 7 * std::cos(t - 0.35), 16 + 7 * std::sin(t - 0.35), x, y,
               16 + 7 * std::cos(t + 0.35), 16 + 7 * std::sin(t + 0.35)}, Rgb(90, 30, 110));
  }
  c.Disc(16, 16, 9, Rgb(30, 10, 40));
  c.Disc(16, 16, 7, Rgb(60, 20, 80));
  c.Ellipse(16, 16, 5, 3, Rgb(250, 240, 240));
  c.Disc(16 + (k % 2 ? 1 : -1), 16, 2, Rgb(200, 20, 40));
  c.Set(16 + (k % 2 ? 1 : -1), 16, Rgb(20, 0, 0));
  c.Outline(Rgb(200, 80, 220));
  return c;
}

// hat: 0 none (hood), 1 pointed hat, 2 horned crown.
Canvas Sorcerer(const Figure& f, Rgba aura, bool staff, int hat) {
  Canvas c(32, 32);
  for (int r = 15; r >= 11; --r) c.Disc(16, 17, r, Rgb(aura.r, aura.g, aura.b, 30));
  Canvas body(32, 32);
  // The figure cell is doubled to 32 pixels on its own canvas, lowered 2 pixels, then blended in,
  // so hat and staff drawn after it lie on top.
  body.Draw(Scale2(FigureCell(f, 1, 0)), 0, 2);
  c.Draw(body, 0, 0);
  // Hat colours come from the figure's 'C' role.
  Rgba robe = f.pal.at('C');
  if (hat == 1) {
    // The hat tip at y = -1 is clipped at the top edge.
    c.Polygon({5, 9, 27, 9, 22, 6, 14, -1, 12, 6}, Shade(robe, 0.8));
    c.Polygon({14, -1, 18, 6, 12, 6}, Shade(robe, 1.1));
    c.Rect(8, 7, 16, 2, aura);
    c.Line(5, 9, 27, 9, Rgb(30, 20, 30));
  } else if (hat == 2) {
    c.Polygon({6, 8, 4, 0, 10, 6}, Rgb(60, 20, 20));
    c.Polygon({26, 8, 28, 0, 22, 6}, Rgb(60, 20, 20));
    c.Polygon({10, 7, 12, 2, 14, 6, 16, 1, 18, 6, 20, 2, 22, 7}, Rgb(240, 190, 60));
  }
  if (staff) {
    c.Rect(27, 6, 2, 24, Rgb(110, 70, 40));
    c.Disc(28, 5, 3, aura);
    c.Set(27, 4, Rgb(255, 255, 255));
  } else {
    // Fire in both hands.
    for (int s : {3, 28}) {
      // With no staff, a flame rises in each hand at x = 3 and 28.
      c.Polygon({s - 3.0, 26, s + 0.0, 16, s + 3.0, 26}, aura);
      c.Polygon({s - 1.5, 26, s + 0.0, 20, s + 1.5, 26}, Rgb(255, 240, 160));
    }
  }
  return c;
}

// Boss 9: the summoner of the trial cave, facing west down its causeway, its
// staff raised over the summoning glyph at its lower right, where its bats
// come up out of the lava.
Canvas Summoner(const Figure& f, Rgba aura) {
  Canvas c(32, 32);
  // The glyph is centred at (24, 26): a faint halo, a dark pool and a bright core, then six points
  // on a 6.5 by 4.3 ellipse.
  c.Ellipse(24, 26, 7.5, 5, Rgb(aura.r, aura.g, aura.b, 70));
  c.Ellipse(24, 26, 5.5, 3.5, Rgb(20, 30, 20, 200));
  c.Ellipse(24, 26, 3, 1.8, Rgb(aura.r, aura.g, aura.b, 160));
  for (int a = 0; a < 6; ++a) {
    double t = a * M_PI / 3;
    c.Set((int)std::lround(24 + 6.5 * std::cos(t)), (int)std::lround(26 + 4.3 * std::sin(t)), Rgb(230, 255, 230));
  }
  for (int r = 12; r >= 8; --r) c.Disc(12, 12, r, Rgb(aura.r, aura.g, aura.b, 26));
  Canvas body(32, 32);
  // Shifted 4 pixels left so the figure stands beside the glyph.
  body.Draw(Scale2(FigureCell(f, 2, 0)), -4, 0);
  c.Draw(body, 0, 0);
  // The staff in its far hand, slanting down toward the glyph.
  c.Line(20, 6, 25, 22, Rgb(110, 70, 40));
  c.Line(21, 6, 26, 22, Rgb(80, 50, 30));
  c.Disc(20, 5, 3, aura);
  c.Set(19, 4, Rgb(255, 255, 255));
  return c;
}

// ---- shots -------------------------------------------------------------------

Canvas Ball(int size, double r, Rgba core, Rgba rim, double pulse) {
  Canvas c(size, size);
  // Rings are centred on size / 2, and the halo grows by pulse. For Ball(8, 2.6, …, 0.8) the halo
  // has radius 3.4 around (4, 4) and the core 1.61; the highlight at (3.22, 3.22) keeps the 0.8
  // minimum radius.
  double cx = size / 2.0;
  c.Disc(cx, cx, r + pulse, Rgb(rim.r, rim.g, rim.b, 110));
  c.Disc(cx, cx, r, rim);
  c.Disc(cx, cx, r * 0.62, core);
  c.Disc(cx - r * 0.3, cx - r * 0.3, std::max(0.8, r * 0.22), Rgb(255, 255, 255));
  return c;
}

Canvas Cells(const std::vector<Canvas>& cells) {
  // Needs at least one cell; every cell is placed at the first cell's width.
  int w = cells[0].w, h = cells[0].h;
  Canvas s(w * (int)cells.size(), h);
  for (size_t i = 0; i < cells.size(); ++i) s.Draw(cells[i], (int)i * w, 0);
  return s;
}

Canvas Flame(int life) {  // life 1..15
  Canvas c(16, 16);
  // A life outside 1..15 gives an empty cell.
  if (life < 1 || life > 15) return c;
  double t = life / 15.0;
  // Height peaks mid-life and falls back: life 7 gives t ≈ 0.47 and a height near 14, while life
  // 15 gives 4. Past t = 0.6 the outer colour darkens, reaching a mix of 0.8 at life 15.
  double h = 4 + 10 * std::sin(t * M_PI);
  double w = 3 + 4 * std::sin(t * M_PI * 0.9 + 0.2);
  Rgba outer = Mix(Rgb(255, 120, 20), Rgb(120, 40, 40), std::max(0.0, t - 0.6) * 2);
  c.Polygon({8 - w, 15, 8 - w * 0.6, 15 - h * 0.6, 8, 15 - h, 8 + w * 0.6, 15 - h * 0.6, 8 + w, 15}, outer);
  c.Polygon({8 - w * 0.55, 15, 8, 15 - h * 0.7, 8 + w * 0.55, 15}, Rgb(255, 200, 60));
  c.Polygon({8 - w * 0.25, 15, 8, 15 - h * 0.35, 8 + w * 0.25, 15}, Rgb(255, 250, 210));
  return c;
}

void MakeShots(Context& ctx) {
  // 0: small bullet, two pulsing cells.
  ctx.Save("enemy_shot/0.png", Cells({Ball(8, 2.6, Rgb(255, 240, 240), Rgb(230, 40, 80), 0.8),
                                      Ball(8, 2.6, Rgb(255, 255, 255), Rgb(255, 90, 120), 1.3)}));
  // 1: big ball, four cells.
  std::vector<Canvas> big;
  for (int k = 0; k < 4; ++k) {
    Canvas b = Ball(24, 8, Rgb(250, 220, 255), Rgb(150, 60, 230), 1.5 + (k % 2));
    for (int s = 0; s < 4; ++s) {
      // Four small dots sit an eighth of pi apart, and each frame moves them a quarter turn round
      // the ball.
      double a = (k * 4 + s) * M_PI / 8;
      b.Disc(12 + 10 * std::cos(a), 12 + 10 * std::sin(a), 1.1, Rgb(230, 200, 255));
    }
    big.push_back(b);
  }
  ctx.Save("enemy_shot/1.png", Cells(big));
  // 2: forward shot, a spinning star.
  std::vector<Canvas> fwd;
  for (int k = 0; k < 4; ++k) {
    Canvas c(16, 16);
    std::vector<double> pts;
    for (int i = 0; i < 8; ++i) {
      double a = i * M_PI / 4 + k * M_PI / 8;
      // Eight points alternating between radius 6.5 and 2.5 make a four-pointed star, turned an
      // eighth of pi each frame.
      double r = i % 2 ? 2.5 : 6.5;
      pts.push_back(8 + r * std::cos(a));
      pts.push_back(8 + r * std::sin(a));
    }
    c.Polygon(pts, Rgb(255, 200, 60));
    c.Disc(8, 8, 2.2, Rgb(255, 250, 220));
    c.Outline(Rgb(160, 70, 20, 220));
    fwd.push_back(c);
  }
  ctx.Save("enemy_shot/2.png", Cells(fwd));
  // 3: beam segment.
  std::vector<Canvas> beam;
  for (int k = 0; k < 4; ++k) {
    Canvas c(16, 16);
    double r = 5 + (k % 2);
    c.Disc(8, 8, r + 1.5, Rgb(80, 200, 255, 90));
    c.Disc(8, 8, r, Rgb(90, 210, 255));
    c.Disc(8, 8, r - 2.5, Rgb(230, 250, 255));
    beam.push_back(c);
  }
  ctx.Save("enemy_shot/3.png", Cells(beam));
  // 4: flame, cell 0 and 16 empty, 1..15 its life.
  std::vector<Canvas> fl;
  for (int k = 0; k < 17; ++k) fl.push_back(Flame(k));
  ctx.Save("enemy_shot/4.png", Cells(fl));
  // 5: orb.
  ctx.Save("enemy_shot/5.png", Ball(16, 5.5, Rgb(255, 250, 200), Rgb(240, 170, 40), 1.5));
  // 6: hit area, never visible.
  ctx.Save("enemy_shot/6.png", Canvas(16, 16));
  // 7: mine, blinking.
  std::vector<Canvas> mine;
  for (int k = 0; k < 2; ++k) {
    Canvas c(16, 16);
    c.Disc(8, 8, 5, Rgb(70, 70, 84));
    for (int i = 0; i < 4; ++i) {
      double a = i * M_PI / 2 + M_PI / 4;
      c.Disc(8 + 5.5 * std::cos(a), 8 + 5.5 * std::sin(a), 1.2, Rgb(110, 110, 124));
    }
    // Frame 1 lights the centre and frame 0 dims it.
    c.Disc(8, 8, 2, k ? Rgb(255, 60, 40) : Rgb(120, 20, 20));
    c.Set(6, 6, Rgb(170, 170, 190));
    c.Outline(kOutline);
    mine.push_back(c);
  }
  ctx.Save("enemy_shot/7.png", Cells(mine));
  // 8: accelerating bullet B.
  ctx.Save("enemy_shot/8.png", Cells({Ball(8, 2.6, Rgb(230, 255, 240), Rgb(40, 200, 120), 0.8),
                                      Ball(8, 2.6, Rgb(255, 255, 255), Rgb(90, 240, 160), 1.3)}));
}

// A creature enemy: its picture number, the grid family and the palette it is painted with.
struct Creature {
  int n;
  const char* family;
  Palette pal;
};

}  // namespace

Canvas ChickenSheet() {
  // Built by the same CreatureSheet and Pal path as the creature enemies.
  return CreatureSheet("chicken", Pal({{'W', "#f8f6f0"}, {'w', "#d8d4c8"}, {'M', "#e03030"}, {'X', "#f0b030"}}));
}

void MakeEnemies(Context& ctx) {
  std::vector<Creature> cs = {
      {1, "slime", Pal({{'B', "#58c048"}, {'M', "#2a6020"}})},
      {3, "rat", Pal({{'B', "#8a8494"}, {'L', "#d8ccd0"}, {'N', "#f0a0b0"}, {'M', "#f07890"}, {'T', "#e8a0b0"}})},
      {5, "bee", Pal({{'B', "#f0c030"}, {'X', "#3a2a20"}, {'W', "#e0f0ffc0"}})},
      {6, "mushroom", Pal({{'B', "#d84838"}, {'L', "#fff4e0"}, {'W', "#f0e0c0"}, {'M', "#8a3a2a"}})},
      {7, "snake", Pal({{'B', "#5a9a40"}, {'L', "#d8d080"}, {'M', "#e03040"}})},
      {8, "bat", Pal({{'B', "#5a4a6a"}, {'W', "#7a5a8a"}, {'e', "#ffe040"}})},
      {9, "spider", Pal({{'B', "#4a3a3a"}, {'e', "#ff4040"}, {'M', "#c0a080"}})},
      {10, "golem", Pal({{'B', "#9a8a78"}, {'L', "#7a6a5a"}, {'e', "#60d0ff"}})},
      {11, "slime", Pal({{'B', "#4a8ae0"}, {'M', "#1a3a7a"}})},
      {12, "bird", Pal({{'B', "#2a2a38"}, {'W', "#3a3a4e"}, {'X', "#e0b030"}, {'e', "#ff3030"}})},
      {13, "beast", Pal({{'B', "#7a7e8a"}, {'L', "#c8ccd4"}, {'X', "#202028"}, {'e', "#ffe040"}})},
      {14, "boar", Pal({{'B', "#7a5034"}, {'L', "#d09a80"}, {'M', "#5a2a20"}, {'X', "#fff8e0"}, {'e', "#ff5030"}})},
      {20, "eye", Pal({{'W', "#f4ecec"}, {'B', "#c03040"}, {'X', "#a04070"}})},
      {21, "flame", Pal({{'B', "#ff8020"}, {'Y', "#ffd040"}, {'L', "#fff0a0"}, {'E', "#802000"}, {'W', "#ffffff"}})},
      {22, "slime", Pal({{'B', "#e05020"}, {'L', "#ffc040"}, {'M', "#601000"}})},
      {23, "beast", Pal({{'B', "#d04828"}, {'L', "#f0b040"}, {'X', "#401000"}, {'e', "#ffe040"}})},
      {24, "imp", Pal({{'B', "#a03040"}, {'W', "#602030"}, {'X', "#f0e0c0"}, {'e', "#ffe040"}})},
      {26, "bird", Pal({{'B', "#8a4aa0"}, {'W', "#c080d8"}, {'X', "#f0c040"}, {'e', "#ffe040"}})},
      {27, "flame", Pal({{'B', "#3a8ae0"}, {'Y', "#a0e0ff"}, {'L', "#e0f8ff"}, {'E', "#103060"}, {'W', "#ffffff"}})},
      {29, "snake", Pal({{'B', "#3a5a7a"}, {'L', "#a0c0d0"}, {'M', "#f0d040"}})},
      {30, "imp", Pal({{'B', "#7a7a80"}, {'W', "#5a5a62"}, {'X', "#c8c8d0"}, {'e', "#ff4040"}})},
      {36, "golem", Pal({{'B', "#90d0f0"}, {'L', "#e0f8ff"}, {'b', "#5aa0c8"}, {'e', "#ff40a0"}})},
      {37, "imp", Pal({{'B', "#3a2a4a"}, {'W', "#1a1020"}, {'X', "#f0d060"}, {'e', "#ff3030"}})},
      {38, "imp", Pal({{'B', "#e06020"}, {'W', "#ffb040"}, {'X', "#fff0c0"}, {'e', "#ffff80"}})},
      {39, "imp", Pal({{'B', "#6ab0e0"}, {'W', "#c0f0ff"}, {'X', "#ffffff"}, {'e', "#2040a0"}})},
      {44, "slime", Pal({{'B', "#e04050"}, {'M', "#601020"}})},
      {45, "bat", Pal({{'B', "#7a3a9a"}, {'W', "#a050c0"}, {'e', "#ffe040"}})},
      {57, "imp", Pal({{'B', "#4a3a5a"}, {'W', "#2a1a3a"}, {'X', "#a090b0"}, {'e', "#ff4040"}})},
      {60, "eye", Pal({{'W', "#303848"}, {'w', "#202430"}, {'B', "#40e0ff"}, {'E', "#ffffff"}, {'X', "#4a5a7a"}})},
  };
  // Keyed by picture number; a later assignment replaces an earlier one.
  std::map<int, Canvas> out;
  // Families such as slime, imp or bat are painted several times with different palettes.
  for (auto& c : cs) out[c.n] = CreatureSheet(c.family, c.pal);
  // Walking people among the enemies.
  for (int n : {15, 16, 17, 18, 19, 25, 28, 31, 32, 33, 34, 40, 41, 46, 47, 48, 49, 50})
    out[n] = FigureSheet(NamedFigure(ctx, "en." + std::to_string(n)));
  // 57 and 60 are the summoned minions: keep the creature pictures above.
  out[0] = CreatureSheet("slime", Pal({{'B', "#a0a0a0"}}));

  // Big sheets (32x32).
  Palette boar = Pal({{'B', "#5a3a28"}, {'L', "#c08a70"}, {'X', "#fff8e0"}, {'e', "#ff4020"}, {'M', "#3a1a10"}});
  out[2] = SheetOf(32, [&](int d, int k) {
    // Side views use side2 on step 1, while back and front use one grid for every step.
    const char* view = d == 0 ? "boar.back" : d == 1 ? "boar.front" : (k == 1 ? "boar.side2" : "boar.side");
    // The grid is doubled before the bristles are added. In every third column, each opaque pixel
    // with a clear pixel above gets a dark pixel there.
    Canvas c = Scale2(FromGrid(view, boar));
    if (d == 3) c = Mirror(c);
    // Bristles along the back.
    for (int x = 0; x < 32; ++x)
      for (int y = 1; y < 32; ++y)
        if (c.Get(x, y).a && !c.Get(x, y - 1).a && (x % 3 == 0)) c.Set(x, y - 1, Rgb(40, 24, 16));
    // Step 2 is the hopped copy, so the walk is still, stride, hop.
    if (k == 2) c = Hop(c);
    return c;
  });
  out[4] = TopDownSheet(32, Beetle);
  out[43] = TopDownSheet(32, SpiderQueen);
  out[52] = TopDownSheet(32, Tortoise);
  Palette guardian = Pal({{'B', "#8a8a94"}, {'L', "#b0b0bc"}, {'e', "#40f0c0"}});
  // Direction is ignored, so all four facings show the front; step 1 hops.
  out[59] = SheetOf(32, [&](int, int k) {
    Canvas c = Scale2(FromGrid("golem.front", guardian));
    // Two short crossing lines mark the face.
    c.Line(14, 14, 17, 14, Rgb(64, 240, 192));
    c.Line(15, 13, 16, 15, Rgb(64, 240, 192));
    return k == 1 ? Hop(c) : c;
  });
  Palette dragon = Pal({{'B', "#3a2a5a"}, {'W', "#8a2030"}, {'X', "#e0d0a0"}, {'L', "#8a70b0"}, {'e', "#ffd030"}});
  out[61] = SheetOf(32, [&](int d, int k) {
    // Only direction 2 is mirrored; the tail is drawn before mirroring, so it moves with the
    // picture.
    Canvas c = Scale2(FromGrid("imp.front", dragon));
    // A tail curling out to one side.
    c.Line(20, 26, 28, 30, Rgb(58, 42, 90));
    c.Line(20, 27, 28, 31, Rgb(58, 42, 90));
    if (d == 2) c = Mirror(c);
    return k == 1 ? Hop(c) : c;
  });
  // 24x24: the lake knight with lance and shield.
  const Figure& knight = NamedFigure(ctx, "en.33");
  out[53] = SheetOf(24, [&](int d, int k) {
    Canvas c(24, 24);
    Canvas body = FigureCell(knight, d, k);
    // Facing away, the lance is drawn first so the body covers it. Otherwise it is drawn over the
    // body, at x = 3 when facing left and 19 otherwise.
    bool lance_behind = d == 0;
    auto lance = [&]() {
      int lx = d == 2 ? 3 : 19;
      c.Rect(lx, 1, 1, 22, Rgb(200, 200, 220));
      c.Polygon({lx - 1.5, 4, lx + 0.5, -1, lx + 2.5, 4}, Rgb(240, 240, 255));
    };
    if (lance_behind) lance();
    c.Draw(body, 4, 8);
    if (!lance_behind) lance();
    // The shield is hidden when facing away. It sits at x = 14 when facing right, otherwise at x =
    // 3, and carries a cross.
    if (d != 0) {
      int sx = d == 3 ? 14 : 3;
      c.Rect(sx, 14, 7, 8, Rgb(60, 110, 180));
      c.Rect(sx + 3, 15, 1, 6, Rgb(230, 220, 120));
      c.Rect(sx + 1, 17, 5, 1, Rgb(230, 220, 120));
      c.Frame(sx, 14, 7, 8, Rgb(30, 40, 70));
    }
    return c;
  });
  // Four-cell bosses.
  out[35] = Cells({Crab(0), Crab(1), Crab(2), Crab(3)});
  // Crab, Phantom and DarkOne are four-frame strips, not direction sheets.
  out[42] = Cells({Phantom(0), Phantom(1), Phantom(2), Phantom(3)});
  out[55] = Cells({DarkOne(0), DarkOne(1), DarkOne(2), DarkOne(3)});
  // Singles.
  out[51] = Sorcerer(ParseFigure({"head=human", "body=robe", "H=#c03020", "h=#801810", "C=#c03020", "c=#801810",
                                  "S=#f0c8a0", "N=#f0c8a0", "E=#ffd040", "B=#401010"}), Rgb(255, 140, 40), false, 1);
  // Single 32 by 32 pictures: 51 and 56 are sorcerers with fire in their hands and different hats,
  // and 54 is the summoner.
  out[54] = Summoner(ParseFigure({"head=human", "body=robe", "H=#3a4a3a", "h=#243024", "C=#3a4a3a", "c=#243024",
                                  "S=#b0b8a0", "N=#b0b8a0", "E=#80ff80", "B=#202820"}), Rgb(120, 255, 140));
  out[56] = Sorcerer(ParseFigure({"head=human", "body=robe", "H=#2a1010", "h=#180808", "C=#6a1010", "c=#400808",
                                  "S=#d0a080", "N=#d0a080", "E=#ff3010", "B=#200808"}), Rgb(255, 60, 20), false, 2);
  // A single 16 by 16 cell.
  out[58] = FromGrid("turret.front", Pal({{'M', "#8a8aa0"}, {'m', "#5a5a70"}, {'E', "#ff3030"}, {'L', "#ffe0e0"},
                                          {'B', "#5a5a6a"}}));
  // Every number 0..61 needs a picture. A missing one is reported and clears ctx.ok, but the loop
  // goes on and saves the rest.
  for (int n = 0; n < 62; ++n) {
    auto it = out.find(n);
    if (it == out.end()) {
      std::fprintf(stderr, "art: enemy picture %d has no drawing\n", n);
      ctx.ok = false;
      continue;
    }
    ctx.Save("enemy/" + std::to_string(n) + ".png", it->second);
  }
  // The shot strips are written after all enemy sheets.
  MakeShots(ctx);
}

}  // namespace art
