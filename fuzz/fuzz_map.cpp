// map.dat: any bytes become the grid of a map, which is then drawn with the
// camera over its corners and middle, tested for walls across its cells and
// walked on for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "field/field_draw.h"
#include "field/map.h"
#include "field/player_move.h"
#include "fuzz/fuzz_world.h"
#include "media/media.h"
#include "shell/frame_loop.h"

namespace {

int MapId() {
  static const int id = fuzz::FuzzMapId(2);
  return id;
}

std::string MapFile() { return "map/" + std::to_string(MapId()) + "/map.dat"; }

void DrawWithCamera(double x, double y) {
  FieldView.cam_x = x;
  FieldView.cam_y = y;
  SetDrawTarget(draw_screen);
  DrawMapCells();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::KeepArtifactsHere(argc, argv);
  fuzz::BootOnce("data/" + MapFile());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InWorkDir here;
  fuzz::ResetWorld();
  fuzz::WriteInput("data/" + MapFile(), data, size);
  fuzz::StartOnMap(MapId(), fuzz::kStartX, fuzz::kStartY);

  double right = FieldView.map_w * 8.0 - 288, bottom = FieldView.map_h * 8.0 - 176;
  DrawWithCamera(0, 0);
  DrawWithCamera(right / 2, bottom / 2);
  DrawWithCamera(right, bottom);
  DrawWithCamera(-100, -100);
  for (int cx = -1; cx <= FieldView.map_w; cx += 7)
    for (int cy = -1; cy <= FieldView.map_h; cy += 7) IsWallAt(cx * 8.0 + 3, cy * 8.0 + 3);

  ResetCamera();
  fuzz::PlayFrames(4);
  return 0;
}
