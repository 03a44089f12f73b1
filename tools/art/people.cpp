// The heroine and the event pictures: walking figures and single objects.
#include <cmath>
#include <cstdio>

#include "tools/art/art.h"

namespace art {

namespace {

// Shared dark outline colour. Most drawings here pass it to Outline as their last step. Crystal
// uses a darkened glow instead, and Gate and the magic circle get no outline at all.
const Rgba kInk = Rgb(36, 26, 30);

// Wooden chest, closed.
Canvas Chest(Rgba wood, Rgba band, Rgba lock) {
  Canvas c(16, 16);
  c.Rect(2, 5, 12, 9, wood);
  // Drawn after the body so the lighter band sits on the top three rows of the chest. The darker
  // single rows that follow mark the lid seam and the base.
  c.Rect(2, 5, 12, 3, Shade(wood, 1.2));
  c.Rect(2, 8, 12, 1, Shade(wood, 0.6));
  c.Rect(2, 13, 12, 1, Shade(wood, 0.7));
  c.Rect(4, 5, 1, 9, band);
  c.Rect(11, 5, 1, 9, band);
  c.Rect(7, 8, 2, 3, lock);
  // Darkens one pixel inside the lock to stand for the keyhole. It must come after the lock
  // rectangle or the lock would paint over it.
  c.Set(7, 9, Shade(lock, 0.5));
  c.Outline(kInk);
  return c;
}

Canvas Signpost() {
  Canvas c(16, 16);
  Rgba wood = Rgb(176, 122, 70);
  c.Rect(7, 8, 2, 7, Shade(wood, 0.75));
  c.Rect(2, 3, 12, 6, wood);
  c.Rect(2, 3, 12, 1, Shade(wood, 1.25));
  c.Rect(2, 8, 12, 1, Shade(wood, 0.7));
  // The dots in these two rows suggest writing on the board. Row 5 gets x = 4, 6, 8, 10 and row 6
  // gets x = 4, 6, 8, so the second line looks shorter.
  for (int x = 4; x <= 11; x += 2) c.Set(x, 5, Shade(wood, 0.5));
  for (int x = 4; x <= 9; x += 2) c.Set(x, 6, Shade(wood, 0.5));
  c.Outline(kInk);
  return c;
}

// A boulder that fills a gap of `h` pixels (16 wide, so the gap looks as
// shut as it is).
Canvas Rock(Rgba base, int h = 16) {
  Canvas c(16, h);
  // Tall boulders scale their ellipses from the centre row cy. For h = 24, cy = 12 and the body
  // radii are 7.9 by 11.8, so the rock touches nearly every edge of the 16 x 24 picture. The
  // default h = 16 falls through to the fixed layout below.
  if (h > 16) {
    const double cy = h / 2.0;
    c.Ellipse(8, cy, 7.9, cy - 0.2, base);
    c.Ellipse(6, cy - 4, 4, 3.5, Shade(base, 1.18));
    c.Ellipse(10, cy + 6, 5, 3, Shade(base, 0.8));
    c.Line(3, cy + 1, 8, cy - 2, Shade(base, 0.6));
    c.Line(8, cy - 2, 10, cy + 3, Shade(base, 0.6));
    c.Line(5, cy + 6, 7, cy + 8, Shade(base, 0.65));
    c.Outline(kInk);
    return c;
  }
  c.Ellipse(8, 9.5, 6.5, 5.5, base);
  c.Ellipse(6.5, 8, 3.5, 2.8, Shade(base, 1.18));
  c.Ellipse(10, 12, 4, 2, Shade(base, 0.8));
  c.Line(6, 10, 9, 8, Shade(base, 0.6));
  c.Line(9, 8, 10, 11, Shade(base, 0.6));
  c.Outline(kInk);
  return c;
}

// A double door of w x h pixels, as large as the gap it closes.
Canvas Door(Rgba frame, Rgba leaf, Rgba knob, bool arch, int w = 16, int h = 16) {
  Canvas c(w, h);
  c.Rect(1, 1, w - 2, h - 1, frame);
  // Clearing the two top corner pixels of the frame rounds its shoulders into a small arch.
  // Without arch the frame stays square.
  if (arch) { c.Set(1, 1, kClear); c.Set(w - 2, 1, kClear); }
  c.Rect(3, 3, w - 6, h - 3, leaf);
  // The centre seam is two pixels wide and starts at w/2 - 1. For w = 16 it covers x = 7 and 8,
  // and for w = 32 it covers x = 15 and 16. This splits the leaf into two doors.
  c.Rect(w / 2 - 1, 3, 2, h - 3, Shade(leaf, 0.7));
  // Panel lines start at row 5 and repeat every 4 rows while y < h. That gives rows 5, 9 and 13
  // for h = 16, and adds rows 17 and 21 for h = 24.
  for (int y = 5; y < h; y += 4) c.Rect(3, y, w - 6, 1, Shade(leaf, 0.8));
  // One knob sits on each side of the seam, at x = w/2 - 3 and w/2 + 2. That is 5 and 10 for w =
  // 16, or 13 and 18 for w = 32.
  c.Rect(w / 2 - 3, h / 2 + 1, 1, 2, knob);
  c.Rect(w / 2 + 2, h / 2 + 1, 1, 2, knob);
  c.Rect(1, 1, w - 2, 1, Shade(frame, 1.3));
  c.Outline(kInk);
  return c;
}

// A shimmering curtain of light, w wide, with a bright rim. With posts, a
// small stone post with a glowing stone closes each end, so the curtain
// plainly spans the whole picture.
Canvas Barrier(Rgba glow, int w, bool posts) {
  Canvas c(w, 16);
  // With posts, the light fills only columns 3 to w - 4. The first and last three columns stay
  // free for the stone posts drawn later. For w = 32 that is x0 = 3 and x1 = 29.
  const int x0 = posts ? 3 : 0, x1 = posts ? w - 3 : w;
  for (int y = 0; y < 16; ++y)
    for (int x = x0; x < x1; ++x) {
      // sin and cos each lie in [-1, 1], so v stays in [0, 1]. The product of the two waves gives
      // a criss-cross shimmer that varies along both diagonals.
      double v = 0.5 + 0.5 * std::sin((x + y) * 0.9) * std::cos((x - y) * 0.55);
      Rgba p = Mix(glow, Rgb(255, 255, 255), v * 0.6);
      // Alpha follows the same v, so each pixel is between 120 and 220 opaque. Brighter spots,
      // mixed up to 60 percent towards white, are also the more solid ones.
      p.a = (uint8_t)(120 + 100 * v);
      c.Set(x, y, p);
    }
  Rgba rim = Shade(glow, 1.5);
  // Without posts the rim is a frame around the whole picture. With posts only the top and bottom
  // rows of the curtain get the rim, since the posts close the sides.
  if (!posts) {
    c.Frame(0, 0, w, 16, rim);
    return c;
  }
  c.Rect(x0, 0, x1 - x0, 1, rim);
  c.Rect(x0, 15, x1 - x0, 1, rim);
  Rgba stone = Rgb(128, 122, 134);
  // The posts land exactly on the two three-pixel gaps left beside the curtain: columns 0 to 2 and
  // w - 3 to w - 1. Each post has a light left column, a dark right column, a darker foot, and a
  // rim-coloured cap with one white pixel.
  for (int px : {0, w - 3}) {
    c.Rect(px, 2, 3, 14, stone);
    c.Rect(px, 2, 1, 14, Shade(stone, 1.25));
    c.Rect(px + 2, 2, 1, 14, Shade(stone, 0.7));
    c.Rect(px, 14, 3, 2, Shade(stone, 0.8));
    c.Rect(px, 0, 3, 2, rim);
    c.Set(px + 1, 0, Rgb(255, 255, 255));
  }
  return c;
}

Canvas Stone(Rgba base, Rgba mark) {
  Canvas c(16, 16);
  c.Rect(4, 3, 8, 11, base);
  // The ellipse centred on row 4 rounds the top of the rectangle into a headstone shape. Later
  // rectangles draw the base, a highlight and a cross-shaped mark over it.
  c.Ellipse(8, 4, 4, 3, base);
  c.Rect(3, 13, 10, 3, Shade(base, 0.8));
  c.Rect(5, 4, 2, 9, Shade(base, 1.15));
  c.Rect(8, 6, 2, 5, mark);
  c.Rect(7, 7, 4, 1, mark);
  c.Outline(kInk);
  return c;
}

Canvas Spring() {
  Canvas c(16, 16);
  c.Ellipse(8, 9, 7.5, 6, Rgb(120, 120, 128));
  c.Ellipse(8, 9, 6, 4.5, Rgb(70, 150, 220));
  c.Ellipse(7, 8, 3, 2, Rgb(150, 210, 250));
  c.Set(10, 10, Rgb(240, 250, 255));
  c.Set(5, 7, Rgb(240, 250, 255));
  c.Outline(kInk);
  return c;
}

Canvas Talisman(Rgba paper, Rgba ink) {
  Canvas c(16, 16);
  c.Rect(5, 1, 6, 14, paper);
  c.Rect(5, 1, 6, 1, Shade(paper, 0.8));
  c.Line(7, 3, 9, 3, ink);
  c.Line(8, 3, 8, 12, ink);
  c.Line(6, 6, 10, 8, ink);
  c.Line(6, 10, 10, 10, ink);
  c.Outline(kInk);
  return c;
}

Canvas Gate(Rgba bar, Rgba stone) {
  Canvas c(16, 16);
  c.Rect(0, 0, 16, 3, stone);
  c.Rect(0, 0, 2, 16, stone);
  c.Rect(14, 0, 2, 16, stone);
  // Bars start at x = 3, 6, 9 and 12 and are two pixels wide, between the stone posts at 0 to 1
  // and 14 to 15. No Outline is called here, so the stone reaches the picture's edges.
  for (int x = 3; x < 14; x += 3) c.Rect(x, 3, 2, 13, bar);
  c.Rect(2, 8, 12, 1, Shade(bar, 0.7));
  c.Rect(0, 0, 16, 1, Shade(stone, 1.3));
  return c;
}

// A gold locket on its chain, hanging from a little wooden stake among the
// flowers of the memorial.
Canvas Pendant() {
  Canvas c(16, 16);
  Rgba wood = Rgb(150, 100, 60);
  c.Rect(3, 2, 2, 13, wood);
  c.Rect(2, 14, 4, 2, Shade(wood, 0.7));
  c.Rect(3, 2, 8, 2, wood);
  Rgba chain = Rgb(230, 200, 90);
  c.Line(10, 4, 8, 8, chain);
  c.Line(10, 4, 12, 8, chain);
  // The outer gold ellipse is the locket and the smaller red one its stone. The single pale pixel
  // afterwards is a highlight and must come last to stay visible.
  c.Ellipse(10, 10.5, 3, 3.3, Rgb(230, 180, 60));
  c.Ellipse(10, 10.5, 1.6, 1.8, Rgb(200, 40, 70));
  c.Set(9, 9, Rgb(255, 240, 200));
  c.Outline(kInk);
  return c;
}

// The keeper of the pass with the barrier board he bars the way with: 16 x 24,
// as large as the box that closes the pass's three rows.
Canvas KeeperWithBarrier(const Canvas& figure) {
  // The two wooden posts are painted first, so the figure drawn next overlaps them.
  Canvas c(16, 24);
  Rgba wood = Rgb(150, 100, 60);
  c.Rect(0, 8, 2, 16, Shade(wood, 0.8));
  c.Rect(14, 8, 2, 16, Shade(wood, 0.8));
  // The figure is drawn two rows down so the hat can fill the top rows above its head. The board
  // painted from row 14 then hides its lower body.
  c.Draw(figure, 0, 2);
  // a broad straw hat against the sun of the pass
  Rgba straw = Rgb(214, 182, 96);
  c.Ellipse(8, 3.5, 7.9, 2.2, straw);
  c.Rect(4, 0, 8, 3, straw);
  c.Rect(4, 2, 8, 1, Rgb(160, 50, 40));
  c.Rect(0, 14, 16, 10, Rgb(236, 230, 220));
  // Stripe starts step by 6 from -10, giving -10, -4, 2, 8 and 14. Each stripe is three parallel
  // lines running from row 23 up to row 14, nine pixels to the right. Starting left of zero lets a
  // stripe enter the board across its left edge.
  for (int x = -10; x < 16; x += 6)
    for (int k = 0; k < 3; ++k) c.Line(x + k, 23, x + k + 9, 14, Rgb(200, 40, 40));
  // The light top edge and dark bottom edge of the board are drawn after the stripes, so they stay
  // unbroken.
  c.Rect(0, 14, 16, 1, Shade(wood, 1.2));
  c.Rect(0, 23, 16, 1, Shade(wood, 0.6));
  c.Outline(kInk);
  return c;
}

Canvas Orb(Rgba glow) {
  Canvas c(16, 16);
  c.Rect(4, 11, 8, 2, Rgb(150, 140, 130));
  c.Rect(3, 13, 10, 3, Rgb(120, 110, 104));
  c.Disc(8, 7, 4.5, glow);
  c.Disc(7, 6, 2.5, Shade(glow, 1.35));
  c.Set(6, 5, Rgb(255, 255, 255));
  c.Outline(kInk);
  return c;
}

Canvas Crystal(Rgba glow) {
  Canvas c(16, 16);
  // Polygon takes a flat list of x, y pairs, so this is a five-point gem. The second polygon
  // repaints the left half lighter, and the centre line brighter still, to show a lit facet.
  c.Polygon({8, 0, 13, 6, 10, 15, 6, 15, 3, 6}, glow);
  c.Polygon({8, 0, 8, 15, 6, 15, 3, 6}, Shade(glow, 1.3));
  c.Line(8, 1, 8, 14, Shade(glow, 1.6));
  c.Outline(Shade(glow, 0.4));
  return c;
}

Canvas GoodsStand(int kind) {
  Canvas c(16, 16);
  Rgba wood = Rgb(150, 100, 60);
  c.Rect(1, 11, 14, 5, wood);
  c.Rect(1, 11, 14, 1, Shade(wood, 1.3));
  // kind picks the item on the stand. 0 is a knife, 1 a light plate, and any other value the hair
  // ornament. MakeCharacters passes only 0, 1 and 2.
  if (kind == 0) {  // knife
    c.Line(4, 9, 11, 2, Rgb(220, 226, 236));
    c.Line(5, 9, 12, 2, Rgb(170, 176, 190));
    c.Rect(3, 8, 3, 3, Rgb(120, 70, 40));
  } else if (kind == 1) {  // light plate
    c.Rect(4, 2, 8, 8, Rgb(190, 200, 214));
    c.Rect(6, 1, 4, 2, Rgb(150, 160, 176));
    c.Rect(4, 2, 1, 8, Rgb(230, 236, 246));
    c.Rect(7, 4, 2, 5, Rgb(150, 160, 176));
  } else {  // hair ornament
    c.Disc(8, 6, 3.5, Rgb(240, 120, 160));
    c.Disc(8, 6, 1.5, Rgb(255, 230, 120));
    c.Line(8, 9, 11, 10, Rgb(200, 200, 210));
  }
  c.Outline(kInk);
  return c;
}

Canvas Furniture(int kind) {
  Canvas c(16, 16);
  Rgba wood = Rgb(160, 108, 64);
  switch (kind) {
    case 0:  // bookshelf
      c.Rect(1, 0, 14, 16, Shade(wood, 0.8));
      // Shelves start at y = 1, 6 and 11. Every book with b % 3 == 1 starts one row lower and is
      // one row shorter, so the tops look uneven. The colour index (b + s) % 4 shifts the four
      // colours by one on each shelf.
      for (int s = 0; s < 3; ++s) {
        int y = 1 + s * 5;
        c.Rect(2, y, 12, 4, Rgb(60, 40, 30));
        Rgba books[] = {Rgb(200, 60, 60), Rgb(60, 120, 200), Rgb(220, 190, 80), Rgb(80, 160, 90)};
        for (int b = 0; b < 6; ++b) c.Rect(2 + b * 2, y + (b % 3 == 1), 2, 4 - (b % 3 == 1), books[(b + s) % 4]);
      }
      break;
    case 1:  // bed
      c.Rect(2, 0, 12, 16, wood);
      c.Rect(3, 1, 10, 4, Rgb(244, 244, 236));
      c.Rect(3, 5, 10, 10, Rgb(90, 130, 200));
      c.Rect(3, 5, 10, 1, Rgb(140, 175, 230));
      break;
    case 2:  // table
      c.Rect(1, 3, 14, 9, wood);
      c.Rect(1, 3, 14, 2, Shade(wood, 1.25));
      c.Rect(2, 12, 2, 3, Shade(wood, 0.7));
      c.Rect(12, 12, 2, 3, Shade(wood, 0.7));
      c.Disc(8, 6, 2, Rgb(240, 240, 240));
      break;
    case 3:  // potted plant
      c.Rect(5, 10, 6, 5, Rgb(190, 100, 60));
      c.Rect(4, 10, 8, 1, Rgb(220, 130, 80));
      c.Disc(8, 6, 4.5, Rgb(60, 150, 70));
      c.Disc(6, 5, 2, Rgb(100, 190, 100));
      c.Disc(10, 4, 1.5, Rgb(100, 190, 100));
      break;
    case 4:  // well
      c.Rect(1, 8, 14, 7, Rgb(140, 140, 150));
      for (int x = 1; x < 15; x += 4) c.Rect(x, 8, 1, 7, Rgb(100, 100, 110));
      c.Rect(3, 9, 10, 3, Rgb(40, 70, 120));
      c.Rect(2, 1, 2, 8, wood);
      c.Rect(12, 1, 2, 8, wood);
      c.Rect(1, 1, 14, 2, Rgb(170, 70, 50));
      break;
    case 5:  // lamp post
      c.Rect(7, 5, 2, 10, Rgb(60, 60, 70));
      c.Rect(5, 14, 6, 2, Rgb(60, 60, 70));
      c.Rect(5, 1, 6, 5, Rgb(255, 220, 120));
      c.Rect(6, 2, 4, 3, Rgb(255, 250, 210));
      c.Rect(4, 0, 8, 1, Rgb(60, 60, 70));
      break;
    case 6:  // notice board
      c.Rect(2, 9, 2, 7, Shade(wood, 0.7));
      c.Rect(12, 9, 2, 7, Shade(wood, 0.7));
      c.Rect(0, 1, 16, 10, wood);
      c.Rect(1, 2, 14, 8, Rgb(200, 160, 110));
      c.Rect(2, 3, 5, 4, Rgb(250, 250, 240));
      c.Rect(9, 4, 5, 5, Rgb(250, 240, 200));
      break;
    case 7:  // fence piece
      c.Rect(0, 5, 16, 2, wood);
      c.Rect(0, 10, 16, 2, wood);
      for (int x = 1; x < 16; x += 5) c.Rect(x, 2, 3, 14, Shade(wood, 1.15));
      break;
    case 8:  // gravestone
      c.Rect(4, 3, 8, 11, Rgb(150, 150, 160));
      c.Ellipse(8, 4, 4, 3, Rgb(150, 150, 160));
      c.Rect(2, 13, 12, 3, Rgb(110, 110, 120));
      c.Rect(7, 5, 2, 6, Rgb(100, 100, 110));
      c.Rect(5, 7, 6, 1, Rgb(100, 100, 110));
      break;
    case 9:  // memo on a pedestal
      c.Rect(5, 9, 6, 7, Rgb(150, 140, 130));
      c.Rect(3, 8, 10, 2, Rgb(180, 170, 160));
      c.Rect(4, 2, 8, 6, Rgb(250, 246, 226));
      c.Line(5, 4, 10, 4, Rgb(80, 80, 100));
      c.Line(5, 6, 9, 6, Rgb(80, 80, 100));
      break;
    case 10:  // barrel
      c.Rect(3, 2, 10, 13, wood);
      c.Rect(2, 4, 12, 9, wood);
      c.Rect(2, 4, 12, 1, Rgb(90, 90, 100));
      c.Rect(2, 11, 12, 1, Rgb(90, 90, 100));
      c.Rect(5, 2, 2, 13, Shade(wood, 1.2));
      break;
    case 11:  // cat statue
      c.Rect(3, 13, 10, 3, Rgb(120, 120, 130));
      c.Ellipse(8, 10, 4, 4, Rgb(170, 170, 180));
      c.Disc(8, 5, 3.5, Rgb(180, 180, 190));
      c.Polygon({4.5, 3, 5.5, -0.5, 7.5, 2.5}, Rgb(180, 180, 190));
      c.Polygon({8.5, 2.5, 10.5, -0.5, 11.5, 3}, Rgb(180, 180, 190));
      c.Set(7, 5, Rgb(90, 90, 100));
      c.Set(9, 5, Rgb(90, 90, 100));
      break;
    case 12:  // stairs
      // Five three-row steps at y = 1, 4, 7, 10 and 13 exactly fill rows 1 to 15. The shade factor
      // rises from 0.7 to 1.1, and the top-edge factor from 1.0 to 1.32, so each lower step is
      // lighter.
      for (int s = 0; s < 5; ++s) {
        int y = 1 + s * 3;
        c.Rect(1, y, 14, 3, Shade(Rgb(150, 140, 130), 0.7 + 0.1 * s));
        c.Rect(1, y, 14, 1, Shade(Rgb(150, 140, 130), 1.0 + 0.08 * s));
      }
      break;
    case 13:  // magic circle
      c.Ellipse(8, 8, 7.5, 7.5, Rgb(120, 80, 220, 200));
      c.Ellipse(8, 8, 6, 6, Rgb(40, 20, 80, 160));
      c.Ellipse(8, 8, 3, 3, Rgb(200, 170, 255, 220));
      // Six bright points lie on a circle of radius 5 every 60 degrees, rounded to whole pixels.
      // For example, a = 0 gives (13, 8) and a = 1 gives (11, 12).
      for (int a = 0; a < 6; ++a) {
        double t = a * 3.14159265 / 3;
        c.Set((int)std::lround(8 + 5 * std::cos(t)), (int)std::lround(8 + 5 * std::sin(t)), Rgb(255, 240, 255));
      }
      // Returns here so the shared Outline below is skipped. The semi-transparent rings keep their
      // own edge.
      return c;
  }
  c.Outline(kInk);
  return c;
}

// A single upright picture of a figure: its downward standing cell.
Canvas StandingFigure(const Figure& f) { return FigureCell(f, 1, 0); }

}  // namespace

// Writes the heroine's walking sheet and one picture per event number from 0 to 73. Every failure
// clears ctx.ok through NamedFigure, the default case or Save, but the loop still writes every
// index.
void MakeCharacters(Context& ctx) {
  // If no figure "rir" exists, NamedFigure reports it, clears ctx.ok and returns an empty figure.
  // A sheet is still saved in that case.
  ctx.Save("char/0.png", FigureSheet(NamedFigure(ctx, "rir")));

  for (int n = 0; n < 74; ++n) {
    std::string key = "ev." + std::to_string(n);
    Canvas c;
    // Number 24 is kept out of the sheet branch even when "ev.24" exists, so case 24 below saves
    // only its single standing picture. ctx.figures[key] in the sheet branch cannot insert a new
    // entry, since count has just found it.
    bool sheet = ctx.figures.count(key) && n != 24;
    if (sheet) {
      // Townsfolk that stand still show cell 0 all the time: let it face the
      // viewer, so a standing person is seen from the front.
      c = FigureSheet(ctx.figures[key]);
      Canvas front = FigureCell(ctx.figures[key], 1, 0);
      // Clearing the 16 x 16 area first keeps pixels of the old cell from showing through the
      // transparent parts of the front view.
      c.Rect(0, 0, 16, 16, kClear);
      c.Draw(front, 0, 0);
    } else {
      switch (n) {
        case 0: c = Chest(Rgb(170, 104, 48), Rgb(220, 180, 70), Rgb(250, 220, 90)); break;
        case 1: c = Signpost(); break;
        // Passing 24 takes the tall branch of Rock.
        case 2: c = Rock(Rgb(140, 130, 120), 24); break;  // fills the rock field's gap of three rows
        case 3: c = Door(Rgb(110, 100, 96), Rgb(120, 78, 44), Rgb(230, 200, 80), true, 16, 24); break;  // the cave door's passage
        case 4: c = Barrier(Rgb(140, 90, 230), 32, true); break;  // spans its 32 x 16 box
        case 5: c = Stone(Rgb(120, 170, 190), Rgb(250, 240, 150)); break;
        case 18: c = Spring(); break;
        case 19: c = Talisman(Rgb(250, 240, 210), Rgb(200, 40, 40)); break;
        case 24: c = StandingFigure(NamedFigure(ctx, "ev.24")); break;
        case 25: c = KeeperWithBarrier(StandingFigure(ParseFigure({"head=human", "body=tunic", "extras=helmet",
                                                                     "H=#4a3020", "C=#7a5a3a", "D=#4a3a2a",
                                                                     "L=#4a3a2a", "M=#8a8070"}))); break;
        // the gate of 402 closes a passage four cells wide
        case 26: c = Door(Rgb(70, 70, 80), Rgb(110, 84, 60), Rgb(200, 180, 90), false, 32, 16); break;
        // the temple doors close ways three cells wide
        case 27: c = Door(Rgb(150, 150, 160), Rgb(196, 204, 216), Rgb(120, 130, 150), true, 24); break;
        case 28: c = Door(Rgb(150, 150, 160), Rgb(236, 196, 80), Rgb(160, 110, 30), true, 24); break;
        // the trial cave's doors close ways three cells wide
        case 29: c = Door(Rgb(100, 60, 50), Rgb(196, 204, 216), Rgb(120, 130, 150), true, 24); break;
        case 30: c = Door(Rgb(100, 60, 50), Rgb(236, 196, 80), Rgb(160, 110, 30), true, 24); break;
        case 31: c = Orb(Rgb(220, 50, 60)); break;
        case 33: c = Gate(Rgb(130, 120, 110), Rgb(130, 120, 110)); break;
        // the tower door and the code door close the corridor of 411, four cells wide
        case 35: c = Door(Rgb(60, 50, 70), Rgb(90, 70, 110), Rgb(200, 180, 90), true, 32, 16); break;
        case 37: c = Chest(Rgb(200, 170, 80), Rgb(240, 240, 250), Rgb(220, 60, 80)); break;
        case 39: c = Barrier(Rgb(60, 160, 220), 16, false); break;
        case 46: c = Door(Rgb(90, 90, 100), Rgb(130, 140, 150), Rgb(80, 220, 120), false, 32, 16); break;
        case 53: c = Pendant(); break;
        // Event numbers 54 to 56 map to GoodsStand kinds 0 to 2. Numbers 57 to 65 map to Furniture
        // kinds 0 to 8.
        case 54: case 55: case 56: c = GoodsStand(n - 54); break;
        case 57: case 58: case 59: case 60: case 61: case 62: case 63: case 64: case 65:
          c = Furniture(n - 57); break;
        case 66: {
          c = ChickenSheet();
          // Copies the 16 x 16 area at x = 48, y = 0 of the chicken sheet into the first cell, the
          // same replacement the sheet branch makes for townsfolk.
          Canvas front = c.Crop(48, 0, 16, 16);
          c.Rect(0, 0, 16, 16, kClear);
          c.Draw(front, 0, 0);
          break;
        }
        // Furniture kinds 9 to 13 are reached only through event numbers 68 and 70 to 73.
        case 68: c = Furniture(9); break;
        case 69: c = Crystal(Rgb(120, 220, 240)); break;
        case 70: c = Furniture(10); break;
        case 71: c = Furniture(11); break;
        case 72: c = Furniture(12); break;
        case 73: c = Furniture(13); break;
        // Any number with neither a figure nor a case here ends up blank. It is reported, clears
        // ctx.ok, and still gets an empty 16 x 16 picture, so every file name up to 73 exists.
        default:
          std::fprintf(stderr, "art: event picture %d has no drawing\n", n);
          ctx.ok = false;
          c = Canvas(16, 16);
      }
    }
    // Save goes through WriteAtomically into OUT_DIR/events, so a failed write also clears ctx.ok.
    ctx.Save("events/" + std::to_string(n) + ".png", c);
  }
}

}  // namespace art
