// The map loader, the range table and the wall query.
#include <gtest/gtest.h>

#include <string>

#include "field/field_draw.h"
#include "field/map.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/resources.h"

namespace {

// Boots on a scratch data folder holding the given map files.
void BootWithMaps(const std::vector<std::pair<int, std::string>>& maps) {
  std::string dir = ScratchData();
  WriteDataFile(dir, "level/level.csv", "0,0,0,0,0\n1,10,20,5,3\n");
  for (const auto& m : maps) {
    WriteDataFile(dir, "map/" + std::to_string(m.first) + "/map.dat", m.second);
    WriteDataFile(dir, "map/" + std::to_string(m.first) + "/events.csv", "/ none\n");
  }
  ASSERT_TRUE(BootGame(dir));
}

const MapCell& Cell(int cx, int cy) { return MapGrid[cx * MAP_SIZE + cy]; }

}  // namespace

TEST(field_Map, SixByteFile) {
  BootWithMaps({{3, std::string("0A\n00\n")}});
  LoadMap(3);
  EXPECT_EQ(FieldView.map_w, 2);
  EXPECT_EQ(FieldView.map_h, 2);
  EXPECT_EQ(Cell(1, 0).wall, 1);
  EXPECT_EQ(Cell(1, 0).tile, 17);
  for (auto c : {std::make_pair(0, 0), std::make_pair(0, 1), std::make_pair(1, 1)}) {
    EXPECT_EQ(Cell(c.first, c.second).wall, 0);
    EXPECT_EQ(Cell(c.first, c.second).tile, 0);
  }
  EXPECT_FALSE(ConsoleContains("map read error"));
}

TEST(field_Map, LastRowWithoutLineFeedIsStoredButNotCounted) {
  BootWithMaps({{3, std::string("000\n12")}});
  LoadMap(3);
  EXPECT_EQ(FieldView.map_w, 3);
  EXPECT_EQ(FieldView.map_h, 1);
  EXPECT_EQ(Cell(0, 1).tile, 1);
  EXPECT_EQ(Cell(1, 1).tile, 2);
  // the end-of-file value is stored as one more cell
  EXPECT_EQ(Cell(2, 1).tile, -49);
  EXPECT_EQ(Cell(2, 1).wall, 0);
}

TEST(field_Map, SmallerMapKeepsTheLargerOnesCellsAndCellZeroIsCleared) {
  BootWithMaps({{3, std::string("AAAA\nAAAA\nAAAA\n")}, {4, std::string("\n")}});
  LoadMap(3);
  LoadMap(4);
  EXPECT_EQ(FieldView.map_w, 0);
  EXPECT_EQ(FieldView.map_h, 1);
  EXPECT_EQ(Cell(3, 2).wall, 1);
  EXPECT_EQ(Cell(1, 1).tile, 17);
  // cell (0, 0) is cleared, then the end-of-file cell lands at (0, 1)
  EXPECT_EQ(Cell(0, 0).wall, 0);
  EXPECT_EQ(Cell(0, 1).tile, -49);
}

TEST(field_Map, MissingFileReportsAndKeepsTheWidth) {
  BootWithMaps({{3, std::string("000\n000\n")}});
  LoadMap(3);
  LoadMap(77);
  EXPECT_TRUE(ConsoleContains("map read error\n"));
  EXPECT_EQ(FieldView.map_h, 0);
  EXPECT_EQ(FieldView.map_w, 3);
  EXPECT_EQ(Cell(0, 0).tile, -49);
  EXPECT_EQ(Cell(2, 1).tile, 0);
}

TEST(field_Map, Map201TurnsInto251) {
  BootWithMaps({{201, std::string("00\n")}, {251, std::string("00000\n")}});
  struct Case {
    int flag107, progress, loaded_width, map_id;
  } cases[] = {{0, 0, 2, 201}, {1, 0, 5, 251}, {0, 160, 5, 251}, {0, 161, 2, 201}};
  for (const Case& c : cases) {
    GameState.story_flags[107] = c.flag107;
    progress() = c.progress;
    GameState.map_id = 201;
    LoadMap(201);
    EXPECT_EQ(FieldView.map_w, c.loaded_width) << c.flag107 << " " << c.progress;
    EXPECT_EQ(GameState.map_id, c.map_id) << c.flag107 << " " << c.progress;
  }
}

