/*
 * Implements the colour helpers, the Canvas drawing primitives, the PNG and JPEG writers and
 * FreeType text for the picture generator. Every primitive writes through Set or Blend, so
 * coordinates outside the canvas are clipped rather than faulting. Shapes are filled by testing
 * pixel centres at x + 0.5, y + 0.5. Text goes through one routine, Render, which either draws
 * glyphs or, given no canvas, only sums their advances, so measured and drawn widths agree. A Font
 * must be opened with OpenFont first; an unopened Font draws nothing and measures zero.
 */
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>
#include <png.h>

namespace art {

// Any character that is not a hex digit counts as 0.
static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Reads byte pairs after an optional '#'. Alpha is taken only when eight or more digits follow,
// otherwise it is 255; "#e0f0ffc0" gives 224, 240, 255 with alpha 192.
Rgba Hex(const char* t) {
  if (*t == '#') ++t;
  size_t n = std::strlen(t);
  auto byte = [&](int i) { return (uint8_t)(HexDigit(t[i]) * 16 + HexDigit(t[i + 1])); };
  Rgba c{byte(0), byte(2), byte(4), 255};
  if (n >= 8) c.a = byte(6);
  return c;
}

Rgba Rgb(int r, int g, int b, int a) {
  // Clamps each channel to 0..255, so Mix or Shade results that overshoot saturate instead of
  // wrapping.
  auto cl = [](int v) { return (uint8_t)std::clamp(v, 0, 255); };
  return Rgba{cl(r), cl(g), cl(b), cl(a)};
}

Rgba Mix(Rgba a, Rgba b, double t) {
  // Linear per channel, rounded to nearest: mixing 0 and 255 at t = 0.5 gives lround(127.5) = 128.
  auto m = [t](int x, int y) { return (int)std::lround(x + (y - x) * t); };
  return Rgb(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

Rgba Shade(Rgba c, double f) {
  // Darkening scales the colour channels and keeps alpha, while lightening mixes toward white by f
  // - 1, capped at 1. So 120 at f = 0.75 gives 90, and 120 at f = 1.3 gives 120 + 135 * 0.3 =
  // 160.5, rounded to 161.
  if (f <= 1.0) return Rgb((int)std::lround(c.r * f), (int)std::lround(c.g * f), (int)std::lround(c.b * f), c.a);
  return Mix(c, Rgb(255, 255, 255, c.a), std::min(1.0, f - 1.0));
}

void Canvas::Blend(int x, int y, Rgba c) {
  // A fully transparent source changes nothing. An opaque source, or a transparent destination, is
  // a plain copy.
  if (!In(x, y) || c.a == 0) return;
  Rgba& d = px[(size_t)y * w + x];
  if (c.a == 255 || d.a == 0) { d = c; return; }
  double sa = c.a / 255.0, da = d.a / 255.0;
  // Result alpha is sa + da(1 - sa), and the channels are weighted by their alpha share, so
  // half-alpha white over opaque black gives mid grey at full alpha.
  double oa = sa + da * (1 - sa);
  auto ch = [&](int s, int dd) { return (int)std::lround((s * sa + dd * da * (1 - sa)) / oa); };
  d = Rgb(ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), (int)std::lround(oa * 255));
}

void Canvas::Fill(Rgba c) { std::fill(px.begin(), px.end(), c); }

void Canvas::Rect(int x, int y, int rw, int rh, Rgba c) {
  for (int j = y; j < y + rh; ++j)
    for (int i = x; i < x + rw; ++i) Set(i, j, c);
}

void Canvas::RectBlend(int x, int y, int rw, int rh, Rgba c) {
  for (int j = y; j < y + rh; ++j)
    for (int i = x; i < x + rw; ++i) Blend(i, j, c);
}

void Canvas::Frame(int x, int y, int rw, int rh, Rgba c) {
  // Corner pixels are written twice; a width or height of 1 collapses into a line.
  for (int i = x; i < x + rw; ++i) { Set(i, y, c); Set(i, y + rh - 1, c); }
  for (int j = y; j < y + rh; ++j) { Set(x, j, c); Set(x + rw - 1, j, c); }
}

void Canvas::Line(int x0, int y0, int x1, int y1, Rgba c) {
  // Integer Bresenham for every direction: err tracks the distance from the ideal line, dy is kept
  // negative, and both endpoints are drawn.
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry, Rgba c) {
  // A pixel is set when its centre lies inside u² + v² ≤ 1. For Disc(16, 16, 9), pixel 24 of row
  // 16 has u = 8.5 / 9 ≈ 0.94 and is filled.
  if (rx <= 0 || ry <= 0) return;
  int x0 = (int)std::floor(cx - rx), x1 = (int)std::ceil(cx + rx);
  int y0 = (int)std::floor(cy - ry), y1 = (int)std::ceil(cy + ry);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) Set(x, y, c);
    }
}

