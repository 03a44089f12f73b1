// Software drawing on ARGB images: pictures (plain and stretched), rectangles,
// the blend mode and the brightness.
#include <algorithm>
#include <cwchar>

#include "media/core.h"

namespace media {

// wchar_t is 32 bits here, and the C library's wmemset is the fastest fill.
static_assert(sizeof(wchar_t) == 4, "pixel fills use wmemset");
// Each 4-byte wchar_t is exactly one pixel, so n counts pixels, not bytes.
void FillPixels(uint32_t* d, size_t n, uint32_t value) {
  wmemset(reinterpret_cast<wchar_t*>(d), (wchar_t)value, n);
}

namespace {
// Only 0 or 1 is ever stored; SetBlendMode maps every other mode to 0.
int g_blend_mode = 0;
// Kept in 0..255 and used as the opacity only while the mode is 1.
int g_blend_param = 0;
// Per-channel brightness in 0..255; all three at 255 means no tint.
int g_bright_r = 255, g_bright_g = 255, g_bright_b = 255;

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// (a*b)/255 rounded, for a and b in 0..255.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
  // Adding t>>8 and shifting by 8 divides by 255 with rounding, without a division. For a = 128, b
  // = 255: t = 32768, then (32768 + 128) >> 8 = 128.
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// How one source pixel lands on the target, fixed for a whole draw call.
struct Pen {
  // Pure black ignores the top byte: any pixel whose low 24 bits are zero is skipped.
  bool keyed;       // transparent flag on a picture without alpha: skip pure black
  // Uses the source's top byte as alpha.
  bool use_alpha;   // transparent flag on a picture with alpha
  bool tinted;      // brightness below 255 on some channel
  // Multiplies the per-pixel alpha, so alpha 255 at opacity 128 blends at 128.
  uint32_t opacity; // 255 unless blend mode 1
  uint32_t br, bg, bb;

  // Does not look at keyed; callers test keyed separately to choose between the plain copy and the
  // keyed copy.
  bool Plain() const { return !use_alpha && !tinted && opacity == 255; }
  bool AlphaOnly() const { return use_alpha && !tinted && opacity == 255; }

  // Per-pixel alpha alone: the common case of PNG sprites.
  static inline void PutAlpha(uint32_t* d, uint32_t s) {
    // Alpha 0 leaves the target untouched; every other case writes an opaque pixel. Each channel
    // sum is capped at 255.
    uint32_t a = s >> 24;
    if (a == 255) {
      *d = s;
    } else if (a != 0) {
      uint32_t dv = *d, ia = 255 - a;
      uint32_t r = Mul255((s >> 16) & 255, a) + Mul255((dv >> 16) & 255, ia);
      uint32_t g = Mul255((s >> 8) & 255, a) + Mul255((dv >> 8) & 255, ia);
      uint32_t b = Mul255(s & 255, a) + Mul255(dv & 255, ia);
      *d = 0xFF000000u | (r > 255 ? 255 : r) << 16 | (g > 255 ? 255 : g) << 8 | (b > 255 ? 255 : b);
    }
  }

