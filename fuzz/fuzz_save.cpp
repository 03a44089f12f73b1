// savedata.sav: any bytes (cut short or too long included) are read as the
// title does before "continue", the game continues from them into field play,
// and the pause menu's screens are shown with the loaded state.
#include <cstddef>
#include <cstdint>

#include "field/player_state.h"
#include "fuzz/fuzz_world.h"
#include "shell/fades.h"
#include "shell/frame_loop.h"
#include "story/pause_menu.h"

namespace {

void Press(int key) {
  fuzz::FrameWithKeys({key});
  fuzz::FrameWithKeys({});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::KeepArtifactsHere(argc, argv);
  fuzz::BootOnce("");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InWorkDir here;
  fuzz::ResetWorld();
  fuzz::WriteInput("savedata.sav", data, size);

  // The title's reset reads the save; "continue" then loads its map.
  func_state = SCENE_TITLE_RESET;
  fuzz::FrameWithKeys({});
  func_state = SCENE_CONTINUE_START;
  title_fade = 348;
  for (int i = 0; i < 4 && func_state != SCENE_FIELD_PLAY; ++i) fuzz::FrameWithKeys({});

  fuzz::FrameWithKeys({});  // standing still first
  fuzz::PlayFrames(2);

  // The menu by its button where the game allows it, then each of its
  // screens drawn with OK pressed once.
  if (func_state == SCENE_FIELD_PLAY) {
    Press(KEY_X);
    Press(KEY_Z);
  }
  for (int scene : {SCENE_EQUIPMENT_SCREEN, SCENE_ITEM_SCREEN, SCENE_STATUS_SCREEN}) {
    func_state = scene;
    fuzz::FrameWithKeys({KEY_Z});
  }
  func_state = SCENE_FIELD_PLAY;
  fuzz::PlayFrames(1);
  return 0;
}
