// What the entry point sets in the layer: the data root the game's relative
// paths are read from, and the scaling of the finished frame onto windows and
// screens of every size.
#include <filesystem>
#include <fstream>

#include "media/entry.h"
#include "media_fixture.h"

namespace fs = std::filesystem;
using media::PictureRect;

namespace {

// A 640x480 frame that is the 2x stretch of a 320x240 picture whose every
// pixel has its own colour, as the game presents it.
uint32_t PictureColour(int px, int py) { return 0xFF000000u | (uint32_t)px << 8 | (uint32_t)py; }
std::vector<uint32_t> StretchedFrame() {
  std::vector<uint32_t> f(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) f[(size_t)y * 640 + x] = PictureColour(x / 2, y / 2);
  return f;
}

struct FitCase {
  int w, h;
  PictureRect want;
};
const FitCase kFitCases[] = {
    {640, 480, {0, 0, 640, 480}},        // the default window: the frame as it is
    {960, 720, {0, 0, 960, 720}},        // x3 window
    {1280, 960, {0, 0, 1280, 960}},      // x4 window
    {1280, 1024, {0, 32, 1280, 960}},    // x4 on a 5:4 screen: bars above and below
    {1920, 1080, {320, 60, 1280, 960}},  // x4 on a wide screen: bars on every side
    {1000, 480, {180, 0, 640, 480}},     // a window widened by the window manager
    {959, 719, {159, 119, 640, 480}},    // one pixel short of x3 stays x2, centred
    {400, 300, {40, 30, 320, 240}},      // x1
    {300, 200, {17, 0, 266, 200}},       // smaller than the picture: its shape kept
    {100, 300, {0, 112, 100, 75}},
    {0, 0, {0, 0, 0, 0}},
};

}  // namespace

TEST(MediaDisplay, PictureFitsAtWholeNumberScalesWithBars) {
  for (const FitCase& c : kFitCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    PictureRect r = media::FitPicture(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
  }
}

// Every surface pixel inside the picture shows the picture pixel under it by
// nearest neighbour (so at a whole-number scale s every picture pixel is an
// s x s block of one colour), every pixel outside is black, and nothing past
// the row's width (the pitch's padding) is touched.
TEST(MediaDisplay, FrameShownSharpWithBlackBars) {
  const std::vector<uint32_t> frame = StretchedFrame();
  const uint32_t kPad = 0x12345678u;
  for (const FitCase& c : kFitCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const int stride = c.w + 3;  // pitch in pixels, with padding
    std::vector<uint32_t> surface((size_t)stride * c.h + 1, kPad);
    media::ShowFrame(frame.data(), surface.data(), c.w, c.h, (size_t)stride * 4);
    PictureRect r = media::FitPicture(c.w, c.h);
    int wrong = 0;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < stride; ++x) {
        uint32_t got = surface[(size_t)y * stride + x];
        uint32_t want = kPad;
        if (x < c.w) {
          bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
          want = inside ? PictureColour((x - r.x) * 320 / r.w, (y - r.y) * 240 / r.h) : 0xFF000000u;
        }
        if (got != want && ++wrong <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " not " << want;
      }
    }
    EXPECT_EQ(surface.back(), kPad);
    EXPECT_EQ(wrong, 0);
  }
}

TEST(MediaDisplay, WindowScalesThatFitAndTheirCycle) {
  struct {
    int usable_w, usable_h, largest;
  } fits[] = {
      {1280, 1024, 4}, {1280, 960, 4}, {1279, 1024, 3}, {1920, 1050, 4}, {2560, 1400, 5},
      {640, 480, 2},   {100, 100, 2},  {20000, 20000, media::kMaxScale},
  };
  for (auto& f : fits)
    EXPECT_EQ(media::LargestWindowScale(f.usable_w, f.usable_h), f.largest)
        << f.usable_w << "x" << f.usable_h;
  struct {
    int scale, largest, next;
  } steps[] = {{2, 4, 3}, {3, 4, 4}, {4, 4, 2}, {2, 2, 2}, {6, 4, 2}, {1, 4, 2}};
  for (auto& s : steps)
    EXPECT_EQ(media::NextWindowScale(s.scale, s.largest), s.next) << s.scale << " of " << s.largest;
}

TEST(MediaDisplay, ChoiceKeptWithinTheScalesAndToldToTheListener) {
  static media::Display heard;
  static int told = 0;
  told = 0;
  media::SetDisplayListener([](const media::Display& d) { heard = d, ++told; });
  media::SetDisplay({40, true});
  EXPECT_EQ(media::CurrentDisplay(), (media::Display{media::kMaxScale, true}));
  EXPECT_EQ(told, 0);  // the entry point's own setting is not news to it
  media::DisplayChangedByPlayer({3, false});
  EXPECT_EQ(told, 1);
  EXPECT_EQ(heard, (media::Display{3, false}));
  media::DisplayChangedByPlayer({0, false});
  EXPECT_EQ(heard.scale, media::kMinScale);
  media::SetDisplayListener(nullptr);
  media::SetDisplay({});
}

// The game opens "data/..." relative paths; with a data root they are read
// from that folder instead of the working directory, and sounds are still
// known by the name the game gave.
class MediaDataRootTest : public MediaTest {
 protected:
  void TearDown() override {
    media::SetDataRoot("");
    fs::remove_all(root_);
    MediaTest::TearDown();
  }
  std::string root_ = ::testing::TempDir() + "media_root_" + std::to_string(getpid());
};

TEST_F(MediaDataRootTest, RelativePathsReadFromTheRoot) {
  const std::string fixtures = HOSHI_FIXTURES_DIR;
  fs::create_directories(root_ + "/data/here");
  fs::copy_file(fixtures + "/media/red8.jpg", root_ + "/data/here/p.jpg");
  fs::copy_file(fixtures + "/media/tone.mp3", root_ + "/data/here/m.mp3");
  fs::copy_file(fixtures + "/field/data/wav/1.wav", root_ + "/data/here/s.wav");
  std::ofstream(root_ + "/data/here/t.csv") << "7";

  // The working directory (the source folder) has none of them.
  EXPECT_EQ(LoadImage("data/here/p.jpg", 0), -1);
  EXPECT_EQ(OpenDataFile("data/here/t.csv"), 0);

  media::SetDataRoot(root_);
  EXPECT_GT(LoadImage("data/here/p.jpg", 0), 0);
  GraphHandle cells[1];
  EXPECT_EQ(LoadImageCells("data/here/p.jpg", 1, 1, 1, 8, 8, cells, 0), 0);
  int f = OpenDataFile("data/here/t.csv");
  ASSERT_NE(f, 0);
  EXPECT_EQ(ReadDataFileChar(f), '7');
  CloseDataFile(f);
  EXPECT_GT(LoadSound("data/here/m.mp3", 1, 0), 0);
  SoundHandle s = LoadSound("data/here/s.wav", 1, 0);
  ASSERT_GT(s, 0);
  PlaySound(s, 1, 1);
  ASSERT_FALSE(HeadlessSoundLog().empty());
  EXPECT_EQ(HeadlessSoundLog().back().path, "data/here/s.wav");
  // Absolute paths stand as given.
  EXPECT_GT(LoadImage((fixtures + "/media/red8.jpg").c_str(), 0), 0);
}
