// Inputs that broke a loader under the fuzz targets, fed through the same
// calls again. Each row is a save the game itself wrote, with the bytes that
// differed in the crashing input; the game continues from the file as the
// title's "continue" does and plays a few frames. Without the loader's checks
// these frames overflowed a counter (caught by UndefinedBehaviorSanitizer in
// the sanitizer build, and by the range checks below in every build).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "combat/enemies.h"
#include "combat/shots.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/frame_loop.h"
#include "story/save_file.h"

namespace {

// The heroine stands in the open on map 2 of the fixture.
constexpr double kHeroX = 20 * 8, kHeroY = 5 * 8;

// Offsets in savedata.sav: the heroine's record, then the field view (1800
// bytes in all), the event table, the enemy table and the shot table.
constexpr size_t kDead = 80, kHp = 84, kHpPrev = 92, kHpShown = 96, kHpShownDelay = 100;
constexpr size_t kLevel = 104, kExp = 108, kNextExp = 112;
constexpr size_t kWalkCount = 60, kIdleCount = 76, kTargetBarTimer = 680;
constexpr size_t kHeroineBytes = 1800;
constexpr size_t kEnemy0 = 21800, kEnemyParam0 = kEnemy0 + 144;
constexpr size_t kShot0 = 46600, kShotLifetime = kShot0 + 104, kShotStepTimer = kShot0 + 128,
                 kShotCounter = kShot0 + 132;

struct Patch {
  size_t offset;
  int32_t value;
};

// What stands beside the heroine when the save is written.
void Nothing() {}

void WanderingSlime() {
  EnemyRecord& e = EnemyTable[0];
  e.image = 1;
  e.x = kHeroX + 24;
  e.y = kHeroY;
  e.width = e.height = 16;
  e.hit_x = 2;
  e.hit_y = 4;
  e.hit_w = e.hit_h = 12;
  e.speed = 0.5;
  e.dir = 2;
  e.visible = 1;
  e.behaviour = 0;  // wanders, turning when param0 reaches param1
  e.param[1] = 120;
  e.hp = 24;
  FinishEnemySpawn(0);
}

void Shot(int motion) {
  ShotRecord& s = ShotTable[0];
  s.active = 1;
  s.image = 0;
  s.x = kHeroX + 40;
  s.y = kHeroY + 40;
  s.width = s.height = 8;
  s.hit_w = s.hit_h = 8;
  s.speed = 0.5;
  s.motion = motion;
  s.lifetime = 100;
  s.step_timer = 3;
  s.counter = 5;
  s.damage = 1;
}
void TimedShot() { Shot(2); }
void ChainShot() { Shot(3); }
void AreaShot() { Shot(4); }

struct SaveCase {
  const char* name;
  void (*place)();
  size_t file_bytes;  // bytes kept from the written save; zeros after them
  std::vector<Patch> patches;
  bool walk;  // DOWN held through every frame (else no key)
};

const SaveCase kSaveCases[] = {
    {"walk counter at the top, walking", Nothing, kHeroineBytes, {{kWalkCount, INT32_MAX}}, true},
    {"idle counter at the top, standing", Nothing, kHeroineBytes, {{kIdleCount, INT32_MAX}}, false},
    {"hit point trail delay at the bottom", Nothing, kHeroineBytes,
     {{kHpShownDelay, INT32_MIN}}, false},
    {"enemy bar timer at the bottom", Nothing, kHeroineBytes, {{kTargetBarTimer, INT32_MIN}},
     false},
    {"level at the top with a level-up due", Nothing, kHeroineBytes,
     {{kLevel, INT32_MAX}, {kExp, 0}, {kNextExp, 0}}, false},
    {"fallen heroine with hit points at the bottom", Nothing, kHeroineBytes,
     {{kDead, 1}, {kHp, INT32_MIN}, {kHpPrev, INT32_MIN}, {kHpShown, INT32_MIN + 1},
      {kHpShownDelay, 0}},
     false},
    {"wanderer's turn count at the top", WanderingSlime, SAVE_FILE_BYTES,
     {{kEnemyParam0, INT32_MAX}}, false},
    {"timed shot's lifetime at the bottom", TimedShot, SAVE_FILE_BYTES,
     {{kShotLifetime, INT32_MIN}}, false},
    {"chain shot's step timer at the bottom", ChainShot, SAVE_FILE_BYTES,
     {{kShotStepTimer, INT32_MIN}}, false},
    {"chain shot's count at the top", ChainShot, SAVE_FILE_BYTES,
     {{kShotStepTimer, 0}, {kShotCounter, INT32_MAX}}, false},
    {"area shot's count at the bottom", AreaShot, SAVE_FILE_BYTES, {{kShotCounter, INT32_MIN}},
     false},
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(FuzzRegressions, DamagedSaveCountersNeverOverflow) {
  for (const SaveCase& c : kSaveCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(BootGame(FixtureData("field")));

    // A save of a new game on map 2, with whatever the row places beside her.
    StartOnMap(2, kHeroX, kHeroY);
    c.place();
    WriteSaveFile();
    std::string bytes = ReadFile(GameDir() + "/savedata.sav");
    ASSERT_EQ(bytes.size(), static_cast<size_t>(SAVE_FILE_BYTES));
    // The title continues only from a whole file: a row cut after the
    // heroine's record keeps its tables empty, as the reset leaves them.
    bytes.resize(c.file_bytes);
    bytes.resize(SAVE_FILE_BYTES, '\0');
    for (const Patch& p : c.patches) std::memcpy(&bytes[p.offset], &p.value, sizeof p.value);
    WriteFile(GameDir() + "/savedata.sav", bytes);

    // The title's reset reads the file; "continue" walks into the field.
    func_state = SCENE_TITLE_RESET;
    ASSERT_TRUE(Step());
    ASSERT_EQ(func_state, SCENE_TITLE_MENU);
    ASSERT_TRUE(StartFromTitle(1));

    if (c.walk) HoldKey(KEY_DOWN);
    EXPECT_EQ(RunFrames(12), 12);
    ReleaseAllKeys();

    const GameStateRecord& g = GameState;
    EXPECT_GE(g.walk_count, 0);
    EXPECT_GE(g.idle_count, 0);
    EXPECT_GE(g.hp_shown_delay, 0);
    EXPECT_LE(g.hp_shown_delay, 30);
    EXPECT_GE(g.target_bar_timer, 0);
    EXPECT_LE(g.target_bar_timer, 240);
    EXPECT_GE(g.level, 0);
    EXPECT_LE(g.level, 99);
    EXPECT_GT(g.hp_shown, INT32_MIN + 1000);
    EXPECT_LT(g.hp_shown, INT32_MAX - 1000);
    // A counter that wrapped round would sit near the other end of the range.
    const EnemyRecord& e = EnemyTable[0];
    EXPECT_GT(e.param[0], INT32_MIN + 1000);
    const ShotRecord& s = ShotTable[0];
    EXPECT_LT(s.lifetime, INT32_MAX - 1000);
    EXPECT_LT(s.step_timer, INT32_MAX - 1000);
    EXPECT_GT(s.counter, INT32_MIN + 1000);
    EXPECT_LT(s.counter, INT32_MAX - 1000);
  }
}

namespace {

// A 40 x 24 field of open ground closed by walls.
std::string OpenField() {
  std::string map;
  for (int row = 0; row < 24; ++row) {
    for (int col = 0; col < 40; ++col)
      map += (row == 0 || row == 23 || col == 0 || col == 39) ? 'A' : '0';
    map += '\n';
  }
  return map;
}

const char kLevels[] =
    "0,0,0,0,0\n"
    "1,10,40,10,5\n"
    "2,30,45,13,8\n"
    "3,99999,50,16,11\n";

}  // namespace

// enemy.csv numbers at the ends of the i32 range: the routines step their
// timers by one and add them to positions, so the loader keeps every amount
// within the game's bound. Each routine runs a few frames with each timer
// parameter at both extremes.
TEST(FuzzRegressions, ExtremeEnemyParametersNeverOverflow) {
  for (int routine = 0; routine <= 17; ++routine) {
    for (const char* extreme : {"2147483647", "-2147483648"}) {
      SCOPED_TRACE(testing::Message() << "routine " << routine << " at " << extreme);
      const std::string dir = ScratchData();
      WriteDataFile(dir, "map/2/map.dat", OpenField());
      WriteDataFile(dir, "map/2/events.csv", "// none\n");
      WriteDataFile(dir, "level/level.csv", kLevels);
      std::string record = "0,0,1,20,8,16,16,2,4,12,12,5,2,1," + std::to_string(routine) +
                           ",24," + extreme + ",100,10,0,0";
      for (int p = 0; p < 10; ++p) record += std::string(",") + extreme;
      WriteDataFile(dir, "map/2/enemy.csv", record + "\n");
      ASSERT_TRUE(BootGame(dir));
      StartOnMap(2, 10 * 8, 10 * 8);
      EXPECT_EQ(EnemyTable[0].param[0], std::string(extreme)[0] == '-' ? -AMOUNT_BOUND : AMOUNT_BOUND);
      EXPECT_EQ(RunFrames(20), 20);
    }
  }
}

// level.csv values at the end of the range: a new game and a level-up add the
// equipment to them.
TEST(FuzzRegressions, ExtremeLevelTableValuesNeverOverflow) {
  const std::string dir = ScratchData();
  WriteDataFile(dir, "map/2/map.dat", OpenField());
  WriteDataFile(dir, "map/2/events.csv", "// none\n");
  WriteDataFile(dir, "level/level.csv",
                "0,0,0,0,0\n1,10,20,2147483647,2147483647\n2,99999,30,2147483647,-2147483648\n");
  ASSERT_TRUE(BootGame(dir));
  StartOnMap(2, 10 * 8, 10 * 8);
  EXPECT_EQ(GameState.base_attack, AMOUNT_BOUND);
  GameState.exp = 10;  // reaches level 2 in the next frame
  EXPECT_EQ(RunFrames(3), 3);
  EXPECT_EQ(GameState.level, 2);
  EXPECT_EQ(GameState.base_defence, -AMOUNT_BOUND);
}
