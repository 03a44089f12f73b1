// enemy.csv: any bytes become the enemy table of a map. Every loaded enemy is
// drawn with the camera on it and stepped for a few frames with the heroine
// walking about, then beside the first enemies in turn; a boss the file names
// is woken as a story case would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "combat/enemies.h"
#include "field/map.h"
#include "field/player_state.h"
#include "fuzz/fuzz_world.h"
#include "media/media.h"
#include "shell/fades.h"
#include "shell/frame_loop.h"

namespace {

int MapId() {
  static const int id = fuzz::FuzzMapId(2);
  return id;
}

std::string EnemyFile() { return "map/" + std::to_string(MapId()) + "/enemy.csv"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::KeepArtifactsHere(argc, argv);
  fuzz::BootOnce("data/" + EnemyFile());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InWorkDir here;
  fuzz::ResetWorld();
  fuzz::WriteInput("data/" + EnemyFile(), data, size);
  fuzz::StartOnMap(MapId(), fuzz::kStartX, fuzz::kStartY);

  SetDrawTarget(draw_screen);
  for (const EnemyRecord& e : EnemyTable) {
    if (!e.active) continue;
    FieldView.cam_x = e.x - 100;
    FieldView.cam_y = e.y - 60;
    DrawEnemies();
  }

  fuzz::PlayFrames(4);

  int visits = 0;
  for (int slot = 0; slot < ENEMY_SLOTS && visits < 4; ++slot) {
    const EnemyRecord& e = EnemyTable[slot];
    if (!e.active) continue;
    ++visits;
    if (func_state != SCENE_FIELD_PLAY) continue;
    GameState.x = GameState.prev_x = e.x - 12;
    GameState.y = GameState.prev_y = e.y;
    fuzz::FrameWithKeys({KEY_RIGHT, KEY_Z});
    fuzz::FrameWithKeys({KEY_RIGHT});
  }

  if (GameState.boss_id != 0 && func_state == SCENE_FIELD_PLAY) {
    // The wake-up, the last step of the fade-in (the others only differ in
    // opacity), then the fight.
    func_state = SCENE_BOSS_START;
    fuzz::FrameWithKeys({});
    if (func_state == SCENE_BOSS_FADE_IN) boss_fade_in = 250;
    fuzz::FrameWithKeys({});
    fuzz::PlayFrames(4);
  }
  return 0;
}