TEST(field_Map, RangeTableInItsOverrideOrder) {
  struct Case {
    int id, strip, music;
  } cases[] = {
      {0, 0, 1},     {2, 2, 3},     {5, 4, 1},     {12, 0, 2},    {14, 0, 2},
      {90, 10, 9},   {100, 10, 9},  {150, 3, 4},   {201, 5, 2},   {300, 9, 9},
      {455, 455, -7}, {950, 18, 9}, {951, 951, -7}, {715, 11, 10}, {-3, 2, 3},
  };
  for (const Case& c : cases) {
    music_request = -7;
    EXPECT_EQ(ChooseTileStrip(c.id), c.strip) << c.id;
    EXPECT_EQ(music_request, c.music) << c.id;
  }
}

TEST(field_Map, SkipEventReloadIsClearedByEveryLoad) {
  BootWithMaps({{3, std::string("00\n")}});
  skip_event_reload = 1;
  LoadMap(3);
  EXPECT_EQ(skip_event_reload, 0);
}

// Files the grid has no room for: cells beyond 301 x 301 are dropped and the
// size is clipped; stray bytes become tiles that are never drawn.
TEST(field_Map, OversizedAndStrayBytesStayInsideTheGrid) {
  std::string wide(400, 'A');
  wide += "\n";
  std::string tall;
  for (int i = 0; i < 350; i++) tall += "0A\n";
  std::string stray = std::string("\x01\xff~0\r\n0000\r\n", 13);
  BootWithMaps({{3, wide}, {4, tall}, {5, stray}});
  LoadMap(3);
  EXPECT_EQ(FieldView.map_w, 301);
  EXPECT_EQ(FieldView.map_h, 1);
  LoadMap(4);
  EXPECT_EQ(FieldView.map_h, 301);
  EXPECT_EQ(Cell(1, 300).wall, 1);
  LoadMap(5);
  EXPECT_EQ(FieldView.map_w, 5);  // the CR is a cell
  EXPECT_EQ(Cell(4, 0).tile, '\r' - 48);
  EXPECT_EQ(Cell(1, 0).tile, 255 - 48);
  EXPECT_EQ(Cell(1, 0).wall, 1);
  // drawing over every corner of the grid and beyond touches nothing outside
  for (double cam : {-500.0, -3.5, 0.0, 13.5, 2300.0, 2400.0, 5000.0}) {
    FieldView.cam_x = cam;
    FieldView.cam_y = cam;
    DrawMapCells();
  }
}

TEST(field_Map, WallQueryByPixelAndOutsideTheGrid) {
  BootWithMaps({{3, std::string("0A\n00\n")}});
  LoadMap(3);
  struct Case {
    double x, y;
    int wall;
  } cases[] = {
      {7.99, 0, 0}, {8.0, 0, 1}, {15.9, 7.9, 1}, {8.0, 8.0, 0},
      {-0.5, 0, 0},  // trunc(-0.0625) is cell 0
      {-8.0, 0, 1}, {0, -8.0, 1}, {301 * 8.0, 0, 1}, {0, 301 * 8.0, 1}, {1e300, 0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWallAt(c.x, c.y), c.wall) << c.x << "," << c.y;
}

// Random bytes (line ends, commas, slashes and stray bytes mixed in) through
// both loaders: sizes stay inside the grid and the table, and nothing outside
// them is touched (the sanitizer build reads the rest).
TEST(field_Map, RandomFilesStayInBounds) {
  std::string dir = ScratchData();
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  const char alphabet[] = "\n\n,,//0123456789AW-+ \r\xff\x80";
  for (int file = 0; file < 40; file++) {
    std::string bytes;
    int length = static_cast<int>(next() % 4000) + (file % 8 == 0 ? 100000 : 0);
    for (int i = 0; i < length; i++) {
      bytes += (next() % 4 == 0) ? static_cast<char>(next() & 0xFF)
                                 : alphabet[next() % (sizeof alphabet - 1)];
    }
    WriteDataFile(dir, "map/" + std::to_string(file) + "/map.dat", bytes);
    if (file == 0) WriteDataFile(dir, "level/level.csv", bytes);
  }
  ASSERT_TRUE(BootGame(dir));
  EXPECT_GE(LevelTable.last_row, -1);
  EXPECT_LE(LevelTable.last_row, 99);
  for (int file = 0; file < 40; file++) {
    LoadMap(file);
    EXPECT_GE(FieldView.map_w, 0);
    EXPECT_LE(FieldView.map_w, MAP_SIZE);
    EXPECT_GE(FieldView.map_h, 0);
    EXPECT_LE(FieldView.map_h, MAP_SIZE);
    FieldView.cam_x = (file % 5) * 600.0 - 100;
    FieldView.cam_y = (file % 7) * 400.0 - 100;
    DrawMapCells();
  }
}
