// Interface pictures of data/img/common: digits, title, frames, menus,
// pop-ups and the two ending pictures; and the program's desktop icon.
#include <algorithm>
#include <cmath>

#include "tools/art/art.h"

namespace art {

namespace {

const Rgba kPanel = Rgb(28, 30, 62);
const Rgba kPanelDark = Rgb(16, 16, 38);
// Rim colours for Panel and the MainFrame frames: kGold on the lit top and left, kGoldDark on the
// bottom and right.
const Rgba kGold = Rgb(236, 200, 100);
const Rgba kGoldDark = Rgb(150, 110, 50);
// kText is the default Label colour; kInk edges every Label and forms Panel's dark border.
const Rgba kText = Rgb(250, 248, 236);
const Rgba kInk = Rgb(12, 10, 24);

// 5x7 digits, bold enough to read over the panel at 2x.
const char* kDigits[10][7] = {
    {".###.", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."},
    {"..##.", ".###.", "..##.", "..##.", "..##.", "..##.", ".####"},
    {".###.", "##.##", "...##", "..##.", ".##..", "##...", "#####"},
    {".###.", "##.##", "...##", "..##.", "...##", "##.##", ".###."},
    {"...#.", "..##.", ".###.", "##.#.", "#####", "...#.", "...#."},
    {"#####", "##...", "####.", "...##", "...##", "##.##", ".###."},
    {".###.", "##...", "####.", "##.##", "##.##", "##.##", ".###."},
    {"#####", "...##", "..##.", "..##.", ".##..", ".##..", ".##.."},
    {".###.", "##.##", "##.##", ".###.", "##.##", "##.##", ".###."},
    {".###.", "##.##", "##.##", "##.##", ".####", "...##", ".###."},
};

// Each glyph row is a 5-character string where '#' marks a pixel; it goes one column in from the
// left of an 8x8 cell, rows 0..6, leaving room for the kInk outline. The top three rows are pure
// white, the rest a cool white.
Canvas Digit(int d) {
  Canvas c(8, 8);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 5; ++x)
      if (kDigits[d][y][x] == '#') c.Set(x + 1, y, y < 3 ? Rgb(255, 255, 255) : Rgb(232, 236, 250));
  c.Outline(kInk);
  return c;
}

// A bevelled panel: dark fill, gold rim, rounded corners.
void Panel(Canvas& c, int x, int y, int w, int h, Rgba fill, bool rim = true) {
  // The fill is inset by one pixel; the ink edges skip two pixels at each end and the four
  // diagonal ink pixels cut the corners, so the panel looks rounded. w and h below 4 would give
  // negative sizes.
  c.Rect(x + 1, y + 1, w - 2, h - 2, fill);
  c.Rect(x + 2, y, w - 4, 1, kInk);
  c.Rect(x + 2, y + h - 1, w - 4, 1, kInk);
  c.Rect(x, y + 2, 1, h - 4, kInk);
  c.Rect(x + w - 1, y + 2, 1, h - 4, kInk);
  c.Set(x + 1, y + 1, kInk); c.Set(x + w - 2, y + 1, kInk);
  c.Set(x + 1, y + h - 2, kInk); c.Set(x + w - 2, y + h - 2, kInk);
  if (rim) {
    // Gold on the top and left inner edge, dark gold on the bottom and right: the bevel's light
    // and shade.
    c.Rect(x + 2, y + 1, w - 4, 1, kGold);
    c.Rect(x + 1, y + 2, 1, h - 4, kGold);
    c.Rect(x + 2, y + h - 2, w - 4, 1, kGoldDark);
    c.Rect(x + w - 2, y + 2, 1, h - 4, kGoldDark);
  }
}

// Vertical gradient fill of a translucent window body.
void Gradient(Canvas& c, int x, int y, int w, int h, Rgba top, Rgba bottom) {
  // Row j uses fraction j / (h - 1): with h 14, row 0 is exactly top and row 13 exactly bottom; an
  // h of 1 uses 0 instead of dividing by zero.
  for (int j = 0; j < h; ++j) c.Rect(x, y + j, w, 1, Mix(top, bottom, h > 1 ? j / double(h - 1) : 0));
}

// Plus-shaped sparkle blended over what is already there; arm alpha falls linearly with distance,
// so size 2 at alpha 255 gives 170 then 85.
void Star(Canvas& c, int x, int y, Rgba col, int size) {
  c.Blend(x, y, col);
  for (int k = 1; k <= size; ++k) {
    Rgba t = col;
    t.a = (uint8_t)(col.a * (size + 1 - k) / (size + 1));
    c.Blend(x + k, y, t); c.Blend(x - k, y, t); c.Blend(x, y + k, t); c.Blend(x, y - k, t);
  }
}

// Every label gets a kInk edge; the value DrawTextEdged returns is passed straight back.
int Label(Canvas& c, Font& f, int x, int y, const std::string& t, Rgba col = kText) {
  return DrawTextEdged(c, f, x, y, t, col, kInk);
}

// Night sky with a band of stardust across it.
void NightSky(Canvas& c, uint32_t seed, Rgba top, Rgba bottom, double dust) {
  for (int y = 0; y < c.h; ++y) c.Rect(0, y, c.w, 1, Mix(top, bottom, y / double(c.h - 1)));
  Rng rng(seed);
  // Milky band: a soft diagonal glow with dense faint stars.
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      // d is how far the pixel lies below a line through y = 0.62h at x 0 that rises 0.42 px per
      // column, in units of 30 px; on a 320x240 sky the line runs from y 148.8 at the left to 14.4
      // at the right.
      double d = (y - (c.h * 0.62 - x * 0.42)) / 30.0;
      // Gaussian falloff: g equals dust on the line and drops below the 0.01 cutoff about 2.15
      // units (64 px) away, so pixels farther off get no glow.
      double g = std::exp(-d * d) * dust;
      if (g > 0.01) c.Blend(x, y, Rgb(150, 130, 230, (int)(70 * g)));
    }
  // Of 1400 random spots, one is kept only when rng.Real() does not exceed 0.25 + 0.75 * band *
  // dust, so stars thin out away from the band and crowd along it.
  for (int i = 0; i < 1400; ++i) {
    int x = rng.Int(c.w), y = rng.Int(c.h);
    double d = (y - (c.h * 0.62 - x * 0.42)) / 30.0;
    double band = std::exp(-d * d);
    if (rng.Real() > 0.25 + 0.75 * band * dust) continue;
    // Alpha starts at 120; rng.Int(4) == 0 picks a warm star, otherwise rng.Int(3) == 0 picks a
    // blue one, and the rest are white.
    int b = 120 + rng.Int(136);
    Rgba col = rng.Int(4) == 0 ? Rgb(255, 230, 180, b) : rng.Int(3) == 0 ? Rgb(190, 210, 255, b) : Rgb(255, 255, 255, b);
    c.Blend(x, y, col);
  }
  // The larger sparkles stay in the top three quarters of the height.
  for (int i = 0; i < 26; ++i) Star(c, rng.Int(c.w), rng.Int(c.h * 3 / 4), Rgb(255, 250, 220, 230), 1 + rng.Int(2));
}

Canvas TitleFrame(Context& ctx) {
  Canvas c(320, 240);
  NightSky(c, 11, Rgb(8, 10, 36), Rgb(56, 40, 100), 1.0);
  // Shooting star.
  for (int k = 0; k < 60; ++k) {
    // The tail runs down and left, two columns per row, from the head at (236, 22); alpha falls by
    // 3 a step, from 230 at the head to 53 at step 59, and each step is two pixels wide.
    Rgba tail = Rgb(255, 255, 230, 230 - k * 3);
    c.Blend(236 - k * 2, 22 + k, tail);
    c.Blend(235 - k * 2, 22 + k, tail);
  }
  Star(c, 236, 22, Rgb(255, 255, 255), 3);
  // Crescent moon: the lit disc minus a shifted one.
  for (int y = 50; y < 92; ++y)
    for (int x = 250; x < 292; ++x) {
      // a is the distance from the lit disc's centre (272, 70), b from a disc 8 px left and 6 px
      // up; only pixels within 16 of the first and beyond 15 of the second are set, leaving a
      // crescent whose colour shifts across it with (272 - x) / 32 + 0.3.
      double a = std::hypot(x + 0.5 - 272, y + 0.5 - 70), b = std::hypot(x + 0.5 - 264, y + 0.5 - 64);
      if (a <= 16 && b > 15) c.Set(x, y, Mix(Rgb(250, 240, 200), Rgb(255, 252, 236), (272 - x) / 32.0 + 0.3));
    }
  // Hills and the roofs of the town.
  Rng rng(5);
  for (int x = 0; x < 320; ++x) {
    // Two hill layers from summed sines, the far one around y 200 and the nearer, darker one
    // around y 214, each filled to the bottom.
    int h1 = 200 + (int)(8 * std::sin(x * 0.021) + 5 * std::sin(x * 0.057 + 1));
    c.Rect(x, h1, 1, 240 - h1, Rgb(20, 22, 54));
    int h2 = 214 + (int)(6 * std::sin(x * 0.03 + 2));
    c.Rect(x, h2, 1, 240 - h2, Rgb(12, 14, 34));
  }
  for (int i = 0; i < 7; ++i) {
    // Seven houses about 44 px apart, jittered by rng.Int(12) in x and rng.Int(10) in height from
    // seed 5; odd-numbered houses get a second window and house 3 carries the cat.
    int hx = 20 + i * 44 + rng.Int(12), hy = 196 + rng.Int(10);
    Rgba house = Rgb(14, 16, 40);
    c.Rect(hx, hy, 22, 240 - hy, house);
    // The double literals and the cast keep every entry double, as the braced list needs.
    c.Polygon({hx - 3.0, (double)hy, hx + 11.0, hy - 10.0, hx + 25.0, (double)hy}, house);
    c.Rect(hx + 5, hy + 6, 4, 4, Rgb(255, 206, 110));
    if (i % 2) c.Rect(hx + 14, hy + 6, 4, 4, Rgb(255, 206, 110));
    if (i == 3) {  // a cat on the roof, looking at the sky
      c.Ellipse(hx + 11, hy - 12, 3, 3, house);
      c.Polygon({hx + 8.0, hy - 14.0, hx + 9.0, hy - 18.0, hx + 11.0, hy - 15.0}, house);
      c.Polygon({hx + 11.0, hy - 15.0, hx + 13.0, hy - 18.0, hx + 14.0, hy - 14.0}, house);
      c.Ellipse(hx + 12, hy - 7, 4, 4, house);
      c.Line(hx + 15, hy - 5, hx + 19, hy - 9, house);
    }
  }
  // rir on the hill, seen from behind, looking up at the stars.
  {
    // The figure cell is tinted 35% toward dark blue while keeping each pixel's alpha, so its
    // transparent pixels stay untouched, then drawn at 2x with its top left at (44, 206).
    Canvas back = FigureCell(NamedFigure(ctx, "rir"), 0, 0);
    for (auto& p : back.px)
      if (p.a) p = Mix(p, Rgb(30, 30, 80, p.a), 0.35);
    c.DrawScaled(back, 44, 206, 2);
  }
  // The name, large, with a glow and a gold rim.
  const std::string name = "ホシクズノート";
  int w = TextWidth(ctx.big, name);
  // The title is centred on the 320 width and then moved 40 px right.
  int tx = (320 - w) / 2 + 40, ty = 118;
  // Drawn on its own canvas so the letters can be recoloured, copied for the glow and outlined
  // before anything reaches the picture.
  Canvas text(320, 240);
  DrawText(text, ctx.big, tx, ty, name, Rgb(255, 255, 255));
  // Colour the letters from pale gold at the top to white-blue at the bottom.
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      Rgba p = text.Get(x, y);
      if (!p.a) continue;
      // Fraction (y - ty) / 40 clamped to 0..1: rows at ty are pale gold, rows 40 or more below
      // are blue-white, and the drawn text's alpha is kept.
      Rgba col = Mix(Rgb(255, 236, 150), Rgb(200, 220, 255), std::clamp((y - ty) / 40.0, 0.0, 1.0));
      col.a = p.a;
      text.Set(x, y, col);
    }
  // Glow copy: every lettered pixel becomes violet at half its alpha.
  Canvas glow = text;
  for (auto& p : glow.px)
    if (p.a) p = Rgb(120, 100, 255, p.a / 2);
  // Three passes, widest first: pass r stamps the glow at every offset within r (49 stamps at r
  // 3), then divides alpha by r + 1, which is 4 at r 3 and 2 at r 1.
  for (int r = 3; r >= 1; --r) {
    Canvas g2(320, 240);
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) g2.Draw(glow, dx, dy);
    for (auto& p : g2.px) p.a = (uint8_t)(p.a / (r + 1));
    c.Draw(g2, 0, 0);
  }
  Canvas rim = text;
  // The outlined copy is drawn twice: 3 px lower as a shadow, then in place over it.
  rim.Outline(Rgb(60, 30, 90), true);
  c.Draw(rim, 0, 3);  // shadow
  c.Draw(rim, 0, 0);
  // Sparkles around the name.
  Star(c, tx - 6, ty + 4, Rgb(255, 255, 255), 3);
  // Sparkles are placed from the text width: one right of the last letter, one above its middle.
  Star(c, tx + w + 4, ty + 30, Rgb(255, 250, 200), 2);
  Star(c, tx + w / 2, ty - 8, Rgb(220, 230, 255), 2);
  // Makes every pixel opaque and lifts pure black (0, 0, 0) to (1, 1, 1), so no pixel of this
  // picture is exactly black.
  for (auto& p : c.px) {
    p.a = 255;
    if (p.r == 0 && p.g == 0 && p.b == 0) p = Rgb(1, 1, 1);
  }
  return c;
}

