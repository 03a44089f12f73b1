// Fonts and text, the console drawn at present, and the inactive window.
#include <atomic>
#include <thread>

#include "media_fixture.h"

namespace {

// Adds to the media fixture a helper that sorts presented pixels into census buckets by colour.
class MediaTextTest : public MediaTest {
 protected:
  // Counts presented pixels in a rectangle by kind.
  struct Census {
    int bg = 0, text = 0, edge = 0, other = 0;
  };
  // Scans the half-open rectangle [x0, x1) x [y0, y1) by exact colour. The first match wins in the
  // order bg, text, edge, so passing the same value twice sends those pixels to the earlier
  // bucket. Count(0, 0, 9, 40) covers 360 pixels.
  static Census Count(int x0, int y0, int x1, int y1, uint32_t bg, uint32_t text, uint32_t edge) {
    Census c;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        uint32_t p = PresentedAt(x, y);
        if (p == bg) ++c.bg;
        else if (p == text) ++c.text;
        else if (p == edge) ++c.edge;
        else ++c.other;
      }
    return c;
  }
  static constexpr const char* kFace = "HGP\x83\x53\x83\x56\x83\x62\x83\x4e" "E";  // CP932
  static constexpr const char* kHoshi = "\x83\x7a\x83\x56";                       // ホシ
};

