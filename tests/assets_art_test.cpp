// The generated pictures of data/img: every file the program loads exists,
// decodes, has the size its cells need, and the cells the program draws
// hold a picture.
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string ImgDir() { return std::string(HOSHI_SOURCE_DIR) + "/data/img/"; }

struct Picture {
  bool ok = false;
  bool alpha = false;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // w * h * 4
  uint8_t A(int x, int y) const { return rgba[((size_t)y * w + x) * 4 + 3]; }
  const uint8_t* Px(int x, int y) const { return &rgba[((size_t)y * w + x) * 4]; }
};

Picture ReadPng(const std::string& path) {
  Picture p;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return p;
  p.alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  img.format = PNG_FORMAT_RGBA;
  p.w = (int)img.width;
  p.h = (int)img.height;
  p.rgba.resize(PNG_IMAGE_SIZE(img));
  p.ok = png_image_finish_read(&img, nullptr, p.rgba.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return p;
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void JpegFail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

// Decodes the whole JPEG (a broken file fails here rather than in the game).
bool JpegSize(const std::string& path, int& w, int& h) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegFail;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  std::vector<uint8_t> row((size_t)cinfo.output_width * cinfo.output_components);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&cinfo, &r, 1);
  }
  w = (int)cinfo.output_width;
  h = (int)cinfo.output_height;
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return true;
}

// How many pixels of a cell are not fully transparent.
int Coverage(const Picture& p, int x0, int y0, int cw, int ch) {
  int n = 0;
  for (int y = y0; y < y0 + ch; ++y)
    for (int x = x0; x < x0 + cw; ++x) n += p.A(x, y) != 0;
  return n;
}

bool SameCells(const Picture& p, int ax, int ay, int bx, int by, int cw, int ch) {
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      for (int k = 0; k < 4; ++k)
        if (p.Px(ax + x, ay + y)[k] != p.Px(bx + x, by + y)[k]) return false;
  return true;
}

bool HaveData() {
  struct stat st;
  return stat(ImgDir().c_str(), &st) == 0;
}

// One file of the load table: its cut into cells, and which cells must hold
// a picture (first..last, -1 for none).
struct Sheet {
  std::string file;
  int across, down, cw, ch;
  bool alpha;           // drawn with transparency: must carry an alpha channel
  int first_drawn, last_drawn;
};