Canvas TitleMenu(Context& ctx) {
  Canvas c(111, 51);
  const char* names[3] = {"はじめから", "つづきから", "レベルを引き継ぐ"};
  for (int i = 0; i < 3; ++i) {
    // Rows are 17 px apart; each band fades to the right as 150 * (1 - t^2) with t = x / 110:
    // alpha 150 at x 0, 112 at x 55, 0 at x 110.
    int y = i * 17;
    for (int x = 0; x < 111; ++x) {
      double t = x / 110.0;
      int a = (int)(150 * (1.0 - t * t));
      c.Rect(x, y + 1, 1, 15, Rgb(20, 16, 60, a));
    }
    // Underline 100 px wide on the row's last line; the label sits 2 px below the row top.
    c.Rect(0, y + 15, 100, 1, Rgb(200, 180, 255, 120));
    Label(c, ctx.label, 4, y + 2, names[i]);
  }
  return c;
}

Canvas MenuArrow() {
  // A small paw-tipped pointer.
  Canvas c(8, 8);
  // Right-pointing triangle with its tip at (7, 4); its upper half is redrawn paler.
  c.Polygon({0.5, 0.5, 7, 4, 0.5, 7.5}, Rgb(255, 220, 110));
  c.Polygon({0.5, 0.5, 7, 4, 0.5, 4}, Rgb(255, 246, 200));
  c.Set(6, 4, Rgb(255, 255, 255));
  // Keep the edge inside the cell: darken the rim instead of growing it.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Any opaque pixel with a non-opaque 4-neighbour is recoloured as the rim.
      if (!c.Opaque(x, y)) continue;
      bool edge = !c.Opaque(x - 1, y) || !c.Opaque(x + 1, y) || !c.Opaque(x, y - 1) || !c.Opaque(x, y + 1);
      if (edge) c.Set(x, y, Rgb(120, 70, 20));
    }
  return c;
}

