// Logical buttons: key counts, the pad merged by max, the guarded readers.
#include <gtest/gtest.h>

#include <vector>

#include "harness.h"
#include "field/player_state.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"

namespace {

// One frame of input and the value slot `slot` of pad_state must hold after it; `keys` lists every
// scan code that is down, and all others are up.
struct Frame {
  std::vector<int> keys;  // scan codes down in this frame
  uint32_t pad;           // pad bits in this frame
  int slot;
  int want;
};

// Each frame starts with every key up, so only that frame's list is held, and the check reads
// pad_state only after both the key counts and the merged pad state are updated.
void RunButtonFrames(const char* name, const std::vector<Frame>& frames) {
  for (size_t i = 0; i < frames.size(); i++) {
    HeadlessReleaseAllKeys();
    for (int k : frames[i].keys) HeadlessSetKey(k, true);
    HeadlessSetPad(frames[i].pad);
    UpdateKeyCounts();
    UpdatePadState();
    EXPECT_EQ(pad_state[frames[i].slot], frames[i].want) << name << ", frame " << i;
  }
  // One idle frame after the list brings every count back to zero, so each call starts fresh.
  HeadlessReleaseAllKeys();
  HeadlessSetPad(0);
  UpdateKeyCounts();
  UpdatePadState();
}

}  // namespace

TEST(shell_Buttons, HoldCountsAndMerging) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  const uint32_t kButton1 = 1u << 4;
  RunButtonFrames("key held three frames", {{{KEY_Z}, 0, 4, 1}, {{KEY_Z}, 0, 4, 2}, {{KEY_Z}, 0, 4, 3},
                                 {{}, 0, 4, 0}});
  // The pad held five frames reaches 5, and Z joining in the sixth frame gives 6 rather than Z's
  // own 1, because the larger count wins.
  RunButtonFrames("pad held, then Z too: no new press",
      {{{}, kButton1, 4, 1}, {{}, kButton1, 4, 2}, {{}, kButton1, 4, 3}, {{}, kButton1, 4, 4},
       {{}, kButton1, 4, 5}, {{KEY_Z}, kButton1, 4, 6}});
  // Z reaches 3 and the pad joining in frame four shows 4; once Z is let go the slot reads 5,
  // counting on from the merged value and not from the pad's own 2.
  RunButtonFrames("Z held, then the pad: the longer count, then counting on",
      {{{KEY_Z}, 0, 4, 1}, {{KEY_Z}, 0, 4, 2}, {{KEY_Z}, 0, 4, 3}, {{KEY_Z}, kButton1, 4, 4},
       {{}, kButton1, 4, 5}, {{}, 0, 4, 0}});
  struct Binding {
    int key, slot;
  } bindings[] = {{KEY_DOWN, 0}, {KEY_LEFT, 1}, {KEY_RIGHT, 2}, {KEY_UP, 3},
                  {KEY_Z, 4},    {KEY_X, 5},    {KEY_A, 6},     {KEY_S, 7}};
  for (const Binding& b : bindings) RunButtonFrames("key binding", {{{b.key}, 0, b.slot, 1}});
  // Each of the 16 pad bits feeds the slot with the same number and counts 1, then 2.
  for (int bit = 0; bit < 16; bit++) RunButtonFrames("pad bit", {{{}, 1u << bit, bit, 1}, {{}, 1u << bit, bit, 2}});
  // Escape counts in key_count only
  RunButtonFrames("escape", {{{KEY_ESCAPE}, 0, 0, 0}});
}

TEST(shell_Buttons, GuardedReaders) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  pad_state[4] = 1;
  pad_state[6] = 7;
  struct Case {
    int slot, value;
    bool pressed, held;
  } cases[] = {{4, 1, true, true}, {6, 7, false, true}, {5, 0, false, false},
               {16, -1, false, false}, {-1, -1, false, false}, {1 << 30, -1, false, false}};
  int bad = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(CheckStatePad(c.slot), c.value) << c.slot;
    EXPECT_EQ(ButtonPressed(c.slot), c.pressed) << c.slot;
    EXPECT_EQ(ButtonHeld(c.slot), c.held) << c.slot;
    // Each of the three readers reports a bad slot once, so the three bad cases give 9 messages.
    if (c.value == -1) bad += 3;
  }
  EXPECT_EQ(ConsoleCount("CheckStatePadに渡した値が不正です\n"), bad);
}

// With both slot numbers out of range the menu never opens, and walking right stays at 2 pixels a
// frame (200 to 202).
TEST(shell_Buttons, BadSlotNumberSkipsTheMenuCheck) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 200, 120);
  button_menu = 99;
  button_run = -3;
  HoldKey(KEY_X);
  HoldKey(KEY_A);
  HoldKey(KEY_RIGHT);
  Step();
  ReleaseAllKeys();
  EXPECT_EQ(func_state, 200);
  EXPECT_EQ(GameState.x, 202);  // the run button reads as not held
  EXPECT_GE(ConsoleCount("CheckStatePadに渡した値が不正です\n"), 2);
}
