// Stub: empty bodies until the real procedures land.
#include "field/map.h"

MapCell MapGrid[MAP_SIZE * MAP_SIZE];
MapCell* CellAt(int cx, int cy) { return {}; }
FieldViewRecord FieldView;
int32_t skip_event_reload;
GraphHandle tile_images[TILE_COUNT];
int PixelToCell(double p) { return {}; }
void LoadMap(int map_id) {}
int IsWallAt(double x, double y) { return {}; }