  inline void Put(uint32_t* d, uint32_t s) const {
    if (keyed && (s & 0xFFFFFFu) == 0) return;
    uint32_t a = use_alpha ? s >> 24 : 255;
    if (opacity != 255) a = Mul255(a, opacity);
    if (a == 0) return;
    uint32_t r = (s >> 16) & 255, g = (s >> 8) & 255, b = s & 255;
    // The tint is applied before blending, so brightness 128 halves a channel's value before it is
    // mixed with the target.
    if (tinted) {
      r = Mul255(r, br);
      g = Mul255(g, bg);
      b = Mul255(b, bb);
    }
    if (a != 255) {
      uint32_t dv = *d, ia = 255 - a;
      r = Mul255(r, a) + Mul255((dv >> 16) & 255, ia);
      g = Mul255(g, a) + Mul255((dv >> 8) & 255, ia);
      b = Mul255(b, a) + Mul255(dv & 255, ia);
      if (r > 255) r = 255;
      if (g > 255) g = 255;
      if (b > 255) b = 255;
    }
    *d = 0xFF000000u | r << 16 | g << 8 | b;
  }
};

// Reads the blend and brightness globals once, so a draw call uses the same settings for every
// pixel. The transparent flag becomes colour keying or per-pixel alpha, depending on whether the
// picture has alpha.
Pen MakePen(const Image& src, int transparent) {
  Pen p;
  p.keyed = transparent && !src.has_alpha;
  p.use_alpha = transparent && src.has_alpha;
  p.tinted = g_bright_r != 255 || g_bright_g != 255 || g_bright_b != 255;
  p.opacity = g_blend_mode == 1 ? (uint32_t)g_blend_param : 255;
  p.br = g_bright_r;
  p.bg = g_bright_g;
  p.bb = g_bright_b;
  return p;
}
}  // namespace

// Captures the target handle along with the blend and brightness, so layer drawing can switch
// targets and then come back.
DrawState SaveDrawState() {
  return DrawState{g_blend_mode, g_blend_param, g_bright_r, g_bright_g, g_bright_b, TargetHandle()};
}

void RestoreDrawState(const DrawState& s) {
  g_blend_mode = s.blend_mode;
  g_blend_param = s.blend_param;
  g_bright_r = s.r;
  g_bright_g = s.g;
  g_bright_b = s.b;
  // The target goes back through the public SetDrawTarget, after the globals have been restored.
  SetDrawTarget(s.target);
}

int BlendOpacity() { return g_blend_mode == 1 ? g_blend_param : 255; }

// Leaves the draw target as it is; only blend and brightness return to their defaults.
void ResetDrawState() {
  g_blend_mode = 0;
  g_blend_param = 0;
  g_bright_r = g_bright_g = g_bright_b = 255;
}

}  // namespace media

using namespace media;

// Each channel is clamped and alpha is always opaque: MakeColor(300, -5, 128) gives 0xFFFF0080.
uint32_t MakeColor(int r, int g, int b) {
  return 0xFF000000u | (uint32_t)Clamp255(r) << 16 | (uint32_t)Clamp255(g) << 8 |
         (uint32_t)Clamp255(b);
}

int SetBlendMode(int mode, int param) {
  MEDIA_LOCK;
  g_blend_mode = mode == 1 ? 1 : 0;
  // The parameter is stored clamped even when the mode falls back to 0.
  g_blend_param = Clamp255(param);
  return 0;
}

int SetDrawBrightness(int r, int g, int b) {
  MEDIA_LOCK;
  g_bright_r = Clamp255(r);
  g_bright_g = Clamp255(g);
  g_bright_b = Clamp255(b);
  return 0;
}

// Returns -1 only for an unknown handle; a picture lying wholly outside the target draws nothing
// and returns 0.
int DrawImage(int x, int y, GraphHandle handle, int transparent) {
  MEDIA_LOCK;
  const Image* src = FindImage(handle);
  if (!src) return -1;
  Image& t = Target();
  // Clip in 64 bits: x + w may pass INT_MAX.
  int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
  int64_t x1 = std::min<int64_t>((int64_t)x + src->w, t.w);
  int64_t y1 = std::min<int64_t>((int64_t)y + src->h, t.h);
  if (x0 >= x1 || y0 >= y1) return 0;
  Pen pen = MakePen(*src, transparent);
  int n = (int)(x1 - x0);
  int sx = (int)(x0 - x);
  for (int64_t ty = y0; ty < y1; ++ty) {
    const uint32_t* s = src->Row((int)(ty - y)) + sx;
    uint32_t* d = t.Row((int)ty) + x0;
    // The four loops run from cheapest to most general. The plain copy forces the alpha byte to
    // opaque, because the target is kept opaque.
    if (pen.Plain() && !pen.keyed) {
      for (int i = 0; i < n; ++i) d[i] = s[i] | 0xFF000000u;
    } else if (pen.Plain()) {
      for (int i = 0; i < n; ++i)
        if (s[i] & 0xFFFFFFu) d[i] = s[i] | 0xFF000000u;
    } else if (pen.AlphaOnly()) {
      for (int i = 0; i < n; ++i) Pen::PutAlpha(d + i, s[i]);
    } else {
      for (int i = 0; i < n; ++i) pen.Put(d + i, s[i]);
    }
  }
  return 0;
}

