// events.csv: any bytes become the event table of a map. Every loaded event
// is drawn with the camera on it, the heroine walks for a few frames, and
// then stands on the first events in turn and presses OK (doors, warps,
// talks, chests and the story's cases for the map).
#include <cstddef>
#include <cstdint>
#include <string>

#include "field/map.h"
#include "field/player_state.h"
#include "fuzz/fuzz_world.h"
#include "media/media.h"
#include "shell/frame_loop.h"
#include "story/events.h"

namespace {

int MapId() {
  static const int id = fuzz::FuzzMapId(2);
  return id;
}

std::string EventFile() { return "map/" + std::to_string(MapId()) + "/events.csv"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::KeepArtifactsHere(argc, argv);
  fuzz::BootOnce("data/" + EventFile());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InWorkDir here;
  fuzz::ResetWorld();
  fuzz::WriteInput("data/" + EventFile(), data, size);
  fuzz::StartOnMap(MapId(), fuzz::kStartX, fuzz::kStartY);

  SetDrawTarget(draw_screen);
  for (const EventRecord& e : EventTable) {
    if (!e.active) continue;
    FieldView.cam_x = e.x - 100;
    FieldView.cam_y = e.y - 60;
    DrawEvents();
  }

  fuzz::PlayFrames(4);

  int visits = 0;
  for (int slot = 0; slot < EVENT_SLOTS && visits < 4; ++slot) {
    const EventRecord& e = EventTable[slot];
    if (!e.active) continue;
    ++visits;
    if (func_state != SCENE_FIELD_PLAY) continue;
    GameState.x = GameState.prev_x = e.x + e.hit_x;
    GameState.y = GameState.prev_y = e.y + e.hit_y;
    fuzz::FrameWithKeys({KEY_Z});
    fuzz::FrameWithKeys({});
    fuzz::FrameWithKeys({KEY_Z});
  }
  return 0;
}
