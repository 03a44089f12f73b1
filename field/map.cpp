// The map grid, the camera and pending-warp record, and the map loader.
#include "field/map.h"

#include <cstdio>

#include "field/player_state.h"
#include "shell/resources.h"
#include "story/events.h"

MapCell MapGrid[MAP_SIZE * MAP_SIZE];
FieldViewRecord FieldView;
int32_t skip_event_reload;
GraphHandle tile_images[TILE_COUNT];

MapCell* CellAt(int cx, int cy) {
  if (cx < 0 || cx >= MAP_SIZE || cy < 0 || cy >= MAP_SIZE) return nullptr;
  return &MapGrid[cx * MAP_SIZE + cy];
}

int PixelToCell(double p) {
  double c = p * 0.125;
  // Far outside the grid either way; keeps the conversion defined.
  if (!(c > -1e6)) return -1000000;
  if (c > 1e6) return 1000000;
  return static_cast<int>(c);
}

int IsWallAt(double x, double y) {
  const MapCell* cell = CellAt(PixelToCell(x), PixelToCell(y));
  if (cell == nullptr) return 1;
  return cell->wall;
}

// Tile strip and music of a map id: the ranges are tested in this order, each
// match overriding the earlier ones.
int ChooseTileStrip(int id) {
  struct Range {
    int lo, hi, strip, music;
  };
  static const Range kRanges[] = {
      {-2147483647 - 1, 100, 2, 3},
      {3, 10, 4, 1},
      {0, 0, 0, 1},
      {12, 12, 0, 1},
      {14, 14, 0, 1},
      {12, 12, 0, 2},
      {14, 14, 0, 2},
      {101, 200, 3, 4},
      {201, 250, 5, 2},
      {251, 300, 9, 9},
      {301, 400, 6, 2},
      {81, 100, 10, 9},
      {401, 450, 8, 8},
      {501, 600, 7, 7},
      {601, 700, 13, 11},
      {701, 800, 11, 10},
      {801, 900, 12, 10},
      {901, 910, 14, 2},
      {911, 920, 15, 2},
      {921, 930, 16, 3},
      {931, 940, 17, 9},
      {941, 950, 18, 9},
  };
  int strip = id;
  for (const Range& r : kRanges) {
    if (id >= r.lo && id <= r.hi) {
      strip = r.strip;
      music_request = r.music;
    }
  }
  return strip;
}

static void LoadTileStrip(int strip) {
  for (GraphHandle& h : tile_images) {
    if (h > 0) DeleteImage(h);
    h = -1;
  }
  char path[64];
  snprintf(path, sizeof path, "data/img/map/%d.png", strip);
  LoadImageCells(path, TILE_COUNT, TILE_COUNT, 1, 8, 8, tile_images, 0);  // -1 stays on failure
}

// Reads map.dat: one byte per cell, one line per row. Cells beyond the
// 301 x 301 grid are dropped, and the size is clipped to the grid, so a too
// large file shows its top-left part.
static void ReadMapFile(int id) {
  char path[64];
  snprintf(path, sizeof path, "data/map/%d/map.dat", id);
  int file = OpenDataFile(path);
  if (file == 0) PrintScreenConsole("map read error\n");
  FieldView.map_h = 0;
  int col = 0;
  int row = 0;
  for (;;) {
    int b = file != 0 ? ReadDataFileChar(file) : -1;
    if (b == '\n') {
      FieldView.map_w = col < MAP_SIZE ? col : MAP_SIZE;
      col = 0;
      if (row < MAP_SIZE) row++;
      continue;
    }
    if (MapCell* cell = CellAt(col, row)) {
      cell->tile = b - 48;
      cell->wall = b >= 65 ? 1 : 0;
    }
    if (col < MAP_SIZE) col++;
    if (b == -1) break;
  }
  FieldView.map_h = row;
  if (file != 0) CloseDataFile(file);
}

void LoadMap(int map_id) {
  int id = map_id;
  if (id == 201 && (GameState.story_flags[107] == 1 || progress() == 160)) {
    id = 251;
    GameState.map_id = 251;
  }
  LoadTileStrip(ChooseTileStrip(id));
  MapGrid[0].tile = 0;
  MapGrid[0].wall = 0;
  ReadMapFile(id);
  if (skip_event_reload == 0) LoadEvents(id);
  skip_event_reload = 0;
}
