// The byte layouts of the saved records are checked at compile time by the
// static_asserts of their headers; this test keeps the suite non-empty and
// checks the save file's total size from them.
#include <gtest/gtest.h>

#include "combat/enemies.h"
#include "combat/shots.h"
#include "field/map.h"
#include "field/player_state.h"
#include "story/events.h"
#include "story/save_file.h"

TEST(Layout, SaveFileIsTheSumOfItsBlocks) {
  EXPECT_EQ(SAVE_FILE_BYTES, long(sizeof(GameStateRecord) + sizeof(FieldViewRecord) +
                                  sizeof(EventTable) + sizeof(EnemyTable) + sizeof(ShotTable)));
}
