// Pixel canvas and drawing primitives of the picture generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Rgba& o) const { return !(*this == o); }
};

constexpr Rgba kClear{0, 0, 0, 0};
Rgba Hex(const char* text);            // "#rrggbb" or "#rrggbbaa"
Rgba Rgb(int r, int g, int b, int a = 255);
Rgba Mix(Rgba a, Rgba b, double t);    // t = 0 gives a, 1 gives b
Rgba Shade(Rgba c, double f);          // f < 1 darker, > 1 lighter (toward white)

// Deterministic random numbers (the same pictures on every run).
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) { if (!s) s = 1; }
  uint32_t Next() { s ^= s << 13; s ^= s >> 17; s ^= s << 5; return s; }
  int Int(int n) { return n <= 0 ? 0 : (int)(Next() % (uint32_t)n); }
  double Real() { return (Next() & 0xffffff) / double(0x1000000); }
};

struct Canvas {
  int w = 0, h = 0;
  std::vector<Rgba> px;
  Canvas() = default;
  Canvas(int w_, int h_, Rgba fill = kClear) : w(w_), h(h_), px((size_t)w_ * h_, fill) {}
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Rgba Get(int x, int y) const { return In(x, y) ? px[(size_t)y * w + x] : kClear; }
  void Set(int x, int y, Rgba c) { if (In(x, y)) px[(size_t)y * w + x] = c; }
  // Source-over blend of c onto the pixel.
  void Blend(int x, int y, Rgba c);
  void Fill(Rgba c);
  void Rect(int x, int y, int rw, int rh, Rgba c);          // filled, replaces
  void RectBlend(int x, int y, int rw, int rh, Rgba c);     // filled, blended
  void Frame(int x, int y, int rw, int rh, Rgba c);         // one-pixel outline
  void Line(int x0, int y0, int x1, int y1, Rgba c);
  void Ellipse(double cx, double cy, double rx, double ry, Rgba c);   // filled
  void Disc(double cx, double cy, double r, Rgba c) { Ellipse(cx, cy, r, r, c); }
  void Polygon(const std::vector<double>& xy, Rgba c);     // filled, even-odd
  // Copies src with its alpha over this canvas (flip mirrors left-right).
  void Draw(const Canvas& src, int x, int y, bool flip = false);
  void DrawScaled(const Canvas& src, int x, int y, int scale);
  Canvas Crop(int x, int y, int cw, int ch) const;
  // Rings every opaque area with colour c where it touches transparency.
  void Outline(Rgba c, bool diagonal = false);
  bool Opaque(int x, int y) const { return Get(x, y).a > 0; }
};

// Writers. RGBA PNGs carry alpha; RGB PNGs and JPEGs are opaque.
bool WritePng(const std::string& path, const Canvas& c, bool alpha);
bool WriteJpeg(const std::string& path, const Canvas& c, int quality);

// Text rendering through FreeType.
struct Font {
  void* face = nullptr;
  int size = 0;
  bool mono = true;
};
bool OpenFont(Font& f, const std::string& path, int pixel_size, bool mono);
// Draws UTF-8 text with its top at y (baseline placed from the font's ascent);
// returns the advance width. mono fonts give hard pixels.
int DrawText(Canvas& c, Font& f, int x, int y, const std::string& utf8, Rgba color);
int TextWidth(Font& f, const std::string& utf8);
// Text with a one-pixel dark edge around it.
int DrawTextEdged(Canvas& c, Font& f, int x, int y, const std::string& utf8, Rgba color, Rgba edge);

}  // namespace art
