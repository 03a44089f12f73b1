// level.csv: any bytes become the level table. A new game starts from it, the
// heroine is given experience enough for a level each frame, and a new game
// that keeps the level starts from a high one.
#include <cstddef>
#include <cstdint>

#include "field/player_state.h"
#include "fuzz/fuzz_world.h"
#include "shell/fades.h"
#include "shell/frame_loop.h"
#include "shell/title.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::KeepArtifactsHere(argc, argv);
  fuzz::BootOnce("data/level/level.csv");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InWorkDir here;
  fuzz::ResetWorld();
  fuzz::WriteInput("data/level/level.csv", data, size);
  LoadLevelTable();

  fuzz::StartOnMap(2, fuzz::kStartX, fuzz::kStartY);
  for (int i = 0; i < 3; ++i) {
    GameState.exp = 65536;
    fuzz::FrameWithKeys({});
  }

  // The third title entry, as chosen with the title's fade nearly done.
  GameState.level = 97;
  func_state = SCENE_NEW_GAME_PLUS_START;
  title_fade = 348;
  for (int i = 0; i < 4 && func_state != SCENE_FIELD_PLAY; ++i) fuzz::FrameWithKeys({});
  GameState.exp = 65536;
  fuzz::PlayFrames(2);
  return 0;
}
