// Story cases of the far side: the fields and the lake beyond the gate
// (30..35), the approach to the towers (81) and the code door (411). The
// gate itself (402) is the human side's.
#include "field/player_state.h"
#include "shell/frame_loop.h"
#include "story/story_script.h"

namespace {

// Map 31, slot 4: the high wall. With the jump shoes held the heroine simply
// jumps it: the wall is gone for this visit and no window opens at all.
void HighWall() {
  if (GameState.held_item == 19) {
    EventOff(4);
    SetScene(SCENE_FIELD_PLAY);
    return;
  }
  Line("高い壁が行く手をふさいでいる");
  if (Owned(THING_ITEM, 19) > 0) {
    Page();
    Line("rir「あのシューズで跳べるかも」");
  }
}

}  // namespace

bool RunFarScript(int map_id, int slot) {
  if (map_id == 31 && slot == 4) {
    HighWall();
    return true;
  }
  return false;
}