Canvas MainFrame(Context& ctx) {
  Canvas c(320, 240, kPanel);
  // Frame body: deep blue with a faint pattern of stars.
  Rng rng(3);
  // Vertical gradient over the whole 320x240 frame, then 260 single speckles and 18 small stars
  // from seed 3.
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) c.Set(x, y, Mix(Rgb(30, 32, 70), Rgb(18, 18, 44), y / 239.0));
  for (int i = 0; i < 260; ++i) {
    int x = rng.Int(320), y = rng.Int(240);
    c.Set(x, y, Rgb(90, 90, 150));
  }
  for (int i = 0; i < 18; ++i) Star(c, rng.Int(320), rng.Int(240), Rgb(190, 190, 255, 180), 1);
  // Outer rim.
  c.Frame(0, 0, 320, 240, kInk);
  c.Frame(1, 1, 318, 238, kGoldDark);
  c.Frame(2, 2, 316, 236, kInk);
  // Bevel around the view.
  c.Frame(13, 13, 294, 182, kInk);
  c.Frame(14, 14, 292, 180, kGold);
  c.Frame(15, 15, 290, 178, kGoldDark);
  // Pale 3x3 studs centred on the bevel's four corners, from (13, 13) to (306, 194).
  for (int k : {13, 306})
    for (int j : {13, 194}) c.Rect(k - 1, j - 1, 3, 3, Rgb(255, 240, 170));
  // Status panel below the view.
  // Reaches the picture's right and bottom edges: the last gold digit ends at
  // x 317 and the enemy bar at y 237.
  Panel(c, 2, 196, 318, 44, Rgb(14, 14, 36));
  // Digit wells: hp 34..57, max 67..90, exp 136..175, next 186..225, gold 278..317.
  auto well = [&](int x0, int x1) {
    // Each well spans x0 - 1 to x1 + 1 over rows 210..219, with a lighter line on row 220; the
    // gold call passes 316, which still reaches x 317.
    c.Rect(x0 - 1, 210, x1 - x0 + 3, 10, Rgb(8, 8, 22));
    c.Rect(x0 - 1, 220, x1 - x0 + 3, 1, Rgb(60, 60, 110));
  };
  well(34, 57); well(67, 90); well(136, 175); well(186, 225); well(278, 316);
  Label(c, ctx.small, 12, 211, "HP", Rgb(255, 220, 120));
  // Slash between the hp and max wells: a light line with an ink line beside it.
  c.Line(60, 218, 63, 212, kText);
  c.Line(61, 218, 64, 212, kInk);
  Label(c, ctx.small, 100, 211, "けいけん", Rgb(160, 220, 255));
  c.Line(178, 218, 181, 212, kText);
  Label(c, ctx.small, 240, 211, "ゴールド", Rgb(255, 220, 120));
  // Bar tracks: the program draws the bars from x 60.
  c.Rect(59, 221, 253, 8, Rgb(6, 6, 16));
  c.Rect(59, 231, 253, 7, Rgb(6, 6, 16));
  Label(c, ctx.small, 12, 221, "たいりょく", Rgb(255, 220, 120));
  Label(c, ctx.small, 28, 229, "てき", Rgb(255, 150, 150));
  // Everything around the view is solid; the view itself is see-through.
  for (auto& p : c.px) p.a = 255;
  c.Rect(16, 16, 288, 176, kClear);
  return c;
}