void Canvas::Polygon(const std::vector<double>& xy, Rgba c) {
  // xy holds x, y pairs; fewer than three vertices draw nothing.
  size_t n = xy.size() / 2;
  if (n < 3) return;
  double ymin = 1e9, ymax = -1e9;
  for (size_t i = 0; i < n; ++i) { ymin = std::min(ymin, xy[2 * i + 1]); ymax = std::max(ymax, xy[2 * i + 1]); }
  for (int y = (int)std::floor(ymin); y <= (int)std::ceil(ymax); ++y) {
    double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < n; ++i) {
      double ax = xy[2 * i], ay = xy[2 * i + 1];
      double bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
      // An edge counts when the scanline lies in its half-open y span. A shared vertex is
      // therefore counted once, and horizontal edges, which would divide by zero, never count.
      if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) xs.push_back(ax + (sy - ay) * (bx - ax) / (by - ay));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings are paired for even-odd filling, and a pixel is set when its centre lies
    // between a pair; crossings 2.3 and 5.0 fill x = 2, 3 and 4.
    for (size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int x = (int)std::ceil(xs[k] - 0.5); x + 0.5 <= xs[k + 1]; ++x) Set(x, y, c);
  }
}

// Each source pixel is blended, so transparent ones leave the destination untouched; with flip
// each row is read from its right end.
void Canvas::Draw(const Canvas& src, int x, int y, bool flip) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) Blend(x + i, y + j, src.px[(size_t)j * src.w + (flip ? src.w - 1 - i : i)]);
}

// Nearest-neighbour enlargement: each source pixel becomes an s by s block.
void Canvas::DrawScaled(const Canvas& src, int x, int y, int s) {
  for (int j = 0; j < src.h * s; ++j)
    for (int i = 0; i < src.w * s; ++i) Blend(x + i, y + j, src.px[(size_t)(j / s) * src.w + i / s]);
}

// Source pixels outside this canvas come back as kClear.
Canvas Canvas::Crop(int x, int y, int cw, int ch) const {
  Canvas out(cw, ch);
  for (int j = 0; j < ch; ++j)
    for (int i = 0; i < cw; ++i) out.Set(i, j, Get(x + i, y + j));
  return out;
}

void Canvas::Outline(Rgba c, bool diagonal) {
  // Neighbours are read from a snapshot so ring pixels written in this pass do not count as
  // opaque; reading px directly would spread the ring across the transparent area. Any alpha above
  // zero counts as opaque, and only fully transparent pixels change.
  std::vector<Rgba> old = px;
  auto op = [&](int x, int y) { return In(x, y) && old[(size_t)y * w + x].a > 0; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (op(x, y)) continue;
      bool touch = op(x - 1, y) || op(x + 1, y) || op(x, y - 1) || op(x, y + 1);
      if (diagonal) touch = touch || op(x - 1, y - 1) || op(x + 1, y - 1) || op(x - 1, y + 1) || op(x + 1, y + 1);
      if (touch) px[(size_t)y * w + x] = c;
    }
}

// ---- writers ---------------------------------------------------------------

