// Shared pieces of the regions' play-throughs: checkpoint saves written along
// the way, continuing them from the title, and the figures of a boss fight.
//
// A region's play-through ends with a checkpoint save that the next region's
// play-through starts from. Those saves are kept under
// tests/fixtures/checkpoints/<name>.sav. The play-through that writes one
// checks, every run, that the kept file still holds what it reaches now (map,
// place, level, experience, equipment, items, story flags); run it with
// HOSHI_WRITE_CHECKPOINTS=1 to write the files afresh after changing a region.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "harness.h"
#include "route.h"
#include "shell/frame_loop.h"
#include "story/save_file.h"

namespace world_play {

struct Checkpoint {
  std::string name;
  std::string bytes;  // the save file as written
  int map_id;
  double x, y;
  int progress;
  int level;
};

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool IsFolder(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

inline std::string KeptPath(const std::string& name) {
  return std::string(HOSHI_SOURCE_DIR) + "/tests/fixtures/checkpoints/" + name + ".sav";
}

// Writes the save through the game and keeps a copy of it. When the folder
// /tmp/tour exists the save is also copied there as <name>.sav, to be
// continued in the real program by hand.
inline void Save(std::vector<Checkpoint>& out, const std::string& name) {
  ASSERT_EQ(func_state, SCENE_FIELD_PLAY) << name;
  WriteSaveFile();
  const std::string bytes = ReadWhole(GameDir() + "/savedata.sav");
  ASSERT_EQ(static_cast<long>(bytes.size()), SAVE_FILE_BYTES) << name;
  out.push_back({name, bytes, GameState.map_id, GameState.x, GameState.y, progress(), GameState.level});
  if (IsFolder("/tmp/tour")) {
    std::ofstream copy("/tmp/tour/" + name + ".sav", std::ios::binary | std::ios::trunc);
    copy << bytes;
  }
}

// The heroine's record at the head of a save file.
inline GameStateRecord StateOf(const std::string& bytes) {
  GameStateRecord g{};
  if (bytes.size() >= sizeof g) std::memcpy(&g, bytes.data(), sizeof g);
  return g;
}

// The checkpoint `c` is one that a later region starts from: the kept file of
// that name must hold what this run reached (or is written afresh with
// HOSHI_WRITE_CHECKPOINTS=1).
inline void KeepCheckpoint(const Checkpoint& c) {
  const std::string path = KeptPath(c.name);
  if (std::getenv("HOSHI_WRITE_CHECKPOINTS")) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << c.bytes;
    ASSERT_TRUE(static_cast<bool>(f)) << path;
    return;
  }
  const std::string kept = ReadWhole(path);
  ASSERT_EQ(static_cast<long>(kept.size()), SAVE_FILE_BYTES)
      << path << " is missing: run with HOSHI_WRITE_CHECKPOINTS=1";
  const GameStateRecord now = StateOf(c.bytes), then = StateOf(kept);
  const std::string stale = c.name + ": the kept checkpoint is stale; run with HOSHI_WRITE_CHECKPOINTS=1";
  EXPECT_EQ(now.map_id, then.map_id) << stale;
  EXPECT_EQ(now.x, then.x) << stale;
  EXPECT_EQ(now.y, then.y) << stale;
  EXPECT_EQ(now.level, then.level) << stale;
  EXPECT_EQ(now.exp, then.exp) << stale;
  EXPECT_EQ(now.max_hp, then.max_hp) << stale;
  EXPECT_EQ(now.weapon, then.weapon) << stale;
  EXPECT_EQ(now.clothes, then.clothes) << stale;
  EXPECT_EQ(now.accessory, then.accessory) << stale;
  EXPECT_EQ(now.held_item, then.held_item) << stale;
  EXPECT_EQ(0, std::memcmp(now.weapon_owned, then.weapon_owned, sizeof now.weapon_owned)) << stale;
  EXPECT_EQ(0, std::memcmp(now.clothes_owned, then.clothes_owned, sizeof now.clothes_owned)) << stale;
  EXPECT_EQ(0, std::memcmp(now.accessory_owned, then.accessory_owned, sizeof now.accessory_owned)) << stale;
  EXPECT_EQ(0, std::memcmp(now.item_owned, then.item_owned, sizeof now.item_owned)) << stale;
  EXPECT_EQ(0, std::memcmp(now.story_flags, then.story_flags, sizeof now.story_flags)) << stale;
}

// Boots again, puts `bytes` as the save in the new working directory, goes
// back to the title the way a game over does (the title reads the save) and
// continues.
inline void ContinueFrom(const std::string& bytes, const std::string& name) {
  ASSERT_TRUE(BootGame(RepoData()));
  {
    std::ofstream f(GameDir() + "/savedata.sav", std::ios::binary | std::ios::trunc);
    f << bytes;
  }
  func_state = SCENE_TITLE_RESET;
  ASSERT_TRUE(RunUntilScene(SCENE_TITLE_MENU, 10)) << name;
  ASSERT_TRUE(StartFromTitle(1)) << name;
}

inline void Continue(const Checkpoint& c) { ContinueFrom(c.bytes, c.name); }

// Continues the kept checkpoint `name` (written by an earlier region's run).
inline void ContinueKept(const std::string& name) {
  const std::string bytes = ReadWhole(KeptPath(name));
  ASSERT_EQ(static_cast<long>(bytes.size()), SAVE_FILE_BYTES) << KeptPath(name);
  ContinueFrom(bytes, name);
}

// Every save continues where it was written.
inline void ExpectEachContinues(const std::vector<Checkpoint>& saves) {
  for (const Checkpoint& c : saves) {
    Continue(c);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(GameState.map_id, c.map_id) << c.name;
    EXPECT_EQ(GameState.x, c.x) << c.name;
    EXPECT_EQ(GameState.y, c.y) << c.name;
    EXPECT_EQ(progress(), c.progress) << c.name;
    EXPECT_EQ(GameState.level, c.level) << c.name;
  }
}

// A boss fight won by the driver that reads every enemy's state: it must end
// with at least half her hit points, or a person would lose it.
inline void ExpectEasyWin(const char* boss, const route::Player& p, int frames_before) {
  std::printf("[ figures  ] %s: level %d, attack %d, defence %d, hp %d of %d, %d frames\n", boss,
              GameState.level, GameState.attack, GameState.defence, GameState.hp, GameState.max_hp,
              p.frames - frames_before);
  EXPECT_GE(GameState.hp * 2, GameState.max_hp) << boss;
}

}  // namespace world_play
