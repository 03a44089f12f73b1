// The map grid, the camera and pending-warp record, and the map loader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "media/media.h"

constexpr int MAP_SIZE = 301;       // cells across and down
constexpr int TILE_COUNT = 40;      // tiles of a strip

struct MapCell {
  int32_t tile;
  int32_t wall;
};

// Column-major: cell (cx, cy) is MapGrid[cx * 301 + cy].
extern MapCell MapGrid[MAP_SIZE * MAP_SIZE];

// The cell at (cx, cy), or nullptr outside the grid.
MapCell* CellAt(int cx, int cy);

// Saved whole as the second block of savedata.sav.
struct FieldViewRecord {
  double cam_x;        // 0
  double cam_y;        // 8
  int32_t map_w;       // 16
  int32_t map_h;       // 20
  int32_t warp_map;    // 24
  int32_t warp_x;      // 28
  int32_t warp_y;      // 32
  int32_t reserved[3]; // 36
};
static_assert(sizeof(FieldViewRecord) == 48, "FieldView is 48 bytes in the save file");
static_assert(offsetof(FieldViewRecord, map_w) == 16);
static_assert(offsetof(FieldViewRecord, warp_y) == 32);

extern FieldViewRecord FieldView;

extern int32_t skip_event_reload;
extern GraphHandle tile_images[TILE_COUNT];

// Pixel coordinate to cell: trunc(p * 0.125).
int PixelToCell(double p);

// The tile strip number of a map id by the range table; sets music_request
// where a range names a track.
int ChooseTileStrip(int map_id);
void LoadMap(int map_id);
// 1 if the cell holding the map pixel (x, y) is a wall. Cells outside the grid
// count as walls.
int IsWallAt(double x, double y);