bool WritePng(const std::string& path, const Canvas& c, bool alpha) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp; both structures and the file are then
  // released and false is returned.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, c.w, c.h, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Sized for four bytes a pixel; the RGB form fills only three per pixel.
  std::vector<uint8_t> row((size_t)c.w * 4);
  for (int y = 0; y < c.h; ++y) {
    size_t k = 0;
    for (int x = 0; x < c.w; ++x) {
      Rgba p = c.px[(size_t)y * c.w + x];
      if (alpha && p.a == 0) p = kClear;  // one value for every hidden pixel
      row[k++] = p.r; row[k++] = p.g; row[k++] = p.b;
      if (alpha) row[k++] = p.a;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // A failing close also reports failure.
  return std::fclose(f) == 0;
}

// Alpha is dropped, so transparent pixels show whatever colour they store.
bool WriteJpeg(const std::string& path, const Canvas& c, int quality) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  // libjpeg's standard error manager ends the process on error instead of returning false.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = c.w;
  cinfo.image_height = c.h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row((size_t)c.w * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    int y = cinfo.next_scanline;
    for (int x = 0; x < c.w; ++x) {
      Rgba p = c.px[(size_t)y * c.w + x];
      row[x * 3] = p.r; row[x * 3 + 1] = p.g; row[x * 3 + 2] = p.b;
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f) == 0;
}

// ---- text ------------------------------------------------------------------

static FT_Library Library() {
  // Created on first use and shared by every font for the rest of the run.
  static FT_Library lib = nullptr;
  if (!lib) FT_Init_FreeType(&lib);
  return lib;
}

bool OpenFont(Font& f, const std::string& path, int pixel_size, bool mono) {
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), path.c_str(), 0, &face) != 0) return false;
  FT_Set_Pixel_Sizes(face, 0, pixel_size);
  f.face = face;
  f.size = pixel_size;
  f.mono = mono;
  return true;
}

// The lead byte gives the sequence length and payload bits, and each following byte adds its low
// six bits; C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
static std::vector<uint32_t> Decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    uint32_t cp;
    int n;
    if (c < 0x80) { cp = c; n = 1; }
    else if ((c >> 5) == 6) { cp = c & 0x1f; n = 2; }
    else if ((c >> 4) == 14) { cp = c & 0x0f; n = 3; }
    else { cp = c & 0x07; n = 4; }
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
    out.push_back(cp);
    i += n;
  }
  return out;
}

static int Render(Canvas* c, Font& f, int x, int y, const std::string& text, Rgba color) {
  FT_Face face = (FT_Face)f.face;
  if (!face) return 0;
  // Metrics are 26.6 fixed point, hence the shift by 6; y + ascent is the baseline, so the text's
  // top sits at y.
  int ascent = (int)(face->size->metrics.ascender >> 6);
  int pen = x;
  for (uint32_t cp : Decode(text)) {
    FT_UInt gi = FT_Get_Char_Index(face, cp);
    FT_Int32 flags = f.mono ? (FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) : FT_LOAD_RENDER;
    // A glyph that fails to load is skipped without moving the pen.
    if (FT_Load_Glyph(face, gi, flags) != 0) continue;
    FT_GlyphSlot g = face->glyph;
    if (c) {
      const FT_Bitmap& bm = g->bitmap;
      for (unsigned r = 0; r < bm.rows; ++r)
        for (unsigned q = 0; q < bm.width; ++q) {
          int v;
          // Monochrome bitmaps pack eight pixels per byte, most significant bit first.
          if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
            v = (bm.buffer[r * bm.pitch + q / 8] >> (7 - q % 8)) & 1 ? 255 : 0;
          else
            v = bm.buffer[r * bm.pitch + q];
          if (!v) continue;
          Rgba p = color;
          // Coverage scales the colour's alpha, so anti-aliased edges blend while mono glyph
          // pixels are either drawn fully or skipped.
          p.a = (uint8_t)(color.a * v / 255);
          c->Blend(pen + g->bitmap_left + (int)q, y + ascent - g->bitmap_top + (int)r, p);
        }
    }
    pen += (int)(g->advance.x >> 6);
  }
  return pen - x;
}

int DrawText(Canvas& c, Font& f, int x, int y, const std::string& t, Rgba color) { return Render(&c, f, x, y, t, color); }
int TextWidth(Font& f, const std::string& t) { return Render(nullptr, f, 0, 0, t, kClear); }

int DrawTextEdged(Canvas& c, Font& f, int x, int y, const std::string& t, Rgba color, Rgba edge) {
  // Text goes alone onto a clear canvas of the same size, so the ring finds only glyph edges. The
  // ring copy, with diagonal neighbours included, then holds both glyphs and edge and is blended
  // back in one pass.
  Canvas tmp(c.w, c.h);
  int adv = Render(&tmp, f, x, y, t, color);
  Canvas ring = tmp;
  ring.Outline(edge, true);
  c.Draw(ring, 0, 0);
  return adv;
}

}  // namespace art