// Destination corners are x1,y1 (inclusive) and x2,y2 (exclusive). An empty or reversed rectangle
// draws nothing and returns 0.
int DrawImageStretched(int x1, int y1, int x2, int y2, GraphHandle handle, int transparent) {
  MEDIA_LOCK;
  const Image* src = FindImage(handle);
  if (!src) return -1;
  Image& t = Target();
  int64_t dw = (int64_t)x2 - x1, dh = (int64_t)y2 - y1;
  if (dw <= 0 || dh <= 0) return 0;
  int64_t cx0 = std::max<int64_t>(x1, 0), cy0 = std::max<int64_t>(y1, 0);
  int64_t cx1 = std::min<int64_t>(x2, t.w), cy1 = std::min<int64_t>(y2, t.h);
  if (cx0 >= cx1 || cy0 >= cy1) return 0;
  Pen pen = MakePen(*src, transparent);
  int n = (int)(cx1 - cx0);
  // Source column of every target column (nearest neighbour).
  std::vector<int> col((size_t)n);
  // Offsets are taken from the unclipped corner, so clipping does not shift the sampling. With a
  // source width of 100 and dw = 200, column i reads i/2.
  for (int i = 0; i < n; ++i) col[(size_t)i] = (int)((cx0 + i - x1) * src->w / dw);
  // When x1 >= 0, cx0 equals x1, so the pair loop starts at source column 0 and writes each source
  // pixel twice.
  bool doubled = dw == 2 * (int64_t)src->w;
  const uint32_t* prev_src = nullptr;
  uint32_t* prev_dst = nullptr;
  for (int64_t ty = cy0; ty < cy1; ++ty) {
    // With a source height of 50 and dh = 100, each source row serves two target rows.
    const uint32_t* s = src->Row((int)((ty - y1) * src->h / dh));
    uint32_t* d = t.Row((int)ty) + cx0;
    if (pen.Plain() && !pen.keyed) {
      // Only the plain unkeyed path records prev_src and prev_dst, so this copy always reads a
      // finished row of the same target.
      if (s == prev_src) {  // same source row as the row above: copy it
        std::copy(prev_dst, prev_dst + n, d);
      } else if (doubled && x1 >= 0 && (cx0 - x1) % 2 == 0) {
        const uint32_t* sp = s + (cx0 - x1) / 2;
        int i = 0;
        for (; i + 1 < n; i += 2) d[i] = d[i + 1] = *sp++ | 0xFF000000u;
        if (i < n) d[i] = *sp | 0xFF000000u;
      } else {
        for (int i = 0; i < n; ++i) d[i] = s[col[(size_t)i]] | 0xFF000000u;
      }
      prev_src = s;
      prev_dst = d;
    } else if (pen.AlphaOnly()) {
      for (int i = 0; i < n; ++i) Pen::PutAlpha(d + i, s[col[(size_t)i]]);
    } else {
      for (int i = 0; i < n; ++i) pen.Put(d + i, s[col[(size_t)i]]);
    }
  }
  return 0;
}

// An empty or reversed rectangle returns 0 before any drawing. Brightness does not apply here,
// only the blend opacity.
int DrawRect(int x1, int y1, int x2, int y2, uint32_t color, int filled) {
  MEDIA_LOCK;
  Image& t = Target();
  if (x2 <= x1 || y2 <= y1) return 0;
  // The pen is neither keyed nor using alpha, so Put treats the colour as fully opaque before
  // applying the opacity.
  Pen pen{false, false, false, g_blend_mode == 1 ? (uint32_t)g_blend_param : 255, 255, 255, 255};
  auto fill = [&](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    ax = std::max<int64_t>(ax, 0);
    ay = std::max<int64_t>(ay, 0);
    bx = std::min<int64_t>(bx, t.w);
    by = std::min<int64_t>(by, t.h);
    for (int64_t y = ay; y < by; ++y) {
      uint32_t* d = t.Row((int)y);
      if (pen.opacity == 255)
        FillPixels(d + ax, (size_t)(bx - ax), color | 0xFF000000u);
      else
        for (int64_t x = ax; x < bx; ++x) pen.Put(d + x, color);
    }
  };
  if (filled) {
    fill(x1, y1, x2, y2);
  } else {
    // Draws the top row, the bottom row only if the height is above 1, then the sides between
    // them, so no pixel is painted twice; a double paint would show at opacity below 255. A 10x1
    // rectangle gets only its top row.
    fill(x1, y1, x2, (int64_t)y1 + 1);
    if (y2 - 1 > y1) fill(x1, (int64_t)y2 - 1, x2, y2);
    fill(x1, (int64_t)y1 + 1, (int64_t)x1 + 1, (int64_t)y2 - 1);
    if (x2 - 1 > x1) fill((int64_t)x2 - 1, (int64_t)y1 + 1, x2, (int64_t)y2 - 1);
  }
  return 0;
}
