// Fonts: faces found through fontconfig (a Japanese face when the one asked
// for is missing), glyphs rendered by FreeType and cached, Shift-JIS text.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <fontconfig/fontconfig.h>
#include <iconv.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

#include "media/core.h"

namespace media {

namespace {
// CreateFontToHandle refuses a new font once this many are live.
constexpr int kMaxFonts = 40;
// Used whenever the requested family is not matched exactly.
constexpr const char* kFallbackFamily = "IPAPGothic";
constexpr const char* kConsoleFamily = "IPAGothic";  // monospaced

// Offsets and size of the rendered bitmap in pixels, and the advance rounded to whole pixels.
struct Glyph {
  int left = 0, top = 0, w = 0, h = 0, advance = 0;
  std::vector<uint8_t> cover;  // w*h, 0..255
};

// Owns its FreeType face, freed in the destructor, and caches rendered glyphs by code point, so a
// glyph is rendered once per font.
struct Font {
  FT_Face face = nullptr;
  int size = 16;
  bool edged = false, smooth = false, bold = false, italic = false;
  int edge_size = 1;
  int ascent = 0;
  std::unordered_map<uint32_t, Glyph> glyphs;
  ~Font() {
    if (face) FT_Done_Face(face);
  }
};

FT_Library g_ft = nullptr;
std::map<FontHandle, std::unique_ptr<Font>> g_fonts;
// Kept apart from g_fonts: it is not counted by LiveFonts and ResetFonts does not clear it.
std::unique_ptr<Font> g_console;
// Opened on the first Decode and then kept; -1 means it is not opened.
iconv_t g_cp932 = (iconv_t)-1;

// FreeType is retried on each call until it starts. The static makes FcInit run only once, so a
// fontconfig failure is permanent.
bool InitLibraries() {
  if (!g_ft && FT_Init_FreeType(&g_ft) != 0) {
    g_ft = nullptr;
    return false;
  }
  // Fontconfig's configuration is released at exit, so leak checkers stay quiet.
  static bool fc = FcInit() && atexit(FcFini) == 0;
  return fc;
}

// CP932 bytes to code points; a byte that does not decode is skipped.
std::vector<uint32_t> Decode(const char* text) {
  std::vector<uint32_t> out;
  // If the converter cannot be opened, each byte becomes a code point unchanged.
  if (g_cp932 == (iconv_t)-1) g_cp932 = iconv_open("UTF-32LE", "CP932");
  size_t in_left = strlen(text);
  if (g_cp932 == (iconv_t)-1) {
    for (size_t i = 0; i < in_left; ++i) out.push_back((unsigned char)text[i]);
    return out;
  }
  // Clears any conversion state left over from an earlier call.
  iconv(g_cp932, nullptr, nullptr, nullptr, nullptr);
  // Holds one code point per input byte plus one; if it fills up, the loop keeps what was written
  // and goes on.
  std::vector<uint32_t> buf(in_left + 1);
  char* in = const_cast<char*>(text);
  while (in_left > 0) {
    char* o = reinterpret_cast<char*>(buf.data());
    size_t o_left = buf.size() * 4;
    size_t r = iconv(g_cp932, &in, &in_left, &o, &o_left);
    size_t got = (buf.size() * 4 - o_left) / 4;
    out.insert(out.end(), buf.begin(), buf.begin() + (long)got);
    // Output produced before the bad byte is kept, then one byte is skipped and the state is
    // reset. A text cut in the middle of a two-byte character loses only that lead byte.
    if (r == (size_t)-1) {
      ++in;  // undecodable or cut byte
      --in_left;
      iconv(g_cp932, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

// Standard UTF-8 by ranges: U+3042 becomes E3 81 82.
std::string ToUtf8(const char* sjis) {
  std::string out;
  for (uint32_t c : Decode(sjis)) {
    if (c < 0x80) {
      out += (char)c;
    } else if (c < 0x800) {
      out += (char)(0xC0 | c >> 6);
      out += (char)(0x80 | (c & 63));
    } else if (c < 0x10000) {
      out += (char)(0xE0 | c >> 12);
      out += (char)(0x80 | ((c >> 6) & 63));
      out += (char)(0x80 | (c & 63));
    } else {
      out += (char)(0xF0 | c >> 18);
      out += (char)(0x80 | ((c >> 12) & 63));
      out += (char)(0x80 | ((c >> 6) & 63));
      out += (char)(0x80 | (c & 63));
    }
  }
  return out;
}

// The file and index of a face with this family; when fontconfig offers a
// face of another family (it always offers something), the exact-match flag
// says so.
bool FindFace(const std::string& family, std::string& file, int& index, bool& exact) {
  // Asks for the family together with the Japanese language, applies the configuration and default
  // substitutions, then takes the best match.
  FcPattern* pat = FcPatternCreate();
  if (!pat) return false;
  FcPatternAddString(pat, FC_FAMILY, (const FcChar8*)family.c_str());
  FcLangSet* ls = FcLangSetCreate();
  FcLangSetAdd(ls, (const FcChar8*)"ja");
  FcPatternAddLangSet(pat, FC_LANG, ls);
  FcLangSetDestroy(ls);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  FcPatternDestroy(pat);
  if (!match) return false;
  FcChar8* f = nullptr;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch;
  if (ok) {
    file = (const char*)f;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    exact = false;
    FcChar8* fam = nullptr;
    // Exact if any of the match's family names equals the request, ignoring case.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
      if (strcasecmp((const char*)fam, family.c_str()) == 0) exact = true;
  }
  FcPatternDestroy(match);
  return ok;
}

std::unique_ptr<Font> OpenFont(const std::string& family, int size, int thickness, int type,
                               int edge_size, int italic) {
  if (!InitLibraries()) return nullptr;
  std::string file;
  int index = 0;
  bool exact = false;
  // After the fallback lookup, exact is not checked again, so whatever fontconfig offers for it is
  // accepted.
  if (family.empty() || !FindFace(family, file, index, exact) || !exact) {
    // Not on this machine: a Japanese face stands in.
    if (!FindFace(kFallbackFamily, file, index, exact)) return nullptr;
  }
  auto font = std::make_unique<Font>();
  // Nulls the face so the destructor does not free a face that was never created.
  if (FT_New_Face(g_ft, file.c_str(), index, &font->face) != 0) {
    font->face = nullptr;
    return nullptr;
  }
  font->size = size;
  // On failure the unique_ptr is discarded, which frees the face.
  if (FT_Set_Pixel_Sizes(font->face, 0, (FT_UInt)size) != 0) return nullptr;
  // Bit 0 of type or an edge size above 1 turns on the edge, bit 1 turns on smoothing, the edge is
  // limited to 1..4, and thickness 7 or more means bold. The default thickness of 6 is not bold.
  font->edged = (type & 1) != 0 || edge_size > 1;
  font->smooth = (type & 2) != 0;
  font->edge_size = edge_size < 1 ? 1 : edge_size > 4 ? 4 : edge_size;
  font->bold = thickness >= 7;
  font->italic = italic != 0;
  // The ascender is in 26.6 fixed point and is rounded up to whole pixels.
  font->ascent = (int)((font->face->size->metrics.ascender + 63) >> 6);
  if (font->italic) {
    // A 16.16 matrix that adds 0x3800/0x10000 (about 0.22) of y to x: a slant of roughly 12
    // degrees.
    FT_Matrix shear = {0x10000, 0x3800, 0, 0x10000};
    FT_Set_Transform(font->face, &shear, nullptr);
  }
  return font;
}

// The cache entry is created before loading, so a character that fails to load stays cached as an
// empty glyph with half the size as its advance, and it is not retried.
const Glyph& GetGlyph(Font& f, uint32_t code) {
  auto it = f.glyphs.find(code);
  if (it != f.glyphs.end()) return it->second;
  Glyph& g = f.glyphs[code];
  FT_Int32 flags = FT_LOAD_DEFAULT | (f.smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  if (FT_Load_Char(f.face, code, flags) != 0) {
    g.advance = f.size / 2;
    return g;
  }
  FT_GlyphSlot slot = f.face->glyph;
  if (f.bold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_Embolden(&slot->outline, f.size * 2);
  if (FT_Render_Glyph(slot, f.smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
    g.advance = (int)((slot->advance.x + 32) >> 6);
    return g;
  }
  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.w = (int)bm.width;
  g.h = (int)bm.rows;
  g.advance = (int)((slot->advance.x + 32) >> 6);
  g.cover.assign((size_t)g.w * g.h, 0);
  for (int y = 0; y < g.h; ++y) {
    const unsigned char* row = bm.buffer + (ptrdiff_t)y * bm.pitch;
    for (int x = 0; x < g.w; ++x) {
      uint8_t v;
      // Mono bitmaps pack eight pixels per byte, most significant bit first; each bit becomes
      // coverage 0 or 255.
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        v = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
      else
        v = row[x];
      g.cover[(size_t)y * g.w + x] = v;
    }
  }
  return g;
}

// Puts colour c with coverage a (0..255) on one target pixel.
inline void Cover(uint32_t* d, uint32_t c, uint32_t a) {
  // Full coverage copies the colour as an opaque pixel; otherwise each channel is a rounded mix
  // with the target.
  if (a == 0) return;
  if (a >= 255) {
    *d = 0xFF000000u | (c & 0xFFFFFFu);
    return;
  }
  uint32_t dv = *d, ia = 255 - a;
  uint32_t r = (((c >> 16) & 255) * a + ((dv >> 16) & 255) * ia + 127) / 255;
  uint32_t g = (((c >> 8) & 255) * a + ((dv >> 8) & 255) * ia + 127) / 255;
  uint32_t b = ((c & 255) * a + (dv & 255) * ia + 127) / 255;
  *d = 0xFF000000u | r << 16 | g << 8 | b;
}

// Decodes the text, places each glyph along one line, merges the glyphs into a coverage mask,
// grows the mask for the edge, and then paints the edge beneath the text. y is the top of the line
// box.
int DrawText(int x, int y, const char* text, uint32_t color, Font& f, uint32_t edge_color,
             uint32_t opacity) {
  if (!text || !*text) return 0;
  std::vector<uint32_t> codes = Decode(text);
  Image& t = Target();
  const int pad = f.edged ? f.edge_size : 0;
  // Lay the line out into one coverage mask, then paint edge and text.
  std::vector<const Glyph*> gl;
  std::vector<int> pen;
  int64_t px = 0;
  // The mask covers at least the nominal line height and grows for glyphs that reach above the
  // ascent or below the line.
  int top = 0, bottom = f.size;
  for (uint32_t c : codes) {
    const Glyph& g = GetGlyph(f, c);
    gl.push_back(&g);
    pen.push_back((int)px);
    px += g.advance;
    top = std::min(top, f.ascent - g.top);
    bottom = std::max(bottom, f.ascent - g.top + g.h);
    // Stops layout once the pen passes 65536 px, which keeps the mask size bounded.
    if (px > 1 << 16) break;  // far beyond any target
  }
  // Three glyphs with an advance of 8 and a pad of 1 give mw = 24 + 2 + 2 = 28.
  int mw = (int)px + 2 * pad + 2, mh = bottom - top + 2 * pad;
  int ox = x - pad, oy = y + top - pad;  // target position of mask (0, 0)
  std::vector<uint8_t> mask((size_t)mw * mh, 0);
  for (size_t i = 0; i < gl.size(); ++i) {
    const Glyph& g = *gl[i];
    int gx = pen[i] + g.left + pad, gy = f.ascent - g.top - top + pad;
    for (int yy = 0; yy < g.h; ++yy) {
      if (gy + yy < 0 || gy + yy >= mh) continue;
      for (int xx = 0; xx < g.w; ++xx) {
        int mx = gx + xx;
        if (mx < 0 || mx >= mw) continue;
        uint8_t& m = mask[(size_t)(gy + yy) * mw + mx];
        // Taking the maximum lets overlapping glyphs merge instead of adding together.
        m = std::max(m, g.cover[(size_t)yy * g.w + xx]);
      }
    }
  }
  std::vector<uint8_t> edge;
  // A horizontal maximum over 2*pad+1 columns, followed by a vertical one, equals a square window;
  // a pad of 2 gives 5x5.
  if (f.edged) {  // the mask grown by the edge size: a square, so rows then columns
    std::vector<uint8_t> wide(mask.size(), 0);
    for (int yy = 0; yy < mh; ++yy) {
      const uint8_t* src = &mask[(size_t)yy * mw];
      uint8_t* dst = &wide[(size_t)yy * mw];
      for (int xx = 0; xx < mw; ++xx) {
        uint8_t v = 0;
        for (int sx = std::max(0, xx - pad); sx <= std::min(mw - 1, xx + pad); ++sx)
          v = std::max(v, src[sx]);
        dst[xx] = v;
      }
    }
    edge.assign(mask.size(), 0);
    for (int yy = 0; yy < mh; ++yy)
      for (int sy = std::max(0, yy - pad); sy <= std::min(mh - 1, yy + pad); ++sy) {
        const uint8_t* src = &wide[(size_t)sy * mw];
        uint8_t* dst = &edge[(size_t)yy * mw];
        for (int xx = 0; xx < mw; ++xx) dst[xx] = std::max(dst[xx], src[xx]);
      }
  }
  for (int yy = 0; yy < mh; ++yy) {
    int64_t ty = (int64_t)oy + yy;
    if (ty < 0 || ty >= t.h) continue;
    uint32_t* row = t.Row((int)ty);
    for (int xx = 0; xx < mw; ++xx) {
      int64_t tx = (int64_t)ox + xx;
      if (tx < 0 || tx >= t.w) continue;
      size_t k = (size_t)yy * mw + xx;
      // The edge is painted first, so the text covers it. Opacity scales both coverages: a mask
      // value of 255 at opacity 128 paints at 128.
      if (f.edged && edge[k]) Cover(row + tx, edge_color, edge[k] * opacity / 255);
      if (mask[k]) Cover(row + tx, color, mask[k] * opacity / 255);
    }
  }
  return 0;
}
}  // namespace

// Destroying each Font frees its face. Handles are not reused, because NewHandle keeps counting.
void ResetFonts() { g_fonts.clear(); }

size_t LiveFonts() {
  MEDIA_LOCK;
  return g_fonts.size();
}

int DrawConsoleText(int x, int y, const char* sjis, uint32_t color, uint32_t edge_color) {
  MEDIA_LOCK;
  // Opened on first use: 16 px, thickness 4 (not bold), type 1 (edged, not smoothed), edge 1. It
  // is drawn at opacity 255 whatever the blend mode.
  if (!g_console) g_console = OpenFont(kConsoleFamily, 16, 4, 1, 1, 0);
  if (!g_console) return -1;
  return DrawText(x, y, sjis, color, *g_console, edge_color, 255);
}

std::string Cp932ToUtf8(const char* sjis) {
  MEDIA_LOCK;
  // A null pointer gives an empty string.
  return sjis ? ToUtf8(sjis) : std::string();
}

}  // namespace media

using namespace media;

FontHandle CreateFontToHandle(const char* face, int size, int thickness, int type, int charset,
                              int edge_size, int italic, int handle_slot, int id) {
  MEDIA_LOCK;
  if ((int)g_fonts.size() >= kMaxFonts) {
    Log("作成できるフォントハンドル数 %d の限界を超えました", kMaxFonts);
    return -1;
  }
  // -1 selects the default for size, thickness and edge size.
  if (size == -1) size = 16;
  if (thickness == -1) thickness = 6;
  if (edge_size == -1) edge_size = 1;
  std::unique_ptr<Font> font;
  // Sizes outside 1..256 fail and are logged. The face name is converted from Shift-JIS to UTF-8
  // for fontconfig.
  if (size > 0 && size <= 256)
    font = OpenFont(face ? ToUtf8(face) : std::string(), size, thickness, type, edge_size, italic);
  if (!font) {
    Log("指定のフォントの作成に失敗しました\n");
    return -1;
  }
  FontHandle h = NewHandle();
  // When the shared counter runs out, the opened font is dropped and -1 is returned.
  if (h < 0) return -1;
  g_fonts[h] = std::move(font);
  return h;
}

int DrawTextWithFont(int x, int y, const char* text, uint32_t color, FontHandle font,
                     uint32_t edge_color, int flag) {
  MEDIA_LOCK;
  auto it = g_fonts.find(font);
  if (it == g_fonts.end()) {
    Log("フォントハンドル値が異常です\n");
    return -1;
  }
  // Text is drawn at the current blend opacity; brightness does not apply to text. Empty or null
  // text draws nothing and returns 0.
  return DrawText(x, y, text, color, *it->second, edge_color, (uint32_t)BlendOpacity());
}
