// Picture opening: any bytes through LoadImage and LoadImageCells (a tile
// strip's cells and a 3 x 4 sprite sheet's), each result drawn plainly,
// stretched, blended and tinted, onto the back buffer and onto a drawable.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_common.h"
#include "media/headless.h"
#include "media/media.h"

#ifndef FUZZ_PICTURE_NAME
// Builds can define another name here; every write, load and cell load of the input uses this one.
#define FUZZ_PICTURE_NAME "picture.png"
#endif

namespace {

// The 320 x 240 drawable made once by LLVMFuzzerInitialize. It stays -1 until then.
GraphHandle g_canvas = -1;

// Draws h onto the back buffer (-2) and then onto g_canvas. The placements run past the edges,
// grow and shrink the picture, and use half blending and a tint. Each setting is put back after
// its draw, so later draws and inputs start from plain drawing.
void DrawEveryWay(GraphHandle h) {
  for (GraphHandle target : {-2, g_canvas}) {
    SetDrawTarget(target);
    DrawImage(0, 0, h, 1);
    DrawImage(-7, 471, h, 0);
    DrawImage(630, -3, h, 1);
    DrawImageStretched(10, 10, 333, 251, h, 1);
    DrawImageStretched(300, 200, 10, 10, h, 0);
    SetBlendMode(1, 128);
    DrawImage(5, 5, h, 1);
    SetBlendMode(0, 0);
    SetDrawBrightness(128, 64, 255);
    DrawImage(3, 9, h, 1);
    SetDrawBrightness(255, 255, 255);
  }
  SetDrawTarget(-2);
}

// Loads the file cut into `count` cells, `across` by `down`, each w x h. On failure nothing is
// drawn. `count` must not exceed 40, the size of `cells`. Every loaded cell is drawn and then
// deleted, so handles do not pile up across inputs.
void Cells(int count, int across, int down, int w, int h) {
  GraphHandle cells[40];
  for (GraphHandle& c : cells) c = -1;
  if (LoadImageCells(FUZZ_PICTURE_NAME, count, across, down, w, h, cells, 0) != 0) return;
  for (int i = 0; i < count; ++i) {
    DrawEveryWay(cells[i]);
    DeleteImage(cells[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::KeepArtifactsHere(argc, argv);
  fuzz::InWorkDir here;
  HeadlessReset();
  if (MediaInit() != 0) fuzz::Fail("MediaInit");
  SetMakeDrawableFlag(1);
  g_canvas = CreateDrawable(320, 240, 0);
  SetMakeDrawableFlag(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InWorkDir here;
  fuzz::WriteInput(FUZZ_PICTURE_NAME, data, size);
  GraphHandle h = LoadImage(FUZZ_PICTURE_NAME, 0);
  if (h > 0) {
    DrawEveryWay(h);
    DeleteImage(h);
  }
  // The same bytes are tried as a strip of 40 tiles of 8 x 8 and as a 3 x 4 sheet of 16 x 16
  // sprites.
  Cells(40, 40, 1, 8, 8);
  Cells(12, 3, 4, 16, 16);
  PresentScreen();
  return 0;
}