Canvas MessFrame() {
  Canvas c(256, 66);
  // Body gradient inside the 1-pixel border, alpha 246 at the top to 250 at the bottom.
  Gradient(c, 1, 1, 254, 64, Rgb(22, 28, 84, 246), Rgb(10, 12, 42, 250));
  c.Frame(0, 0, 256, 66, Rgb(255, 236, 170));
  c.Frame(1, 1, 254, 64, Rgb(110, 90, 40, 220));
  // The four outer corner pixels are cleared and the diagonal pixels inside them set to the light
  // border colour, rounding each corner.
  c.Set(0, 0, kClear); c.Set(255, 0, kClear); c.Set(0, 65, kClear); c.Set(255, 65, kClear);
  c.Set(1, 1, Rgb(255, 236, 170)); c.Set(254, 1, Rgb(255, 236, 170));
  c.Set(1, 64, Rgb(255, 236, 170)); c.Set(254, 64, Rgb(255, 236, 170));
  // A little star in the lower right corner, clear of the text rows.
  Star(c, 248, 58, Rgb(255, 240, 180), 2);
  return c;
}

Canvas MenuFrame(Context& ctx) {
  Canvas c(64, 50);
  // Translucent panel (alpha 235); five labels 8 px apart from y 5 to 37, starting at x 14.
  Panel(c, 0, 0, 64, 50, Rgb(20, 24, 70, 235));
  const char* labels[5] = {"そうび", "どうぐ", "ステータス", "セーブ", "ロード"};
  for (int i = 0; i < 5; ++i) DrawText(c, ctx.small, 14, 5 + 8 * i, labels[i], kText);
  return c;
}

// Slot wells of the grids, with a caption bar and a name bar.
Canvas GridScreen(Context& ctx, const char* title, const char* hint, int rows, const int* row_y,
                  const char* const* captions, int icon_dy) {
  Canvas c(288, 176);
  // Full panel with a gradient title bar on rows 4..17; the hint is right-aligned to end at x 282.
  Panel(c, 0, 0, 288, 176, Rgb(18, 22, 64));
  Gradient(c, 4, 4, 280, 14, Rgb(60, 50, 130, 240), Rgb(30, 28, 90, 240));
  Label(c, ctx.label, 8, 4, title, Rgb(255, 230, 140));
  int hw = TextWidth(ctx.small, hint);
  Label(c, ctx.small, 282 - hw, 7, hint, Rgb(200, 200, 240));
  for (int r = 0; r < rows; ++r) {
    // row_y is 16 more than the local row top, the same offset as MainFrame's clear 288x176 view
    // at (16, 16); a caption, when captions is non-null, sits 10 px above the row.
    int ly = row_y[r] - 16;  // local top of the icon row
    if (captions) Label(c, ctx.small, 12, ly - 10, captions[r], Rgb(160, 220, 255));
    for (int k = 0; k < 9; ++k) {
      // Nine slots 30 px apart, lx = 12 + 30k, so slot 0's 26x26 well spans x 11..36 and slot 8's
      // x 251..276; icon_dy moves only the wells, not the captions.
      int lx = 27 + 30 * k + 1 - 16;
      int iy = ly + icon_dy;
      c.Rect(lx - 1, iy - 1, 26, 26, Rgb(8, 8, 26));
      c.Frame(lx - 1, iy - 1, 26, 26, Rgb(70, 70, 130, 255));
      // Lighter line under the 24-px icon area, at iy + 24.
      c.Rect(lx, iy + 24, 24, 1, Rgb(110, 110, 170));
    }
  }
  // Name bar: the program writes the name at (26, 174).
  c.Rect(6, 155, 276, 17, Rgb(8, 8, 26));
  // Name bar x 6..281, y 155..171.
  c.Frame(6, 155, 276, 17, Rgb(90, 80, 150));
  return c;
}

Canvas MenuEquipment(Context& ctx) {
  // Screen rows 61, 102 and 143 give local row tops 45, 86 and 127, with captions at 35, 76 and
  // 117.
  static const int rows[3] = {61, 102, 143};
  static const char* const caps[3] = {"ぶき", "ふく", "アクセサリー"};
  return GridScreen(ctx, "そうび", "Z:そうびする  X:もどる", 3, rows, caps, 0);
}