std::vector<Sheet> AllSheets() {
  std::vector<Sheet> s = {
      {"common/num.png", 10, 1, 8, 8, true, 0, 9},
      {"common/titleFrame.png", 1, 1, 320, 240, false, 0, 0},
      {"common/titleMenu.png", 1, 3, 111, 17, true, 0, 2},
      {"common/mainFrame.png", 1, 1, 320, 240, true, 0, 0},
      {"common/messFrame.png", 1, 1, 256, 66, true, 0, 0},
      {"common/menuFrame.png", 1, 1, 64, 50, true, 0, 0},
      {"common/menuArrow.png", 1, 1, 8, 8, true, 0, 0},
      {"common/menuEquipment.png", 1, 1, 288, 176, true, 0, 0},
      {"common/menuItem.png", 1, 1, 288, 176, true, 0, 0},
      {"common/menuEArrow.png", 1, 1, 26, 26, true, 0, 0},
      {"common/menuEArrow2.png", 1, 1, 26, 26, true, 0, 0},
      {"common/menuStatus.png", 1, 1, 160, 60, true, 0, 0},
      {"common/menuSave.png", 1, 1, 96, 64, true, 0, 0},
      {"common/menuSave2.png", 1, 1, 96, 64, true, 0, 0},
      {"common/menuLoad.png", 1, 1, 96, 64, true, 0, 0},
      {"common/gameover.png", 1, 1, 96, 64, true, 0, 0},
      {"char/0.png", 12, 1, 16, 16, true, 0, 11},
      {"char/arms.png", 10, 1, 24, 24, true, 0, 8},
      {"char/clothes.png", 10, 1, 24, 24, true, 0, 8},
      {"char/accessories.png", 10, 1, 24, 24, true, 0, 8},
      {"char/item.png", 9, 4, 24, 24, true, 0, 35},
  };
  auto in = [](int n, std::initializer_list<int> list) {
    for (int v : list)
      if (v == n) return true;
    return false;
  };
  for (int n = 0; n <= 73; ++n) {
    bool sheet = (n >= 6 && n <= 17) || (n >= 20 && n <= 23) ||
                 in(n, {32, 34, 36, 38, 40, 41, 42, 43, 44, 45, 47, 48, 49, 50, 51, 52, 66, 67});
    std::string f = "events/" + std::to_string(n) + ".png";
    if (sheet) s.push_back({f, 12, 1, 16, 16, true, 0, 11});
    else if (n == 4) s.push_back({f, 1, 1, 32, 16, true, 0, 0});  // the barrier spans its box
    else if (n == 2 || n == 3) s.push_back({f, 1, 1, 16, 24, true, 0, 0});  // the rock, the cave door
    else if (in(n, {27, 28, 29, 30})) s.push_back({f, 1, 1, 24, 16, true, 0, 0});  // temple, trial cave doors
    else if (n == 25) s.push_back({f, 1, 1, 16, 24, true, 0, 0});  // the keeper with his barrier
    else if (in(n, {26, 35, 46})) s.push_back({f, 1, 1, 32, 16, true, 0, 0});  // the gate of 402, 411's doors
    else s.push_back({f, 1, 1, 16, 16, true, 0, 0});
  }
  for (int n = 0; n <= 61; ++n) {
    std::string f = "enemy/" + std::to_string(n) + ".png";
    if (in(n, {2, 4, 43, 52, 59, 61})) s.push_back({f, 12, 1, 32, 32, true, 0, 11});
    else if (n == 53) s.push_back({f, 12, 1, 24, 24, true, 0, 11});
    else if (in(n, {35, 42, 55})) s.push_back({f, 4, 1, 32, 32, true, 0, 3});
    else if (in(n, {51, 54, 56})) s.push_back({f, 1, 1, 32, 32, true, 0, 0});
    else if (n == 58) s.push_back({f, 1, 1, 16, 16, true, 0, 0});
    else s.push_back({f, 12, 1, 16, 16, true, 0, 11});
  }
  s.push_back({"enemy_shot/0.png", 2, 1, 8, 8, true, 0, 1});
  s.push_back({"enemy_shot/1.png", 4, 1, 24, 24, true, 0, 3});
  s.push_back({"enemy_shot/2.png", 4, 1, 16, 16, true, 0, 3});
  s.push_back({"enemy_shot/3.png", 4, 1, 16, 16, true, 0, 3});
  s.push_back({"enemy_shot/4.png", 17, 1, 16, 16, true, 1, 15});
  s.push_back({"enemy_shot/5.png", 1, 1, 16, 16, true, 0, 0});
  s.push_back({"enemy_shot/6.png", 1, 1, 16, 16, true, -1, -1});  // hit area: never seen
  s.push_back({"enemy_shot/7.png", 2, 1, 16, 16, true, 0, 1});
  s.push_back({"enemy_shot/8.png", 2, 1, 8, 8, true, 0, 1});
  for (int n = 0; n <= 18; ++n) s.push_back({"map/" + std::to_string(n) + ".png", 40, 1, 8, 8, false, 0, 39});
  return s;
}

TEST(AssetsArtTest, EveryPictureHasItsCellsAndTheDrawnCellsArePainted) {
  if (!HaveData()) GTEST_SKIP() << "data/img not generated (configure with HOSHI_DATA=ON)";
  for (const Sheet& s : AllSheets()) {
    SCOPED_TRACE(s.file);
    Picture p = ReadPng(ImgDir() + s.file);
    ASSERT_TRUE(p.ok) << "missing or unreadable";
    EXPECT_EQ(p.w, s.across * s.cw);
    EXPECT_EQ(p.h, s.down * s.ch);
    EXPECT_EQ(p.alpha, s.alpha) << "alpha channel";
    if (p.w < s.across * s.cw || p.h < s.down * s.ch) continue;
    for (int k = 0; k < s.across * s.down; ++k) {
      int cx = (k % s.across) * s.cw, cy = (k / s.across) * s.ch;
      int cover = Coverage(p, cx, cy, s.cw, s.ch);
      if (k >= s.first_drawn && k <= s.last_drawn) {
        EXPECT_GT(cover, s.cw * s.ch / 16) << "cell " << k << " is (almost) empty";
      }
    }
  }
}