TEST_F(MediaTextTest, EdgedTextByFontType) {
  const uint32_t bg = MakeColor(0, 0, 200), white = MakeColor(255, 255, 255),
                 black = MakeColor(0, 0, 0);
  // Each case names a font type and whether smoothing and an edge are expected from it.
  struct { const char* name; int type; bool smooth, edged; } cases[] = {
      {"anti-aliased with edge", 3, true, true},
      {"plain", 0, false, false},
      {"edge only", 1, false, true},
      {"anti-aliased", 2, true, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    FontHandle f = CreateFontToHandle(kFace, 12, 2, c.type, -1, -1, 0, -1, -1);
    ASSERT_GT(f, 0);
    // Repainting the area first keeps the previous case's glyphs out of this census.
    DrawRect(0, 0, 100, 40, bg, 1);
    ASSERT_EQ(DrawTextWithFont(10, 10, kHoshi, white, f, black, 0), 0);
    PresentScreen();
    Census in = Count(0, 0, 100, 40, bg, white, black);
    // Smoothed ink lands in colours between white and the background, which count as other, so
    // glyph ink is text plus other.
    EXPECT_GT(in.text + in.other, 30);
    EXPECT_GT(in.text, 0);
    EXPECT_EQ(in.edge > 0, c.edged);
    // A mid-tone pixel appears exactly when the type smooths, and black appears exactly when it is
    // edged.
    EXPECT_EQ(in.other > 0, c.smooth);
    // Top-left at (10, 10): nothing above or left of it but the edge.
    Census outside = Count(0, 0, 100, 9, bg, white, black);
    // Rows 0..8 must hold only background.
    EXPECT_EQ(outside.text + outside.other + outside.edge, 0);
    // Columns 0..8 must hold only background: 9 x 40 = 360 pixels.
    EXPECT_EQ(Count(0, 0, 9, 40, bg, white, black).bg, 9 * 40);
  }
}

TEST_F(MediaTextTest, FontRulesAndLimits) {
  FontHandle f = CreateFontToHandle(kFace, -1, -1, 3, -1, -1, 0, -1, -1);
  ASSERT_GT(f, 0);
  EXPECT_EQ(DrawTextWithFont(0, 0, "", 0, f, 0, 0), 0);
  EXPECT_EQ(DrawTextWithFont(0, 0, nullptr, 0, f, 0, 0), 0);
  // Broken Shift-JIS (a lone lead byte, a bad trail) draws what it can.
  EXPECT_EQ(DrawTextWithFont(630, 470, "A\x82\x81\xFF", MakeColor(1, 1, 1), f, 0, 0), 0);
  EXPECT_EQ(DrawTextWithFont(-5000, -5000, kHoshi, 0, f, 0, 0), 0);
  // A handle of -1 fails and logs a message.
  EXPECT_EQ(DrawTextWithFont(0, 0, kHoshi, 0, -1, 0, 0), -1);
  EXPECT_EQ(HeadlessLayerLog().back(), u8"フォントハンドル値が異常です\n");
  GraphHandle img = CreateDrawable(2, 2, 0);
  // A graph handle is not taken as a font.
  EXPECT_EQ(DrawTextWithFont(0, 0, kHoshi, 0, img, 0, 0), -1);
  EXPECT_GT(CreateFontToHandle(nullptr, 16, 4, 1, -1, 1, 1, -1, -1), 0);  // no face: the default
  // An unknown face name still yields a font.
  EXPECT_GT(CreateFontToHandle("no such face at all", 16, 9, 3, -1, 3, 0, -1, -1), 0);
  EXPECT_EQ(CreateFontToHandle(kFace, -7, 2, 3, -1, -1, 0, -1, -1), -1);
  int made = 3;
  while (made < 40) {
    ASSERT_GT(CreateFontToHandle(kFace, 12, 2, 3, -1, -1, 0, -1, -1), 0) << made;
    ++made;
  }
  EXPECT_EQ(CreateFontToHandle(kFace, 12, 2, 3, -1, -1, 0, -1, -1), -1);
  EXPECT_EQ(HeadlessLayerLog().back(), u8"作成できるフォントハンドル数 40 の限界を超えました");
  // Ending and restarting the media layer frees every font, including f, and resets the count.
  MediaEnd();
  ASSERT_EQ(MediaInit(), 0);
  EXPECT_EQ(DrawTextWithFont(0, 0, kHoshi, 0, f, 0, 0), -1);  // released with the rest
  EXPECT_GT(CreateFontToHandle(kFace, 12, 2, 3, -1, -1, 0, -1, -1), 0);
}

TEST_F(MediaTextTest, ConsoleDrawnAtPresentLeavesDrawStateAlone) {
  PresentScreen();
  // 0xFF000000 is the black of an empty frame: 200 x 16 = 3200 pixels.
  EXPECT_EQ(Count(0, 0, 200, 16, 0xFF000000u, 0, 0).bg, 200 * 16);  // nothing yet
  PrintScreenConsole("map read error\n");
  // The draw target, blend and brightness are all changed after printing, so presenting must draw
  // the console without using or resetting them.
  SetMakeDrawableFlag(1);
  GraphHandle t = CreateDrawable(4, 4, 0);
  SetMakeDrawableFlag(0);
  SetDrawTarget(t);
  SetBlendMode(1, 128);
  SetDrawBrightness(10, 10, 10);
  PresentScreen();
  Census line = Count(0, 0, 200, 16, 0xFF000000u, 0xFFFFFFFFu, 0);
  EXPECT_GT(line.text, 50);
  // Rows 17..39 stay black (23 x 200 = 4600 pixels), so the console line fits within the top 16
  // rows.
  EXPECT_EQ(Count(0, 17, 200, 40, 0xFF000000u, 0, 0).bg, 200 * 23);
  // Drawing goes on into the drawable, still blended.
  DrawRect(0, 0, 4, 4, MakeColor(200, 200, 200), 1);
  SetBlendMode(0, 0);
  SetDrawBrightness(255, 255, 255);
  SetDrawTarget(-2);
  DrawImage(300, 300, t, 0);
  PresentScreen();
  // The expected 100, half of 200, is what the blend at 128 set before presenting gives.
  EXPECT_EQ(PresentedAt(301, 301), MakeColor(100, 100, 100));
}

TEST_F(MediaTextTest, InactiveWindowWaitsInVirtualTime) {
  // ProcessMessage should wait while the window is inactive, with virtual time advancing. The
  // thread reactivates the window at 50 ms, and the stop flag lets it finish even if
  // ProcessMessage returns early.
  HeadlessSetActive(false);
  std::atomic<bool> stop{false};
  std::thread waker([&] {
    while (!stop && HeadlessNowMillis() < 50) std::this_thread::yield();
    HeadlessSetActive(true);
  });
  EXPECT_EQ(ProcessMessage(), 0);
  EXPECT_GE(HeadlessNowMillis(), 50u);
  stop = true;
  waker.join();
}

}  // namespace
