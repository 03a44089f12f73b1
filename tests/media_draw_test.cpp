// Drawing on the software targets: transparency, alpha, blending, brightness,
// clipping, cells, capture and the stretch.
#include <climits>
#include <cstdlib>

#include "media_fixture.h"

namespace {

constexpr uint32_t kBg = 0xFF204060u;  // the background every case draws over

uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 255u; }

// Colours within one step per channel (rounding of the blend).
::testing::AssertionResult Near(uint32_t got, uint32_t want) {
  // Only the three colour channels, at shifts 0, 8 and 16, are compared, each allowed to differ by
  // one step; alpha is never compared.
  for (int s : {0, 8, 16}) {
    if (std::abs((int)Channel(got, s) - (int)Channel(want, s)) > 1)
      return ::testing::AssertionFailure() << std::hex << "got 0x" << got << " want 0x" << want;
  }
  return ::testing::AssertionSuccess();
}

struct PixelCase {
  const char* name;
  bool png_alpha;
  uint32_t src;  // ARGB of the one-pixel picture
  int transparent;
  int blend_mode, blend_param;
  int br, bg, bb;
  uint32_t want;
};

// Worked value for "half alpha blends", red channel: 0x20 + (255 - 0x20) * 128 / 255 ≈ 143 = 0x8F.
// In "alpha and blend multiply" the weight is 128 * 128 / 255 ≈ 64, so red is 0x20 + 223 * 64 /
// 255 ≈ 88 = 0x58.
const PixelCase kPixelCases[] = {
    {"black is transparent without alpha", false, 0xFF000000u, 1, 0, 0, 255, 255, 255, kBg},
    {"black is drawn with flag 0", false, 0xFF000000u, 0, 0, 0, 255, 255, 255, 0xFF000000u},
    {"near-black is not transparent", false, 0xFF000001u, 1, 0, 0, 255, 255, 255, 0xFF000001u},
    {"colour drawn as is", false, 0xFFFF8000u, 1, 0, 0, 255, 255, 255, 0xFFFF8000u},
    {"alpha 0 leaves the target", true, 0x00FFFFFFu, 1, 0, 0, 255, 255, 255, kBg},
    {"opaque black with alpha is drawn", true, 0xFF000000u, 1, 0, 0, 255, 255, 255, 0xFF000000u},
    {"half alpha blends", true, 0x80FFFFFFu, 1, 0, 0, 255, 255, 255, 0xFF8F9FAFu},
    {"alpha ignored with flag 0", true, 0x00FFFFFFu, 0, 0, 0, 255, 255, 255, 0xFFFFFFFFu},
    {"blend 300 acts as 255", false, 0xFFFFFFFFu, 1, 1, 300, 255, 255, 255, 0xFFFFFFFFu},
    {"blend 0 is invisible", false, 0xFFFFFFFFu, 1, 1, 0, 255, 255, 255, kBg},
    {"blend -7 acts as 0", false, 0xFFFFFFFFu, 1, 1, -7, 255, 255, 255, kBg},
    {"blend 128 mixes", false, 0xFFFFFFFFu, 1, 1, 128, 255, 255, 255, 0xFF8F9FAFu},
    {"blend mode 0 ignores its parameter", false, 0xFFFFFFFFu, 1, 0, 10, 255, 255, 255,
     0xFFFFFFFFu},
    {"alpha and blend multiply", true, 0x80FFFFFFu, 1, 1, 128, 255, 255, 255, 0xFF587088u},
    {"brightness -5 acts as 0", false, 0xFFFFFFFFu, 1, 0, 0, -5, 0, 0, 0xFF000000u},
    {"brightness per channel", false, 0xFFFFFFFFu, 1, 0, 0, 128, 255, 300, 0xFF80FFFFu},
    {"key tested before brightness", false, 0xFF000000u, 1, 0, 0, 0, 0, 0, kBg},
};

class MediaDrawTest : public MediaTest {};