// An obstacle blocks its whole box from its picture's top-left: no column or
// row of that box may look open.
TEST(AssetsArtTest, ObstaclesCoverTheirWholeBoxes) {
  if (!HaveData()) GTEST_SKIP();
  struct Case {
    int picture, w, h;
  } cases[] = {{4, 32, 16},   // the barrier across map 16's way north
               {2, 16, 24},   // the rock in the gap of map 15
               {3, 16, 24},   // the cave door of map 119
               {27, 24, 16},  // the temple doors of 501 and 531
               {28, 24, 16},
               {25, 16, 24},  // the keeper across the pass of map 22
               {26, 32, 16},  // the gate of 402
               {35, 32, 16},  // the tower door and the code door of 411
               {46, 32, 16},
               {29, 24, 16},  // the trial cave's doors of 605 and 608
               {30, 24, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE("event picture " + std::to_string(c.picture));
    Picture p = ReadPng(ImgDir() + "events/" + std::to_string(c.picture) + ".png");
    ASSERT_TRUE(p.ok);
    ASSERT_GE(p.w, c.w);
    ASSERT_GE(p.h, c.h);
    for (int x = 0; x < c.w; ++x) EXPECT_GE(Coverage(p, x, 0, 1, c.h), c.h / 2) << "column " << x;
    for (int y = 0; y < c.h; ++y) EXPECT_GE(Coverage(p, 0, y, c.w, 1), c.w / 2) << "row " << y;
  }
}

TEST(AssetsArtTest, MainFrameHidesAllButTheView) {
  if (!HaveData()) GTEST_SKIP();
  Picture p = ReadPng(ImgDir() + "common/mainFrame.png");
  ASSERT_TRUE(p.ok);
  ASSERT_EQ(p.w, 320);
  ASSERT_EQ(p.h, 240);
  int wrong_inside = 0, wrong_outside = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      bool view = x >= 16 && x < 304 && y >= 16 && y < 192;
      if (view && p.A(x, y) != 0) ++wrong_inside;
      if (!view && p.A(x, y) != 255) ++wrong_outside;
    }
  EXPECT_EQ(wrong_inside, 0) << "pixels drawn over the view";
  EXPECT_EQ(wrong_outside, 0) << "see-through pixels around the view";
}

TEST(AssetsArtTest, PicturesTellTheirCellsApart) {
  if (!HaveData()) GTEST_SKIP();
  struct Case {
    const char* file;
    int across, count, cw, ch;
  } cases[] = {
      {"common/num.png", 10, 10, 8, 8},        // every digit its own shape
      {"char/item.png", 9, 36, 24, 24},        // every item recognisable (25 and 26 differ too)
      {"char/arms.png", 10, 9, 24, 24},
      {"char/clothes.png", 10, 9, 24, 24},
      {"char/accessories.png", 10, 9, 24, 24},
      {"common/titleMenu.png", 1, 3, 111, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Picture p = ReadPng(ImgDir() + c.file);
    ASSERT_TRUE(p.ok);
    for (int a = 0; a < c.count; ++a)
      for (int b = a + 1; b < c.count; ++b)
        EXPECT_FALSE(SameCells(p, (a % c.across) * c.cw, (a / c.across) * c.ch, (b % c.across) * c.cw,
                               (b / c.across) * c.ch, c.cw, c.ch))
            << "cells " << a << " and " << b << " are the same picture";
  }
}

TEST(AssetsArtTest, TileStripsAreOpaqueAndKeepTheirFixedTiles) {
  if (!HaveData()) GTEST_SKIP();
  for (int n = 0; n <= 18; ++n) {
    SCOPED_TRACE("map/" + std::to_string(n) + ".png");
    Picture p = ReadPng(ImgDir() + "map/" + std::to_string(n) + ".png");
    ASSERT_TRUE(p.ok);
    ASSERT_GE(p.w, 320);
    ASSERT_GE(p.h, 8);
    int see_through = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 320; ++x) see_through += p.A(x, y) != 255;
    EXPECT_EQ(see_through, 0);
    // Open floor, the gate quarters, the block and the barred gate all differ
    // from one another and from the plain ground.
    for (int t : {1, 17, 18, 19, 20, 29, 30, 32, 34})
      EXPECT_FALSE(SameCells(p, 0, 0, t * 8, 0, 8, 8)) << "tile " << t << " looks like plain ground";
    if (n == 11 || n == 12) {
      EXPECT_FALSE(SameCells(p, 5 * 8, 0, 0, 0, 8, 8)) << "the damaging floor looks like plain ground";
      EXPECT_FALSE(SameCells(p, 5 * 8, 0, 8, 0, 8, 8)) << "the damaging floor looks like the path";
    }
  }
}

TEST(AssetsArtTest, EndingPicturesAreFullScreenJpegs) {
  if (!HaveData()) GTEST_SKIP();
  for (const char* f : {"common/endingBad.jpg", "common/endingTrue.jpg"}) {
    SCOPED_TRACE(f);
    int w = 0, h = 0;
    ASSERT_TRUE(JpegSize(ImgDir() + f, w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
  }
}

}  // namespace