Canvas MenuItem(Context& ctx) {
  // Four rows 30 apart with local tops 35 to 125; no captions, and icon_dy 1 puts each well one
  // row lower.
  static const int rows[4] = {51, 81, 111, 141};
  Canvas c = GridScreen(ctx, "どうぐ", "Z:もつ  X:もどる", 4, rows, nullptr, 1);
  return c;
}

// Held / equipped mark: a gold star badge in the corner of the slot.
Canvas EquippedMark() {
  Canvas c(26, 26);
  // Ten points alternating radius 5 and 2.2 around (5.5, 5.5), starting straight up, give a
  // five-pointed star; k 0 is (5.5, 0.5).
  std::vector<double> pts;
  for (int k = 0; k < 10; ++k) {
    double a = -M_PI / 2 + k * M_PI / 5;
    double r = k % 2 ? 2.2 : 5.0;
    pts.push_back(5.5 + r * std::cos(a));
    pts.push_back(5.5 + r * std::sin(a));
  }
  c.Polygon(pts, Rgb(255, 214, 70));
  c.Set(5, 4, Rgb(255, 250, 200));
  c.Set(5, 5, Rgb(255, 250, 200));
  // Outline comes before the translucent frame, so the frame gets no outline; the canvas is 26x26
  // like the grid wells.
  c.Outline(Rgb(120, 60, 10));
  // Light ring around the slot.
  c.Frame(1, 1, 25, 25, Rgb(255, 214, 70, 150));
  return c;
}

// Grid cursor: bright corner brackets.
Canvas GridCursor() {
  Canvas c(26, 26);
  Rgba a = Rgb(255, 255, 255), b = Rgb(120, 220, 255);
  // Seven-pixel L brackets at all four corners: white on the outer row and column, light blue one
  // pixel in.
  for (int k = 0; k < 7; ++k) {
    c.Set(k, 0, a); c.Set(0, k, a); c.Set(k, 1, b); c.Set(1, k, b);
    c.Set(25 - k, 0, a); c.Set(25, k, a); c.Set(25 - k, 1, b); c.Set(24, k, b);
    c.Set(k, 25, a); c.Set(0, 25 - k, a); c.Set(k, 24, b); c.Set(1, 25 - k, b);
    c.Set(25 - k, 25, a); c.Set(25, 25 - k, a); c.Set(25 - k, 24, b); c.Set(24, 25 - k, b);
  }
  // A faint white frame joins the brackets.
  c.Frame(0, 0, 26, 26, Rgb(255, 255, 255, 90));
  return c;
}

Canvas MenuStatus(Context& ctx) {
  Canvas c(160, 60);
  Panel(c, 0, 0, 160, 60, Rgb(20, 24, 70, 240));
  // Arguments are full-screen positions, last the x of the last digit and y its row; the well
  // shifts them by (80, 74) into this panel with 8 px per digit, so well(139, 3, 79) covers x
  // 42..67, y 4..13.
  auto well = [&](int last, int digits, int y) {
    int x0 = last - 80 - 8 * (digits - 1);
    c.Rect(x0 - 1, y - 74 - 1, 8 * digits + 2, 10, Rgb(6, 6, 20));
  };
  well(139, 3, 79); well(139, 3, 93); well(139, 3, 107);
  // well(206, 5, 121) gives x 93..134, y 46..55, on the last label's row.
  well(229, 2, 79); well(229, 5, 93); well(229, 5, 107); well(206, 5, 121);
  Label(c, ctx.small, 6, 5, "HP", Rgb(255, 220, 120));
  Label(c, ctx.small, 6, 19, "こうげき", Rgb(255, 220, 120));
  Label(c, ctx.small, 6, 33, "ぼうぎょ", Rgb(255, 220, 120));
  Label(c, ctx.small, 100, 5, "レベル", Rgb(160, 220, 255));
  Label(c, ctx.small, 80, 19, "ゴールド", Rgb(160, 220, 255));
  Label(c, ctx.small, 74, 33, "けいけん", Rgb(160, 220, 255));
  Label(c, ctx.small, 22, 47, "つぎのレベル", Rgb(160, 220, 255));
  return c;
}

Canvas Popup(Context& ctx, const char* line1, const char* line2, Rgba accent) {
  Canvas c(96, 64);
  Panel(c, 0, 0, 96, 64, Rgb(20, 24, 70, 240));
  // Title bar gradient from the accent mixed 0.4 toward the panel colour, down to the panel colour
  // itself.
  Gradient(c, 3, 3, 90, 14, Mix(accent, Rgb(20, 24, 70), 0.4), Rgb(20, 24, 70, 240));
  int w1 = TextWidth(ctx.label, line1);
  // Both lines are centred with x = (96 - width) / 2.
  Label(c, ctx.label, (96 - w1) / 2, 20, line1);
  int w2 = TextWidth(ctx.small, line2);
  Label(c, ctx.small, (96 - w2) / 2, 44, line2, Rgb(200, 200, 240));
  // Matching sparkles at both ends of the title bar.
  Star(c, 8, 9, Rgb(255, 240, 180), 2);
  Star(c, 87, 9, Rgb(255, 240, 180), 2);
  return c;
}

Canvas GameOver(Context& ctx) {
  Canvas c(96, 64);
  // Dark red panel with an extra red frame one pixel in; the three lines are centred the same way
  // as in Popup.
  Panel(c, 0, 0, 96, 64, Rgb(40, 10, 20, 240));
  c.Frame(1, 1, 94, 62, Rgb(200, 60, 70));
  const char* t = "GAME OVER";
  int w = TextWidth(ctx.label, t);
  Label(c, ctx.label, (96 - w) / 2, 14, t, Rgb(255, 120, 120));
  const char* s = "ちからつきた…";
  int ws = TextWidth(ctx.small, s);
  Label(c, ctx.small, (96 - ws) / 2, 34, s);
  const char* z = "Z:タイトルへ";
  int wz = TextWidth(ctx.small, z);
  Label(c, ctx.small, (96 - wz) / 2, 48, z, Rgb(200, 200, 240));
  return c;
}