TEST_F(MediaDrawTest, OnePixelCases) {
  for (const PixelCase& c : kPixelCases) {
    SCOPED_TRACE(c.name);
    std::string path = WritePng("px.png", 1, 1, {c.src}, c.png_alpha);
    GraphHandle img = LoadImage(path.c_str(), 0);
    ASSERT_GT(img, 0);
    // Blend mode and brightness are reset before the background fill so the previous case's
    // settings cannot tint it. The 4x4 fill covers both probes, (1,1) and (2,1).
    SetBlendMode(0, 0);
    SetDrawBrightness(255, 255, 255);
    DrawRect(0, 0, 4, 4, kBg, 1);
    SetBlendMode(c.blend_mode, c.blend_param);
    SetDrawBrightness(c.br, c.bg, c.bb);
    EXPECT_EQ(DrawImage(1, 1, img, c.transparent), 0);
    // PresentedAt reads the frame of the last present, so every draw must be presented before it
    // is probed.
    PresentScreen();
    EXPECT_TRUE(Near(PresentedAt(1, 1), c.want));
    EXPECT_EQ(PresentedAt(2, 1), kBg);  // nothing beside the picture
    DeleteImage(img);
  }
}

TEST_F(MediaDrawTest, RectBlendsButIgnoresBrightness) {
  DrawRect(0, 0, 10, 10, MakeColor(0, 0, 0), 1);
  SetDrawBrightness(0, 0, 0);
  // Brightness 0 would blacken a picture, yet white blended at 128 over black still comes out 0x80
  // grey, so rects ignore brightness.
  SetBlendMode(1, 128);
  // x2 and y2 are exclusive: this fills columns and rows 2..5.
  DrawRect(2, 2, 6, 6, MakeColor(255, 255, 255), 1);
  SetBlendMode(0, 0);
  DrawRect(6, 6, 9, 9, MakeColor(255, 0, 0), 0);  // outline
  PresentScreen();
  EXPECT_TRUE(Near(PresentedAt(2, 2), 0xFF808080u));
  EXPECT_TRUE(Near(PresentedAt(5, 5), 0xFF808080u));
  EXPECT_EQ(PresentedAt(6, 2), 0xFF000000u);  // x2 and y2 are outside
  EXPECT_EQ(PresentedAt(6, 6), 0xFFFF0000u);
  EXPECT_EQ(PresentedAt(8, 7), 0xFFFF0000u);
  EXPECT_EQ(PresentedAt(7, 7), 0xFF000000u);  // the outline's inside
  EXPECT_EQ(DrawRect(5, 5, 5, 9, MakeColor(9, 9, 9), 1), 0);  // empty: nothing drawn
  // The extreme corners are clipped to the 640x480 screen without overflowing, and the fill
  // reaches the last pixel. Brightness is still 0 here, and the colour still comes out unchanged.
  EXPECT_EQ(DrawRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, MakeColor(1, 2, 3), 1), 0);
  PresentScreen();
  EXPECT_EQ(PresentedAt(639, 479), 0xFF010203u);
}

TEST_F(MediaDrawTest, ClipsAtEveryEdge) {
  std::vector<uint32_t> px(16);
  for (int i = 0; i < 16; ++i) px[i] = 0xFF000000u | (uint32_t)(i + 1);
  GraphHandle img = LoadImage(WritePng("c.png", 4, 4, px, false).c_str(), 0);
  ASSERT_GT(img, 0);
  // Pixel i holds i + 1. At (-2,-2), screen (0,0) shows picture (2,2), index 2*4+2 = 10. At
  // (638,478), screen (639,479) shows (1,1), index 5. At (-3,477), screen (0,479) shows (3,2),
  // index 11.
  struct { int x, y, probe_x, probe_y, src_index; } cases[] = {
      {-2, -2, 0, 0, 10}, {638, 478, 639, 479, 5}, {-3, 477, 0, 479, 11},
  };
  for (auto& c : cases) {
    ClearDrawTarget();
    EXPECT_EQ(DrawImage(c.x, c.y, img, 0), 0);
    PresentScreen();
    EXPECT_EQ(PresentedAt(c.probe_x, c.probe_y), px[c.src_index]) << c.x << "," << c.y;
  }
  // 640 and -4 put the 4-pixel picture just past the right and left edges, while INT_MAX and
  // INT_MIN check that clipping does not overflow; each call draws nothing yet returns 0. In the
  // stretch, far / 2 puts the right edge left of the left edge whenever far is positive.
  for (int far : {INT_MAX, INT_MIN, 640, -4}) {
    EXPECT_EQ(DrawImage(far, 0, img, 1), 0);
    EXPECT_EQ(DrawImage(0, far, img, 1), 0);
    EXPECT_EQ(DrawImageStretched(far, 0, far / 2, 100, img, 0), 0);
  }
  EXPECT_EQ(DrawImageStretched(INT_MIN, INT_MIN, INT_MAX, INT_MAX, img, 0), 0);
}

