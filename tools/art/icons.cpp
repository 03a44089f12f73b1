// Equipment and item icons (24x24 cells): each drawn from a few shapes and
// finished with a dark outline.
#include <cmath>

#include "tools/art/art.h"

namespace art {

namespace {

// Outline colour that Finish puts around every icon; Staff and Statuette also use it for single
// eye pixels.
const Rgba kLine = Rgb(34, 24, 34);
const Rgba kSteel = Rgb(200, 206, 218);
const Rgba kGoldC = Rgb(240, 200, 70);
const Rgba kSilverC = Rgb(200, 204, 214);
const Rgba kWood = Rgb(150, 96, 52);

// Takes the canvas by value and returns it, so each icon function can end with return Finish(c);
// it runs after every shape and kClear cut, so the outline is made from the finished drawing.
Canvas Finish(Canvas c) {
  c.Outline(kLine);
  return c;
}

// A blade from the hilt at the lower left to the tip at the upper right.
Canvas Sword(Rgba blade, Rgba guard, Rgba grip, int length, int width, Rgba edge) {
  // Each step k moves one pixel right and one up from (7, 16), and the width strips are offset one
  // pixel right and down, so the blade stays a diagonal band; with length 12 the last step sits at
  // (18, 5).
  Canvas c(24, 24);
  int x0 = 5, y0 = 18;
  for (int k = 0; k < length; ++k) {
    int x = x0 + 2 + k, y = y0 - 2 - k;
    // Only the first strip (w == 0) takes Shade(blade, 1.25); the other strips keep the plain
    // blade colour.
    for (int w = 0; w < width; ++w) c.Set(x + w, y + w, w == 0 ? Shade(blade, 1.25) : blade);
    // The edge pixel goes one column past the last strip and one row above it; with length 14 and
    // width 3 it lands at x 23, the last column of the 24-pixel cell, so a length plus width above
    // 17 would run off the cell.
    c.Set(x + width, y + width - 1, edge);
  }
  // The tip is one step beyond the last blade step: length 12 puts it at (19, 4).
  c.Set(x0 + 2 + length, y0 - 2 - length, Shade(blade, 1.3));
  // Guard: two parallel lines from about (4, 15) to (9, 19), across the blade's axis at the hilt;
  // the second is one column over and shaded 0.8.
  c.Line(x0 - 1, y0 - 3, x0 + 3, y0 + 1, guard);
  c.Line(x0, y0 - 3, x0 + 4, y0 + 1, Shade(guard, 0.8));
  // Grip runs from the guard down and left to (3, 22), where the pommel disc below caps it.
  c.Line(x0 - 2, y0 + 4, x0 + 1, y0 + 1, grip);
  c.Line(x0 - 1, y0 + 4, x0 + 2, y0 + 1, Shade(grip, 0.8));
  c.Disc(x0 - 2, y0 + 4, 1.2, guard);
  return Finish(c);
}

// The shaft is two adjacent diagonal lines toward (17, 7); shine picks a round glowing head,
// otherwise a square one.
Canvas Rod(Rgba shaft, Rgba head, bool shine) {
  Canvas c(24, 24);
  c.Line(4, 20, 17, 7, shaft);
  c.Line(5, 20, 18, 7, Shade(shaft, 0.75));
  if (shine) {
    // Halo first: the head colour at alpha 80 in a radius-5 disc, then the solid radius-3.2 head
    // over it and a white glint up and left of centre.
    c.Disc(18.5, 5.5, 5, Rgb(head.r, head.g, head.b, 80));
    c.Disc(18.5, 5.5, 3.2, head);
    c.Disc(17.5, 4.5, 1.3, Rgb(255, 255, 255));
  } else {
    // The square head covers x 16..19, y 5..8; its top row is redrawn with Shade factor 1.3.
    c.Rect(16, 5, 4, 4, head);
    c.Rect(16, 5, 4, 1, Shade(head, 1.3));
  }
  return Finish(c);
}

Canvas Fist(Rgba skin, Rgba band) {
  Canvas c(24, 24);
  c.Ellipse(12, 12, 7, 6, skin);
  // Four knuckles sit at x 7.5, 10.5, 13.5 and 16.5 along y 7.
  for (int k = 0; k < 4; ++k) c.Ellipse(7.5 + k * 3, 7, 1.7, 2.3, Shade(skin, 1.08));
  // The three creases at x 9, 12 and 15 fall halfway between neighbouring knuckles.
  for (int k = 0; k < 3; ++k) c.Line(9 + k * 3, 6, 9 + k * 3, 9, Shade(skin, 0.75));
  c.Ellipse(6, 14, 2.5, 3, skin);
  // Wrist band spans x 7..16, y 17..20, with its top row shaded 1.3.
  c.Rect(7, 17, 10, 4, band);
  c.Rect(7, 17, 10, 1, Shade(band, 1.3));
  return Finish(c);
}

Canvas Knife() {
  Canvas c(24, 24);
  // Blade runs from the hilt near (10, 15) to the point near (20, 5); the pale line drawn next
  // lies just inside its upper left side.
  c.Polygon({9, 14, 19, 4, 20, 5, 12, 16}, kSteel);
  c.Line(10, 14, 19, 5, Rgb(245, 248, 255));
  // Guard block at x 7..11, y 14..15; the three handle lines run down and left from it to x 4..5.
  c.Rect(7, 14, 5, 2, Rgb(60, 60, 70));
  c.Line(4, 20, 9, 15, Rgb(90, 60, 40));
  c.Line(5, 20, 10, 15, Rgb(70, 46, 30));
  c.Line(5, 21, 10, 16, Rgb(70, 46, 30));
  return Finish(c);
}

// Garments: 0 dress, 1 layered, 2 overalls, 3 coat, 4 plate, 5 robe.
Canvas Garment(int shape, Rgba main, Rgba trim) {
  Canvas c(24, 24);
  // sh is the shadow tone every shape uses for its sleeves, side panels or centre seams.
  Rgba sh = Shade(main, 0.78);
  // The switch has no default: a shape outside 0..5 draws nothing, and Finish gets an empty
  // canvas.
  switch (shape) {
    case 0:  // dress with a bow
      c.Polygon({8, 4, 16, 4, 17, 11, 21, 21, 3, 21, 7, 11}, main);
      c.Polygon({5, 5, 8, 4, 8, 9, 4, 9}, sh);
      c.Polygon({19, 5, 16, 4, 16, 9, 20, 9}, sh);
      c.Rect(7, 11, 10, 2, trim);
      c.Disc(12, 12, 1.6, Shade(trim, 1.3));
      c.Rect(3, 20, 18, 1, Shade(main, 1.25));
      break;
    case 1:  // layered: shirt under a vest
      // The shirt is drawn first in the trim colour; the two main-colour vest halves laid over it
      // leave a strip of shirt showing between x 11 and 13.
      c.Polygon({3, 6, 8, 3, 16, 3, 21, 6, 19, 10, 17, 9, 17, 21, 7, 21, 7, 9, 5, 10}, trim);
      c.Polygon({8, 4, 11, 4, 11, 21, 7, 21}, main);
      c.Polygon({13, 4, 16, 4, 17, 21, 13, 21}, main);
      c.Line(11, 4, 13, 7, Shade(trim, 0.8));
      break;
    case 2:  // overalls
      // Bib, waistband and two legs in the main colour; the straps from y 3 reach down into the
      // bib.
      c.Rect(7, 10, 10, 6, main);
      c.Rect(5, 15, 14, 2, main);
      c.Rect(5, 16, 6, 6, main);
      c.Rect(13, 16, 6, 6, main);
      c.Rect(11, 17, 2, 5, kClear);
      c.Rect(8, 3, 2, 8, main);
      c.Rect(14, 3, 2, 8, main);
      // Shaded pocket on the bib; the two trim discs at y 10 are where the straps meet it.
      c.Rect(9, 11, 6, 3, sh);
      c.Disc(9, 10, 1, trim);
      c.Disc(15, 10, 1, trim);
      break;
    case 3:  // pea coat
      c.Polygon({3, 7, 8, 3, 16, 3, 21, 7, 20, 21, 4, 21}, main);
      // Collar in the trim colour, a V whose point reaches (12, 9), where the shaded centre seam
      // begins.
      c.Polygon({8, 3, 12, 9, 16, 3, 14, 3, 12, 6, 10, 3}, trim);
      c.Line(12, 9, 12, 21, sh);
      // Two columns of gold buttons at x 9 and 15, on rows 11, 15 and 19.
      for (int y : {11, 15, 19}) { c.Set(9, y, kGoldC); c.Set(15, y, kGoldC); }
      // Shaded strips down both sides, x 3..4 and 19..20, from y 7 to 20.
      c.Rect(3, 7, 2, 14, sh);
      c.Rect(19, 7, 2, 14, sh);
      break;
    case 4:  // light plate
      // Breastplate ending in a point at (12, 21); under the shaded neck piece, two lighter lines
      // give a centre ridge and a left highlight, and the trim disc sits on the ridge.
      c.Polygon({4, 6, 9, 3, 15, 3, 20, 6, 19, 14, 12, 21, 5, 14}, main);
      c.Polygon({9, 3, 15, 3, 14, 6, 10, 6}, sh);
      c.Line(12, 7, 12, 19, Shade(main, 1.3));
      c.Line(6, 8, 9, 15, Shade(main, 1.2));
      c.Disc(12, 11, 1.5, trim);
      break;
    case 5:  // robe
      // The robe widens from the shoulders at y 8 to the hem at y 21; trim adds a V collar, a sash
      // on rows 12..13 and a hem line on row 20.
      c.Polygon({9, 3, 15, 3, 18, 8, 21, 21, 3, 21, 6, 8}, main);
      c.Polygon({9, 3, 12, 8, 15, 3}, trim);
      c.Rect(6, 12, 12, 2, trim);
      c.Line(12, 14, 12, 21, sh);
      c.Rect(3, 20, 18, 1, trim);
      break;
  }
  return Finish(c);
}

Canvas Ring(Rgba band, Rgba gem, double radius) {
  Canvas c(24, 24);
  // The band is an ellipse 0.8 as tall as it is wide; two clear ellipses 2 px smaller, one half a
  // pixel lower, hollow it, so radius 6 leaves a hole 4 by 2.8.
  c.Ellipse(12, 14, radius, radius * 0.8, band);
  c.Ellipse(12, 14, radius - 2, radius * 0.8 - 2, kClear);
  c.Ellipse(12, 14.5, radius - 2, radius * 0.8 - 2, kClear);
  // Shadow stroke on the lower left of the band, placed from the integer part of the radius:
  // radius 6 runs it from (7, 15) to (9, 18), radius 4.5 from (9, 15) to (11, 18).
  c.Line(12 - (int)radius + 1, 15, 12 - (int)radius + 3, 18, Shade(band, 0.7));
  // Only the alpha is tested, so a gem with alpha 0 gives a plain band.
  if (gem.a) {
    // Diamond jewel above the band; its left half is redrawn with Shade 1.3, with a white glint at
    // (11, 6).
    c.Polygon({12, 3, 16, 7, 12, 11, 8, 7}, gem);
    c.Polygon({12, 3, 12, 11, 8, 7}, Shade(gem, 1.3));
    c.Set(11, 6, Rgb(255, 255, 255));
  }
  return Finish(c);
}

Canvas Earrings(Rgba metal, Rgba gem) {
  Canvas c(24, 24);
  // Two earrings, centred at x 7 and x 16.
  for (int s : {7, 16}) {
    // Hoop: a small ellipse with its centre pixel cleared, then a wire down to y 12.
    c.Ellipse(s, 6, 2, 2.5, metal);
    c.Set(s, 6, kClear);
    c.Line(s, 8, s, 12, metal);
    // The + 0.0 terms turn the int s into a double inside the braced list, which would reject a
    // plain int variable as a narrowing conversion.
    c.Polygon({s - 2.5, 15.0, s + 0.0, 11.0, s + 2.5, 15.0, s + 0.0, 20.0}, gem);
    c.Set(s - 1, 14, Shade(gem, 1.5));
  }
  return Finish(c);
}

Canvas Necklace(Rgba chain, Rgba gem, bool heart) {
  Canvas c(24, 24);
  // Chain: 41 points on half an ellipse, t from 0 to pi; k 0 gives (4, 4), k 20 the low point (12,
  // 13) and k 40 (20, 4), each rounded to the nearest pixel.
  for (int k = 0; k <= 40; ++k) {
    double t = M_PI * k / 40.0;
    c.Set((int)std::lround(12 - 8 * std::cos(t)), (int)std::lround(4 + 9 * std::sin(t)), chain);
  }
  if (heart) {
    // Heart: two lobes at y 15.5 and a triangle pointing down to y 21.5.
    c.Disc(10.5, 15.5, 2.6, gem);
    c.Disc(13.5, 15.5, 2.6, gem);
    c.Polygon({8, 16.5, 16, 16.5, 12, 21.5}, gem);
  } else {
    // Otherwise a diamond from y 13 to 21 hanging below the chain's low point.
    c.Polygon({12, 13, 15, 17, 12, 21, 9, 17}, gem);
  }
  // The glint at (10, 15) is drawn for both pendant shapes, after them.
  c.Set(10, 15, Shade(gem, 1.6));
  return Finish(c);
}

Canvas Bracelet(Rgba band, Rgba gem) {
  Canvas c(24, 24);
  c.Ellipse(12, 12, 9, 6, band);
  c.Ellipse(12, 12, 6, 3.5, kClear);
  c.Ellipse(12, 9, 7, 2, Shade(band, 1.3));
  // The hole is cleared a second time because the highlight ellipse above spans rows 7..11 and
  // overlaps the hole, which begins near row 8.5; without this the hole would partly fill in.
  c.Ellipse(12, 12, 6, 3.5, kClear);
  // Three gems at x 7, 12 and 17 along the lower edge.
  for (int k = -1; k <= 1; ++k) c.Disc(12 + k * 5, 16.5, 1.4, gem);
  return Finish(c);
}

Canvas HairOrnament() {
  Canvas c(24, 24);
  c.Line(4, 20, 14, 10, kSilverC);
  c.Line(5, 20, 15, 10, Shade(kSilverC, 0.7));
  for (int k = 0; k < 5; ++k) {
    // Five petals 72 degrees apart starting straight up (minus pi/2): k 0 lands at (15, 5), 4 px
    // above the centre (15, 9); the yellow centre disc is drawn over them.
    double a = k * 2 * M_PI / 5 - M_PI / 2;
    c.Disc(15 + 4 * std::cos(a), 9 + 4 * std::sin(a), 2.8, Rgb(246, 140, 180));
  }
  c.Disc(15, 9, 2, Rgb(255, 230, 110));
  return Finish(c);
}

// ---- items -------------------------------------------------------------------

Canvas Omamori(Rgba cloth, Rgba cord) {
  Canvas c(24, 24);
  // Pouch body x 7..16, y 7..20 with a peaked top meeting at (12, 4), where both cord lines start.
  c.Rect(7, 7, 10, 14, cloth);
  c.Polygon({7, 7, 12, 4, 17, 7}, cloth);
  c.Rect(7, 7, 10, 1, Shade(cloth, 0.8));
  // Lighter panel with a dark bar in its middle; the band on rows 19..20 shades the bottom.
  c.Rect(9, 10, 6, 7, Shade(cloth, 1.25));
  c.Rect(11, 11, 2, 5, Shade(cloth, 0.6));
  c.Line(12, 4, 10, 1, cord);
  c.Line(12, 4, 14, 1, cord);
  c.Rect(7, 19, 10, 2, Shade(cloth, 0.75));
  return Finish(c);
}

Canvas Letter(Rgba seal) {
  Canvas c(24, 24);
  // Envelope x 3..20, y 6..17; the two flap lines meet at (12, 13), where the seal disc covers the
  // join.
  c.Rect(3, 6, 18, 12, Rgb(246, 240, 220));
  c.Line(3, 6, 12, 13, Rgb(190, 180, 160));
  c.Line(20, 6, 12, 13, Rgb(190, 180, 160));
  c.Disc(12, 13, 2.2, seal);
  c.Rect(3, 17, 18, 1, Rgb(210, 200, 180));
  return Finish(c);
}

Canvas Hammer() {
  Canvas c(24, 24);
  c.Line(5, 20, 14, 11, kWood);
  c.Line(6, 20, 15, 11, Shade(kWood, 0.75));
  // The head is a diamond around (16, 8) at the end of the handle; the lighter strip is redrawn
  // along its upper left side.
  c.Polygon({10, 8, 16, 2, 22, 8, 16, 14}, Rgb(120, 124, 136));
  c.Polygon({10, 8, 16, 2, 17, 3, 11, 9}, Rgb(180, 186, 200));
  return Finish(c);
}

Canvas Key(Rgba metal, Rgba gem) {
  Canvas c(24, 24);
  // Bow of radius 4.5 at (7, 8) with a radius-2 hole; the two-pixel shaft runs to (20, 20), with
  // three short teeth across it near the end.
  c.Disc(7, 8, 4.5, metal);
  c.Disc(7, 8, 2, kClear);
  c.Line(10, 11, 19, 20, metal);
  c.Line(11, 11, 20, 20, metal);
  c.Line(15, 18, 17, 16, metal);
  c.Line(17, 20, 19, 18, metal);
  c.Line(16, 19, 18, 17, metal);
  c.Set(5, 6, Shade(metal, 1.4));
  // The gem is drawn only when its alpha is nonzero; item 3 passes kClear and gets a plain key.
  if (gem.a) c.Disc(7, 4.5, 1.2, gem);
  return Finish(c);
}

Canvas Photo() {
  Canvas c(24, 24);
  // White border x 3..20, y 4..19 around a sky panel x 5..18, y 6..15, whose bottom three rows are
  // ground.
  c.Rect(3, 4, 18, 16, Rgb(250, 250, 244));
  c.Rect(5, 6, 14, 10, Rgb(150, 200, 240));
  c.Rect(5, 13, 14, 3, Rgb(120, 190, 100));
  // Mei's face: a cat-eared girl.
  c.Disc(12, 11, 3, Rgb(250, 214, 182));
  c.Polygon({8.5, 10, 9.5, 6.5, 11, 9}, Rgb(90, 58, 42));
  c.Polygon({13, 9, 14.5, 6.5, 15.5, 10}, Rgb(90, 58, 42));
  c.Ellipse(12, 9, 3.3, 1.6, Rgb(90, 58, 42));
  c.Rect(9, 14, 6, 2, Rgb(240, 150, 180));
  return Finish(c);
}

Canvas Staff(Rgba shaft, Rgba head, int kind) {
  Canvas c(24, 24);
  // Shaft from (5, 21) up to about (16, 8); kind picks the head, and any kind other than 0 or 1
  // takes the last branch.
  c.Line(5, 21, 15, 8, shaft);
  c.Line(6, 21, 16, 8, Shade(shaft, 0.75));
  if (kind == 0) {  // cat head
    // Disc with two ear triangles, two eye pixels in kLine and a pink nose pixel at (16, 8).
    c.Disc(17, 6, 4, head);
    c.Polygon({13.5, 5, 14, 0.5, 16.5, 3}, head);
    c.Polygon({17.5, 3, 20, 0.5, 20.5, 5}, head);
    c.Set(15, 6, kLine); c.Set(18, 6, kLine);
    c.Set(16, 8, Rgb(240, 130, 150));
  } else if (kind == 1) {  // dark crystal with horns
    // Crystal diamond from y 0 to 12 with its left half shaded 1.3 and two dark red horns on
    // either side.
    c.Polygon({17, 0, 21, 6, 17, 12, 13, 6}, head);
    c.Polygon({17, 0, 17, 12, 13, 6}, Shade(head, 1.3));
    c.Line(12, 2, 14, 6, Rgb(120, 30, 50));
    c.Line(22, 2, 20, 6, Rgb(120, 30, 50));
  } else {  // lake: a blue drop in a ring
    // A pale ring 1.5 px thick (radius 5 minus the cleared 3.5), with the drop drawn into the hole
    // afterwards.
    c.Ellipse(17, 6, 5, 5, Rgb(200, 220, 240));
    c.Ellipse(17, 6, 3.5, 3.5, kClear);
    c.Polygon({17, 2, 19.5, 7, 17, 9.5, 14.5, 7}, head);
    c.Set(16, 6, Rgb(255, 255, 255));
  }
  return Finish(c);
}

Canvas Orb(Rgba col) {
  Canvas c(24, 24);
  // Translucent halo (alpha 90, radius 8) behind the radius-6.5 sphere; highlight and glint sit up
  // and left, and a darker ellipse at y 17 lies underneath.
  c.Disc(12, 12, 8, Rgb(col.r, col.g, col.b, 90));
  c.Disc(12, 12, 6.5, col);
  c.Disc(10, 10, 3, Shade(col, 1.35));
  c.Disc(9, 9, 1.2, Rgb(255, 255, 255));
  c.Ellipse(12, 17, 4, 1.2, Shade(col, 0.6));
  return Finish(c);
}

Canvas Pendant(Rgba gem, Rgba frame) {
  Canvas c(24, 24);
  // Same half-ellipse method as Necklace with 31 points, from (6, 2) down to (12, 9), where the
  // top of the frame ellipse (15 minus 6) meets it, and back up to (18, 2).
  for (int k = 0; k <= 30; ++k) {
    double t = M_PI * k / 30.0;
    c.Set((int)std::lround(12 - 6 * std::cos(t)), (int)std::lround(2 + 7 * std::sin(t)), frame);
  }
  c.Ellipse(12, 15, 5, 6, frame);
  c.Ellipse(12, 15, 3.4, 4.4, gem);
  c.Disc(11, 13, 1.3, Shade(gem, 1.6));
  return Finish(c);
}

Canvas Document() {
  Canvas c(24, 24);
  // Paper x 5..18, y 3..20 with tan bands on its top and bottom two rows, three text lines at y 7,
  // 10 and 13, and a red seal.
  c.Rect(5, 3, 14, 18, Rgb(246, 240, 220));
  c.Rect(5, 3, 14, 2, Rgb(200, 170, 110));
  c.Rect(5, 19, 14, 2, Rgb(200, 170, 110));
  for (int y : {7, 10, 13}) c.Line(7, y, 16, y, Rgb(90, 90, 110));
  c.Disc(14, 16, 2, Rgb(220, 60, 60));
  return Finish(c);
}

Canvas Compass() {
  Canvas c(24, 24);
  // Brass case of radius 8 at (12, 13) with its loop at x 11..12, y 3..5 on top; the red and dark
  // needles share their base at y 13, and the white centre pixel is drawn last over both.
  c.Disc(12, 13, 8, Rgb(200, 160, 70));
  c.Disc(12, 13, 6.5, Rgb(250, 248, 236));
  c.Polygon({12, 7, 14, 13, 10, 13}, Rgb(220, 50, 50));
  c.Polygon({12, 19, 14, 13, 10, 13}, Rgb(60, 70, 90));
  c.Rect(11, 3, 2, 3, Rgb(200, 160, 70));
  c.Set(12, 13, Rgb(255, 255, 255));
  return Finish(c);
}

Canvas Statuette() {
  Canvas c(24, 24);
  // Grey base, body and eared head with kLine eyes; the lighter strip at x 9..10 is drawn last
  // over the body.
  c.Rect(6, 18, 12, 4, Rgb(120, 110, 100));
  c.Rect(8, 11, 8, 8, Rgb(200, 190, 150));
  c.Disc(12, 8, 4, Rgb(210, 200, 160));
  c.Polygon({8.5, 6, 9, 2, 11, 5}, Rgb(210, 200, 160));
  c.Polygon({13, 5, 15, 2, 15.5, 6}, Rgb(210, 200, 160));
  c.Set(10, 8, kLine); c.Set(14, 8, kLine);
  c.Rect(9, 12, 2, 6, Rgb(230, 222, 190));
  return Finish(c);
}

Canvas Shoes(Rgba main, Rgba sole, bool wings) {
  Canvas c(24, 24);
  // Shoe profile with the toe to the right; the sole spans x 4..20, rows 19..20. With wings, two
  // feathers reach left from the heel to x 0.5.
  c.Polygon({4, 10, 10, 10, 11, 15, 19, 16, 20, 19, 4, 19}, main);
  c.Rect(4, 19, 17, 2, sole);
  c.Rect(4, 10, 6, 2, Shade(main, 1.3));
  c.Line(6, 13, 9, 13, Shade(main, 0.7));
  if (wings) {
    c.Polygon({4, 11, 0.5, 6, 2, 12}, Rgb(250, 250, 255));
    c.Polygon({4, 13, 0.5, 10, 1.5, 15}, Rgb(230, 236, 250));
  }
  return Finish(c);
}

Canvas Glasses() {
  Canvas c(24, 24);
  // Lenses at x 7 and 17: gold rims of radius 4.5 end near x 11.5 and 12.5, so the bridge from x
  // 11 to 13 joins them; the arms run up to x 1 and x 23.
  for (int s : {7, 17}) {
    c.Disc(s, 13, 4.5, Rgb(220, 190, 80));
    c.Disc(s, 13, 3.3, Rgb(170, 220, 250));
    c.Set(s - 1, 12, Rgb(255, 255, 255));
  }
  c.Line(11, 12, 13, 12, Rgb(220, 190, 80));
  c.Line(2, 12, 1, 9, Rgb(220, 190, 80));
  c.Line(22, 12, 23, 9, Rgb(220, 190, 80));
  return Finish(c);
}

Canvas Cross() {
  Canvas c(24, 24);
  // Vertical bar x 10..13, y 3..20 and cross bar x 5..18, y 8..11; their first column and row are
  // redrawn pale, and the blue gem sits at the crossing centre (12, 10).
  c.Rect(10, 3, 4, 18, kSilverC);
  c.Rect(5, 8, 14, 4, kSilverC);
  c.Rect(10, 3, 1, 18, Rgb(250, 250, 255));
  c.Rect(5, 8, 14, 1, Rgb(250, 250, 255));
  c.Disc(12, 10, 1.6, Rgb(90, 160, 240));
  return Finish(c);
}

Canvas Memo(bool folded) {
  Canvas c(24, 24);
  c.Rect(5, 4, 14, 16, Rgb(255, 246, 170));
  // folded adds a darker triangle in the lower right corner of the note.
  if (folded) c.Polygon({14, 20, 19, 15, 19, 20}, Rgb(220, 200, 120));
  // "1 2 3 4" scribbles.
  for (int k = 0; k < 4; ++k) c.Rect(7 + k * 3, 8, 2, 3, Rgb(60, 60, 90));
  // Two text lines under the four marks at x 7, 10, 13 and 16, the second shorter.
  c.Line(7, 14, 16, 14, Rgb(60, 60, 90));
  c.Line(7, 17, 13, 17, Rgb(60, 60, 90));
  return Finish(c);
}

Canvas Talisman(Rgba paper, Rgba ink) {
  Canvas c(24, 24);
  // Paper strip x 7..16, y 2..21 with its top two rows shaded; the ink makes one vertical and
  // three crossing strokes, and a red seal sits at the foot.
  c.Rect(7, 2, 10, 20, paper);
  c.Rect(7, 2, 10, 2, Shade(paper, 0.75));
  c.Line(12, 5, 12, 19, ink);
  c.Line(9, 7, 15, 7, ink);
  c.Line(9, 11, 15, 13, ink);
  c.Line(10, 16, 14, 16, ink);
  c.Disc(12, 19, 1.5, Rgb(220, 40, 40));
  return Finish(c);
}

// Lays cells side by side at x i * 24 in a strip count cells wide; cells beyond count are dropped
// and missing ones leave blank slots, so 9 icons in a 10-slot row give 240 px with the last 24
// columns empty.
Canvas Row(const std::vector<Canvas>& cells, int count) {
  Canvas r(24 * count, 24);
  for (size_t i = 0; i < cells.size() && (int)i < count; ++i) r.Draw(cells[i], (int)i * 24, 0);
  return r;
}

}  // namespace

void MakeIcons(Context& ctx) {
  // fire and truth colour only sword edges; battle colours both the guard and the edge of the
  // third sword.
  Rgba fire = Rgb(230, 50, 20), battle = Rgb(150, 60, 200), truth = Rgb(240, 200, 70);
  std::vector<Canvas> arms = {
      Fist(Rgb(250, 214, 182), Rgb(240, 90, 110)),
      Fist(Rgb(196, 120, 70), Rgb(120, 70, 40)),
      Rod(Rgb(130, 134, 146), Rgb(100, 104, 116), false),
      Rod(Rgb(220, 210, 170), Rgb(255, 250, 170), true),
      Knife(),
      Sword(kSteel, Rgb(150, 110, 60), Rgb(90, 60, 40), 12, 2, Shade(kSteel, 0.7)),
      Sword(Rgb(255, 170, 80), Rgb(200, 60, 40), Rgb(90, 30, 20), 12, 2, fire),
      Sword(Rgb(190, 196, 220), battle, Rgb(60, 30, 80), 13, 3, battle),
      Sword(Rgb(250, 250, 255), kGoldC, Rgb(80, 80, 160), 14, 3, truth),
  };
  // Each row is saved 10 slots wide, though each list here holds 9 icons.
  ctx.Save("char/arms.png", Row(arms, 10));
  std::vector<Canvas> clothes = {
      Garment(0, Rgb(246, 150, 180), Rgb(255, 255, 255)),
      Garment(1, Rgb(110, 150, 110), Rgb(240, 236, 220)),
      Garment(2, Rgb(70, 110, 190), Rgb(240, 210, 90)),
      Garment(3, Rgb(50, 60, 100), Rgb(80, 90, 140)),
      Garment(4, Rgb(196, 204, 220), Rgb(80, 160, 240)),
      Garment(5, Rgb(110, 90, 160), Rgb(240, 220, 130)),
      Garment(5, Rgb(220, 70, 40), Rgb(255, 200, 80)),
      Garment(5, Rgb(70, 50, 110), Rgb(190, 190, 210)),
      Garment(5, Rgb(246, 246, 255), kGoldC),
  };
  ctx.Save("char/clothes.png", Row(clothes, 10));
  std::vector<Canvas> acc = {
      Ring(Rgb(246, 170, 200), Rgb(255, 120, 170), 4.5),
      Earrings(kGoldC, Rgb(90, 200, 240)),
      Necklace(kSilverC, Rgb(120, 200, 120), false),
      Bracelet(kSilverC, Rgb(240, 80, 100)),
      HairOrnament(),
      Ring(kSilverC, Rgb(90, 140, 240), 6),
      Ring(kGoldC, Rgb(255, 90, 30), 6),
      Ring(Rgb(120, 110, 140), Rgb(170, 70, 220), 6),
      Ring(Rgb(250, 246, 220), Rgb(250, 250, 255), 6.5),
  };
  ctx.Save("char/accessories.png", Row(acc, 10));

  // The order of this list is the sheet layout: entry i goes to column i % 9, row i / 9.
  std::vector<Canvas> items = {
      Omamori(Rgb(220, 60, 70), Rgb(240, 200, 80)),        // 0 charm
      Letter(Rgb(200, 50, 50)),                            // 1 letter
      Hammer(),                                            // 2
      Key(Rgb(190, 130, 70), kClear),                      // 3 cave key
      Photo(),                                             // 4
      Staff(kWood, Rgb(240, 170, 80), 0),                  // 5 cat staff
      Staff(Rgb(60, 40, 70), Rgb(110, 40, 150), 1),        // 6 dark staff
      Staff(Rgb(200, 200, 220), Rgb(70, 150, 240), 2),     // 7 lake staff
      Key(kSilverC, Rgb(120, 160, 240)),                   // 8 temple key (silver)
      Key(kGoldC, Rgb(240, 80, 80)),                       // 9 temple key (gold)
      Orb(Rgb(230, 60, 70)),                               // 10 red orb
      Orb(Rgb(170, 10, 40)),                               // 11 crimson orb
      Pendant(Rgb(90, 170, 230), kSilverC),                // 12 keepsake pendant
      Document(),                                          // 13 request
      Compass(),                                           // 14
      Key(kSilverC, Rgb(240, 130, 40)),                    // 15 trial cave key (silver)
      Key(kGoldC, Rgb(255, 150, 40)),                      // 16 trial cave key (gold)
      Statuette(),                                         // 17
      Key(Rgb(110, 116, 130), Rgb(90, 220, 120)),          // 18 gate key
      Shoes(Rgb(90, 200, 230), Rgb(240, 240, 250), true),  // 19 jump shoes
      Shoes(Rgb(130, 136, 150), Rgb(70, 74, 84), false),   // 20 iron shoes
      Glasses(),                                           // 21
      Cross(),                                             // 22
      Rod(Rgb(250, 240, 200), Rgb(255, 255, 230), true),   // 23 true rod
      Omamori(Rgb(246, 150, 190), Rgb(255, 255, 255)),     // 24 Mei's charm
      Memo(false),                                         // 25 memo
      Memo(true),                                          // 26 the true memo
      Talisman(Rgb(250, 236, 220), Rgb(220, 40, 40)),      // 27 red
      Talisman(Rgb(226, 236, 250), Rgb(40, 80, 220)),      // 28 blue
      Talisman(Rgb(252, 246, 200), Rgb(210, 170, 20)),     // 29 yellow
      Talisman(Rgb(226, 246, 226), Rgb(40, 160, 60)),      // 30 green
      Talisman(Rgb(240, 226, 250), Rgb(140, 50, 190)),     // 31 purple
      Talisman(Rgb(240, 230, 214), Rgb(130, 80, 40)),      // 32 brown
      Talisman(Rgb(255, 255, 255), Rgb(170, 170, 180)),    // 33 white
      Talisman(Rgb(200, 200, 206), Rgb(20, 20, 28)),       // 34 black
      Pendant(Rgb(250, 130, 170), kGoldC),                 // 35 memory pendant
  };
  // The sheet is 9 columns by 4 rows of 24 px; the loop reads exactly 36 entries, so items must
  // hold at least 36. Entry 10 lands at (24, 24), entry 35 at (192, 72).
  Canvas sheet(216, 96);
  for (int i = 0; i < 36; ++i) sheet.Draw(items[i], (i % 9) * 24, (i / 9) * 24);
  ctx.Save("char/item.png", sheet);
}

}  // namespace art