// ---- endings ---------------------------------------------------------------

Canvas EndingBad() {
  Canvas c(320, 240);
  // The fraction raised to the power 1.4 keeps the top dark longer: halfway down it is about 0.38
  // instead of 0.5.
  for (int y = 0; y < 240; ++y) c.Rect(0, y, 320, 1, Mix(Rgb(8, 4, 18), Rgb(96, 24, 40), std::pow(y / 239.0, 1.4)));
  Rng rng(66);
  // Faint stars only in the top 110 rows.
  for (int i = 0; i < 140; ++i) c.Blend(rng.Int(320), rng.Int(110), Rgb(210, 190, 230, 40 + rng.Int(90)));
  // Red moon, half hidden by the clouds.
  for (int r = 34; r > 22; r -= 2) c.Disc(68, 58, r, Rgb(200, 50, 40, 14));
  // The solid moon sits over a halo of six discs, radius 34 down to 24, at alpha 14 each, which
  // stack toward the centre; lighter and darker discs mark its face.
  c.Disc(68, 58, 22, Rgb(196, 58, 46));
  c.Disc(62, 52, 15, Rgb(222, 92, 70));
  c.Disc(74, 64, 4, Rgb(170, 44, 36));
  c.Disc(58, 62, 3, Rgb(176, 48, 40));
  // Heavy clouds, lit red from below.
  for (int band = 0; band < 3; ++band) {
    // Three cloud bands at y 40, 66 and 92, sixteen clouds each; rng.Int(360) - 20 lets clouds
    // start left of the picture. Each gets a red underside 2 px lower first, then its body at
    // alpha 235, darkest in the top band.
    int y0 = 40 + band * 26;
    for (int i = 0; i < 16; ++i) {
      double cx = rng.Int(360) - 20, cy = y0 + rng.Int(14);
      double rx = 18 + rng.Int(26), ry = 5 + rng.Int(5);
      Rgba body = Mix(Rgb(24, 10, 28), Rgb(60, 18, 36), band / 3.0);
      c.Ellipse(cx, cy + 2, rx, ry, Rgb(120, 30, 40, 120));
      c.Ellipse(cx, cy, rx, ry, Rgb(body.r, body.g, body.b, 235));
    }
  }
  // Lightning.
  int lx = 262, ly = 30;
  // Random walk down from (262, 30): each step drops at least 8 rows, so it ends within 15 steps
  // once ly reaches 150; two violet lines flank the white core, drawn last.
  while (ly < 150) {
    int nx = lx + rng.Int(19) - 9, ny = ly + 8 + rng.Int(10);
    c.Line(lx - 1, ly, nx - 1, ny, Rgb(120, 100, 220));
    c.Line(lx + 1, ly, nx + 1, ny, Rgb(120, 100, 220));
    c.Line(lx, ly, nx, ny, Rgb(240, 236, 255));
    // One step in four (rng.Int(4) == 0) adds a short forked branch 12 rows down.
    if (rng.Int(4) == 0) c.Line(nx, ny, nx + rng.Int(21) - 10, ny + 12, Rgb(180, 170, 240));
    lx = nx; ly = ny;
  }
  // Dead land and bare trees.
  for (int x = 0; x < 320; ++x) {
    // Land edge near y 192 from two sines, filled to the bottom; the four bare trees stand on it
    // from y 196.
    int h = 192 + (int)(6 * std::sin(x * 0.045) + 3 * std::sin(x * 0.13));
    c.Rect(x, h, 1, 240 - h, Rgb(18, 8, 16));
  }
  for (int tx : {34, 92, 268, 300}) {
    int ty = 196;
    c.Line(tx, ty, tx + 2, ty - 26, Rgb(18, 8, 16));
    c.Line(tx + 1, ty, tx + 3, ty - 26, Rgb(18, 8, 16));
    c.Line(tx + 2, ty - 16, tx - 8, ty - 28, Rgb(18, 8, 16));
    c.Line(tx + 2, ty - 20, tx + 12, ty - 32, Rgb(18, 8, 16));
    c.Line(tx - 4, ty - 22, tx - 6, ty - 30, Rgb(18, 8, 16));
  }
  // The broken tower: stone courses, lit from the moon's side, its top torn off.
  Canvas mask(320, 240);
  // Tower outline with a jagged top between y 58 and 96 and its base from x 166 to 214.
  std::vector<double> shape = {166, 206, 172, 96, 174, 70, 180, 78, 184, 58, 190, 72, 196, 62,
                               199, 80, 204, 74, 207, 96, 214, 206};
  mask.Polygon(shape, Rgb(255, 255, 255));
  // The hole is cut from the mask, so the stone loop below skips it and the sky shows through.
  mask.Ellipse(206, 128, 6, 9, kClear);  // a hole torn in the wall
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      if (!mask.Opaque(x, y)) continue;
      // Shading fraction (x - 166) / 48, scaled by 1.3 and clamped: pale on the left, fully dark
      // from about x 203.
      double t = (x - 166) / 48.0;
      Rgba stone = Mix(Rgb(92, 70, 96), Rgb(30, 20, 38), std::clamp(t * 1.3, 0.0, 1.0));
      // Mortar on every seventh row, plus a vertical joint every 10 px that shifts 5 px on
      // alternate courses, giving staggered bricks.
      bool mortar = (y % 7 == 0) || ((x + (y / 7 % 2) * 5) % 10 == 0);
      if (mortar) stone = Shade(stone, 0.7);
      c.Set(x, y, stone);
    }
  // Cracks and glowing windows.
  c.Line(178, 96, 184, 120, Rgb(20, 10, 24));
  c.Line(184, 120, 180, 140, Rgb(20, 10, 24));
  c.Line(196, 150, 202, 176, Rgb(20, 10, 24));
  // Windows at y 100, 124, 148 and 172, alternating between x 186 and 192 by (wy / 24) % 2; each
  // is a dark frame with a violet pane and two faint side glows.
  for (int wy = 100; wy < 196; wy += 24) {
    int wx = 186 + (wy / 24) % 2 * 6;
    c.Rect(wx, wy, 4, 8, Rgb(20, 6, 24));
    c.Rect(wx + 1, wy + 2, 2, 5, Rgb(190, 60, 220));
    c.Blend(wx - 1, wy + 3, Rgb(190, 60, 220, 90));
    c.Blend(wx + 4, wy + 3, Rgb(190, 60, 220, 90));
  }
  // Dark mist pouring from the broken top.
  for (int i = 0; i < 40; ++i) {
    // A larger a moves a puff higher (62 - 40a) and further right and makes it bigger, so the mist
    // widens as it rises.
    double a = rng.Real();
    c.Ellipse(190 + (rng.Real() - 0.5) * 30 + a * 40, 62 - a * 40, 4 + a * 10, 3 + a * 5, Rgb(40, 10, 50, 70));
  }
  // Fallen stones at its foot.
  for (int i = 0; i < 14; ++i) {
    // Fourteen small triangles scattered from x 150 and y 200 at the tower's foot.
    double fx = 150 + rng.Int(90), fy = 200 + rng.Int(12);
    c.Polygon({fx, fy, fx + 4 + rng.Int(5), fy - 3.0 - rng.Int(3), fx + 9 + rng.Int(4), fy + 1.0}, Rgb(60, 44, 64));
  }
  // A faint veil so the white roll text reads over it.
  c.RectBlend(0, 0, 320, 240, Rgb(0, 0, 10, 40));
  return c;
}