TEST_F(MediaDrawTest, StretchDoublesEveryPixel) {
  // The flag must be set before CreateDrawable for the result to be accepted by SetDrawTarget, and
  // cleared after so later drawables are not; -2 names the back buffer.
  SetMakeDrawableFlag(1);
  GraphHandle screen = CreateDrawable(320, 240, 0);
  SetMakeDrawableFlag(0);
  ASSERT_GT(screen, 0);
  ASSERT_EQ(SetDrawTarget(screen), 0);
  for (int y = 0; y < 240; y += 7)
    for (int x = 0; x < 320; x += 5) DrawRect(x, y, x + 1, y + 1, MakeColor(x, y, x ^ y), 1);
  ASSERT_EQ(SetDrawTarget(-2), 0);
  ASSERT_EQ(DrawImageStretched(0, 0, 640, 480, screen, 0), 0);
  PresentScreen();
  for (int y = 0; y < 240; y += 7)
    for (int x = 0; x < 320; x += 5) {
      uint32_t want = MakeColor(x, y, x ^ y);
      ASSERT_EQ(PresentedAt(2 * x, 2 * y), want);
      ASSERT_EQ(PresentedAt(2 * x + 1, 2 * y + 1), want);
      // At 2x, picture pixel (x,y) covers screen 2x..2x+1 by 2y..2y+1. Screen column 2x+2 shows
      // picture column x+1, which was never drawn.
      ASSERT_EQ(PresentedAt(2 * x + 2, 2 * y), 0xFF000000u);
    }
  // Odd offsets and a clipped left edge take the general path; same rule.
  ClearDrawTarget();
  // With the left edge at -3, picture column 5 lands on screen columns 7 and 8, and row 0 on
  // screen rows 1 and 2. Screen column 6 shows picture column (6 + 3) / 2 = 4, which was never
  // drawn.
  ASSERT_EQ(DrawImageStretched(-3, 1, 637, 481, screen, 0), 0);
  PresentScreen();
  EXPECT_EQ(PresentedAt(2 * 5 - 3, 1), MakeColor(5, 0, 5));
  EXPECT_EQ(PresentedAt(2 * 5 - 2, 2), MakeColor(5, 0, 5));
  EXPECT_EQ(PresentedAt(2 * 5 - 4, 1), 0xFF000000u);
}