Canvas EndingTrue(Context& ctx) {
  Canvas c(320, 240);
  // The sky gradient covers rows 0..159; the hills below fill the rest.
  for (int y = 0; y < 160; ++y) c.Rect(0, y, 320, 1, Mix(Rgb(120, 170, 240), Rgb(255, 214, 170), y / 159.0));
  // Morning sun over the hills.
  for (int y = 0; y < 170; ++y)
    for (int x = 0; x < 320; ++x) {
      // Vertical distance counts 1.3 times, flattening the glow; g = exp(-d^2 / 2400) falls under
      // the 0.02 cutoff at about d 97, and alpha is 200g.
      double d = std::hypot(x - 230.0, (y - 128.0) * 1.3);
      double g = std::exp(-d * d / 2400.0);
      if (g > 0.02) c.Blend(x, y, Rgb(255, 244, 200, (int)(200 * g)));
    }
  c.Disc(230, 128, 16, Rgb(255, 250, 226));
  Rng rng(9);
  for (int i = 0; i < 6; ++i) {
    // Six clouds about 55 px apart, each a wide ellipse plus a smaller brighter puff up and to the
    // right.
    int cx = 30 + i * 55 + rng.Int(20), cy = 30 + rng.Int(50);
    c.Ellipse(cx, cy, 22, 7, Rgb(255, 255, 255, 200));
    c.Ellipse(cx + 8, cy - 4, 12, 6, Rgb(255, 255, 255, 220));
  }
  for (int x = 0; x < 320; ++x) {
    // Two hill layers around y 150 and y 176, the nearer one darker green.
    int h = 150 + (int)(10 * std::sin(x * 0.02 + 1));
    c.Rect(x, h, 1, 240 - h, Rgb(120, 180, 90));
    int h2 = 176 + (int)(6 * std::sin(x * 0.035));
    c.Rect(x, h2, 1, 240 - h2, Rgb(90, 160, 70));
  }
  for (int i = 0; i < 220; ++i) {
    // 220 single flower pixels in white, yellow or pink over the ground from y 180.
    int fx = rng.Int(320), fy = 180 + rng.Int(60);
    Rgba cols[] = {Rgb(255, 255, 255), Rgb(255, 220, 90), Rgb(250, 140, 180)};
    c.Set(fx, fy, cols[rng.Int(3)]);
  }
  // The town in the distance.
  for (int i = 0; i < 5; ++i) {
    // Five small houses 26 px apart on the far hill, alternate ones 3 px lower.
    int hx = 20 + i * 26, hy = 144 + (i % 2) * 3;
    c.Rect(hx, hy, 14, 10, Rgb(236, 214, 170));
    c.Polygon({hx - 2.0, (double)hy, hx + 7.0, hy - 7.0, hx + 16.0, (double)hy}, Rgb(214, 96, 70));
  }
  // rir among her friends, drawn three times larger.
  struct Who { const char* name; int x; };
  // Named figures 42 to 48 px apart; each takes FigureCell(f, 1, 0), drawn at 3x with its top at y
  // 180 over a shadow ellipse centred 24 px right of x at y 226.
  Who who[] = {{"ev.6", 40}, {"ev.8", 88}, {"rir", 136}, {"ev.7", 184}, {"ev.10", 232}, {"ev.13", 274}};
  for (const Who& w : who) {
    const Figure& f = NamedFigure(ctx, w.name);
    Canvas cell = FigureCell(f, 1, 0);
    c.Ellipse(w.x + 24, 226, 18, 4, Rgb(60, 110, 50, 160));
    c.DrawScaled(cell, w.x, 180, 3);
  }
  // Petals in the air.
  for (int i = 0; i < 24; ++i) {
    // Petals are two-pixel pairs scattered over rows 0..169.
    int px = rng.Int(320), py = rng.Int(170);
    c.Set(px, py, Rgb(255, 180, 200));
    c.Set(px + 1, py, Rgb(255, 210, 225));
  }
  return c;
}

// The program's icon on the desktop: rir under a big star on the title's night
// sky, in a rounded square with clear corners.
Canvas AppIcon(Context& ctx) {
  // n is the icon side in pixels and r the corner radius that outside uses below.
  const int n = 32, r = 6;
  Canvas c(n, n);
  for (int y = 0; y < n; ++y) c.Rect(0, y, n, 1, Mix(Rgb(8, 10, 36), Rgb(60, 44, 110), y / double(n - 1)));
  Rng rng(21);
  // Fourteen dim stars kept one pixel in from the sides and in the upper rows only.
  for (int i = 0; i < 14; ++i) c.Blend(1 + rng.Int(n - 2), 1 + rng.Int(18), Rgb(255, 250, 220, 110 + rng.Int(120)));
  Star(c, 6, 6, Rgb(220, 230, 255), 1);
  // The hill she stands on.
  for (int x = 0; x < n; ++x) {
    // Hill top near row 27, moved by up to 1.5 px by a sine rounded with lround.
    int top = 27 + (int)std::lround(1.5 * std::sin(x * 0.25));
    c.Rect(x, top, 1, n - top, Rgb(20, 22, 54));
  }
  // The star: five points, gold, a dark rim and a white glint.
  std::vector<double> pts;
  for (int k = 0; k < 10; ++k) {
    // Ten points alternating radius 7.5 and 3.2 around (22.5, 10), starting straight up, make a
    // five-pointed star.
    double a = -M_PI / 2 + k * M_PI / 5, rad = k % 2 ? 3.2 : 7.5;
    pts.push_back(22.5 + rad * std::cos(a));
    pts.push_back(10.0 + rad * std::sin(a));
  }
  // Drawn on its own canvas so the lighter colour on rows above 9 and the outline touch only the
  // star.
  Canvas star(n, n);
  star.Polygon(pts, Rgb(255, 222, 110));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (star.Opaque(x, y) && y < 9) star.Set(x, y, Rgb(255, 244, 190));
  star.Outline(Rgb(120, 70, 30));
  c.Draw(star, 0, 0);
  // The glint is added after the star is drawn in, so the outline does not wrap it.
  c.Set(21, 7, Rgb(255, 255, 255));
  // rir from the front, looking out of the icon.
  c.Draw(FigureCell(NamedFigure(ctx, "rir"), 1, 0), 3, 13);
  // A lighter rim, then the rounded corners cut away.
  auto outside = [&](int x, int y) {
    // Clamps the point into the square 6..25 on both axes; a point farther than r + 0.3 from its
    // clamped point is outside. (0, 0) is 8.5 from (6, 6) and is cleared; (0, 15) is 6 from (6,
    // 15) and stays.
    int cx = x < r ? r : x >= n - r ? n - 1 - r : x, cy = y < r ? r : y >= n - r ? n - 1 - r : y;
    return std::hypot(x - cx, y - cy) > r + 0.3;
  };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Outside pixels are cleared; inside pixels with an outside 4-neighbour get the lavender
      // rim, which puts it on the outermost row and column along straight edges, since their
      // neighbours lie off the canvas.
      if (outside(x, y)) {
        c.Set(x, y, kClear);
      } else if (outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1)) {
        c.Set(x, y, Rgb(150, 130, 230));
      }
    }
  return c;
}

}  // namespace

void MakeAppIcon(Context& ctx) {
  Canvas icon = AppIcon(ctx);
  // Scales 1, 2, 4 and 8 give 32, 64, 128 and 256 px; the file name carries the width, as in
  // icon-64.png.
  for (int s : {1, 2, 4, 8}) {
    Canvas big(icon.w * s, icon.h * s);
    big.DrawScaled(icon, 0, 0, s);
    std::string size = std::to_string(icon.w * s);
    ctx.SaveIcon("icon-" + size + ".png", big);
  }
}

void MakeInterface(Context& ctx) {
  // Digit strip 80x8 with digit d at x d * 8.
  Canvas num(80, 8);
  for (int d = 0; d < 10; ++d) num.Draw(Digit(d), d * 8, 0);
  ctx.Save("common/num.png", num);
  // The title picture is the only one here saved with a third argument, false.
  ctx.Save("common/titleFrame.png", TitleFrame(ctx), false);
  ctx.Save("common/titleMenu.png", TitleMenu(ctx));
  ctx.Save("common/menuArrow.png", MenuArrow());
  ctx.Save("common/mainFrame.png", MainFrame(ctx));
  ctx.Save("common/messFrame.png", MessFrame());
  ctx.Save("common/menuFrame.png", MenuFrame(ctx));
  ctx.Save("common/menuEquipment.png", MenuEquipment(ctx));
  ctx.Save("common/menuItem.png", MenuItem(ctx));
  ctx.Save("common/menuEArrow.png", EquippedMark());
  ctx.Save("common/menuEArrow2.png", GridCursor());
  ctx.Save("common/menuStatus.png", MenuStatus(ctx));
  ctx.Save("common/menuSave.png", Popup(ctx, "セーブしますか？", "Z:はい  X:いいえ", Rgb(90, 160, 255)));
  ctx.Save("common/menuSave2.png", Popup(ctx, "セーブしました", "Z:とじる", Rgb(120, 220, 140)));
  ctx.Save("common/menuLoad.png", Popup(ctx, "ロードしますか？", "Z:はい  X:いいえ", Rgb(255, 180, 90)));
  ctx.Save("common/gameover.png", GameOver(ctx));
  // Both ending pictures go through SaveJpeg instead of Save.
  ctx.SaveJpeg("common/endingBad.jpg", EndingBad());
  ctx.SaveJpeg("common/endingTrue.jpg", EndingTrue(ctx));
}

}  // namespace art