TEST_F(MediaDrawTest, CellsRowByRowWithPartialLastRow) {
  // A 6x4 picture of 2x2 cells: 3 across, 2 down; pixel value = cell index + 1.
  std::vector<uint32_t> px(24);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) px[y * 6 + x] = 0xFF000000u | (uint32_t)((y / 2) * 3 + x / 2 + 1);
  std::string path = WritePng("cells.png", 6, 4, px, false);
  GraphHandle out[6] = {77, 77, 77, 77, 77, 77};
  // Five cells of the 3-across, 2-down grid are taken row by row, so the second row yields only
  // cells 3 and 4, and out[5] keeps its 77.
  ASSERT_EQ(LoadImageCells(path.c_str(), 5, 3, 2, 2, 2, out, 0), 0);
  EXPECT_EQ(out[5], 77);  // never filled
  for (int k = 0; k < 5; ++k) {
    ASSERT_GT(out[k], 0);
    ClearDrawTarget();
    DrawImage(0, 0, out[k], 0);
    PresentScreen();
    EXPECT_EQ(PresentedAt(1, 1), 0xFF000000u | (uint32_t)(k + 1)) << "cell " << k;
    EXPECT_EQ(PresentedAt(2, 0), 0xFF000000u);  // cells are 2 wide
  }
  // Deleting the picture's cells one by one keeps the others drawable.
  EXPECT_EQ(DeleteImage(out[0]), 0);
  EXPECT_EQ(DrawImage(0, 0, out[1], 0), 0);

  // Each case fails for its own reason: 4 cells of 2 px need 8 px of a 6 px width, 6 rows need 12
  // px of 4, and 7 cells exceed the 3x2 grid.
  struct { const char* name; int count, across, down, w, h; } bad[] = {
      {"cells beyond the right edge", 4, 4, 1, 2, 2},
      {"cells beyond the bottom", 6, 1, 6, 2, 2},
      {"more cells than the grid", 7, 3, 2, 2, 2},
      {"negative cell size", 1, 1, 1, -2, 2},
      {"zero count", 0, 3, 2, 2, 2},
  };
  for (auto& b : bad) {
    GraphHandle keep[8] = {55, 55, 55, 55, 55, 55, 55, 55};
    EXPECT_EQ(LoadImageCells(path.c_str(), b.count, b.across, b.down, b.w, b.h, keep, 0), -1)
        << b.name;
    // A failed load writes nothing to the output array.
    for (GraphHandle h : keep) EXPECT_EQ(h, 55) << b.name;
  }
  // The cells made before a failure were released: the next handle shows how
  // many were made, and none of them draws.
  GraphHandle probe = CreateDrawable(1, 1, 0);
  // Handles are expected to be issued in rising order, so every handle between the last good cell
  // and the probe came from a failed load and must already be released.
  for (GraphHandle h = probe - 1; h > out[4]; --h) EXPECT_EQ(DrawImage(0, 0, h, 0), -1) << h;
  EXPECT_EQ(LoadImageCells(path.c_str(), 1, 1, 1, 2, 2, nullptr, 0), -1);
}

TEST_F(MediaDrawTest, CaptureCopiesTheTarget) {
  SetMakeDrawableFlag(1);
  GraphHandle screen = CreateDrawable(320, 240, 0);
  SetMakeDrawableFlag(0);
  GraphHandle copy = CreateDrawable(320, 240, 0);
  ASSERT_GT(copy, 0);
  // copy was created with the flag cleared, so it cannot become the target.
  EXPECT_NE(SetDrawTarget(copy), 0);  // not made as a drawable target
  ASSERT_EQ(SetDrawTarget(screen), 0);
  DrawRect(10, 20, 11, 21, MakeColor(1, 2, 3), 1);
  DrawRect(319, 239, 320, 240, MakeColor(200, 100, 50), 1);
  EXPECT_EQ(CaptureDrawTarget(0, 0, 320, 240, copy, 1), 0);
  ClearDrawTarget();
  struct { int x1, y1, x2, y2; } bad[] = {
      {0, 0, 319, 240}, {1, 0, 321, 240}, {-1, 0, 319, 240}, {0, 0, 0, 0}, {5, 5, 2, 2}};
  for (auto& b : bad) EXPECT_EQ(CaptureDrawTarget(b.x1, b.y1, b.x2, b.y2, copy, 1), -1);
  EXPECT_EQ(CaptureDrawTarget(0, 0, 320, 240, -1, 1), -1);
  SetDrawTarget(-2);
  ClearDrawTarget();
  DrawImage(0, 0, copy, 0);
  PresentScreen();
  EXPECT_EQ(PresentedAt(10, 20), MakeColor(1, 2, 3));
  EXPECT_EQ(PresentedAt(319, 239), MakeColor(200, 100, 50));
  EXPECT_EQ(PresentedAt(11, 20), 0xFF000000u);
}

TEST_F(MediaDrawTest, JpegLoadsOpaqueAndBadFilesFail) {
  GraphHandle jpg = LoadImage(HOSHI_FIXTURES_DIR "/media/red8.jpg", 0);
  ASSERT_GT(jpg, 0);
  DrawImage(0, 0, jpg, 1);
  PresentScreen();
  // Masking off the low nibble and comparing with Near tolerates the JPEG's colour loss. Black at
  // (8,8) shows the picture ends after 8 pixels.
  EXPECT_TRUE(Near(PresentedAt(7, 7) & 0xFFF0F0F0u, 0xFFF00000u));
  EXPECT_EQ(PresentedAt(8, 8), 0xFF000000u);

  std::string png = WritePng("whole.png", 2, 2, {1, 2, 3, 4}, true);
  std::string bytes;
  {
    FILE* f = fopen(png.c_str(), "rb");
    char buf[4096];
    // A single 4096-byte read holds the whole 2x2 PNG; the cut and header-only files are made from
    // these bytes.
    size_t n = fread(buf, 1, sizeof buf, f);
    fclose(f);
    bytes.assign(buf, n);
  }
  const std::string bad[] = {
      TempPath("missing.png"),
      WriteBytes("empty.png", ""),
      WriteBytes("text.png", "hello, this is no picture"),
      WriteBytes("cut.png", bytes.substr(0, bytes.size() / 2)),
      WriteBytes("header.png", bytes.substr(0, 8)),
      WriteBytes("soi.jpg", "\xFF\xD8\xFF"),
  };
  for (const std::string& p : bad) EXPECT_EQ(LoadImage(p.c_str(), 0), -1) << p;
  EXPECT_EQ(LoadImage(nullptr, 0), -1);
  // A cut JPEG may decode partly or fail; either way nothing breaks.
  GraphHandle cut = LoadImage(HOSHI_FIXTURES_DIR "/media/truncated.jpg", 0);
  if (cut > 0) {
    EXPECT_EQ(DrawImage(0, 0, cut, 1), 0);
  }
}

TEST_F(MediaDrawTest, HandleLifecycle) {
  GraphHandle a = CreateDrawable(4, 4, 0);
  ASSERT_GT(a, 0);
  ASSERT_EQ(DeleteImage(a), 0);
  GraphHandle b = CreateDrawable(4, 4, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  FontHandle font = CreateFontToHandle(nullptr, 12, 2, 3, -1, -1, 0, -1, -1);
  // A deleted handle, -2, non-positive numbers, a handle never issued and a font handle all fail
  // every image call. -2 is skipped for SetDrawTarget because it names the back buffer.
  for (GraphHandle bad : {a, -1, 0, -2, -12345, b + 1000, font}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(DrawImage(0, 0, bad, 1), -1);
    EXPECT_EQ(DrawImageStretched(0, 0, 9, 9, bad, 1), -1);
    EXPECT_EQ(DeleteImage(bad), -1);
    EXPECT_EQ(CaptureDrawTarget(0, 0, 4, 4, bad, 1), -1);
    if (bad != -2) {
      EXPECT_NE(SetDrawTarget(bad), 0);
    }
  }
  EXPECT_EQ(DrawImage(0, 0, b, 1), 0);
  // Zero, negative and too-large sizes are refused.
  for (auto wh : {std::pair<int, int>{0, 5}, {5, 0}, {-3, 4}, {4, -3}, {INT_MAX, INT_MAX},
                  {100000, 100000}})
    EXPECT_EQ(CreateDrawable(wh.first, wh.second, 0), -1);

  // A target that is released falls back to the back buffer.
  SetMakeDrawableFlag(1);
  GraphHandle t = CreateDrawable(8, 8, 0);
  SetMakeDrawableFlag(0);
  ASSERT_EQ(SetDrawTarget(t), 0);
  ASSERT_EQ(DeleteImage(t), 0);
  EXPECT_EQ(DrawRect(0, 0, 1, 1, MakeColor(9, 9, 9), 1), 0);
  PresentScreen();
  EXPECT_EQ(PresentedAt(0, 0), MakeColor(9, 9, 9));

  // MediaEnd releases everything.
  MediaEnd();
  ASSERT_EQ(MediaInit(), 0);
  // b was made before MediaEnd, and after the new MediaInit it no longer draws.
  EXPECT_EQ(DrawImage(0, 0, b, 1), -1);
}

}  // namespace
