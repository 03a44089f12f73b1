// savedata.sav: the byte layout, the safe replacement of the old file, and
// files that are short, random or hostile.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "harness.h"
#include "story/pause_menu.h"
#include "story/save_file.h"
#include "story_helpers.h"

using namespace story_test;

namespace {

// A plausible game in the middle of play.
void FillLiveState() {
  // Puts nonzero values at known slots of all five blocks the save holds, so each offset check
  // below has a distinct number to find. Event i sits at x 8*i and y 16+i, with active i%2 and
  // image i.
  ClearWorld();
  GameState.x = 123.5;
  GameState.y = 77.25;
  GameState.hp = 42;
  GameState.max_hp = 60;
  GameState.level = 3;
  GameState.gold = 4321;
  GameState.map_id = 119;
  GameState.story_flags[0] = 6;
  GameState.story_flags[101] = 1;
  GameState.item_owned[3] = 1;
  GameState.held_item = 3;
  FieldView.cam_x = 40.0;
  FieldView.warp_map = 8;
  for (int i = 0; i < 10; ++i) {
    EventRecord& e = PlaceEvent(i, 8.0 * i, 16.0 + i, i % 3);
    e.active = i % 2;
    e.image = i;
  }
  EnemyTable[2].active = 1;
  EnemyTable[2].x = 300.75;
  EnemyTable[2].hp = 17;
  EnemyTable[2].image = 5;
  ShotTable[5].active = 1;
  ShotTable[5].x = 64.5;
  ShotTable[5].angle = 1.25;
  ShotTable[2047].active = 1;
  ShotTable[2047].damage = 9;
}

// Reads a T from the raw file bytes at an offset. memcpy is used because the offset need not be
// aligned for T.
template <typename T>
T At(const std::string& bytes, size_t offset) {
  T v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

// A byte copy of the five in-memory blocks, taken before a write so that a read-back can be
// compared byte for byte, padding included.
struct Snapshot {
  GameStateRecord game;
  FieldViewRecord view;
  EventRecord events[EVENT_SLOTS];
  EnemyRecord enemies[ENEMY_SLOTS];
  ShotRecord shots[SHOT_SLOTS];
};

void Take(Snapshot& s) {
  std::memcpy(&s.game, &GameState, sizeof GameState);
  std::memcpy(&s.view, &FieldView, sizeof FieldView);
  std::memcpy(s.events, EventTable, sizeof EventTable);
  std::memcpy(s.enemies, EnemyTable, sizeof EnemyTable);
  std::memcpy(s.shots, ShotTable, sizeof ShotTable);
}

// True only if all five blocks match the snapshot in every byte.
bool SameAsMemory(const Snapshot& s) {
  return std::memcmp(&s.game, &GameState, sizeof GameState) == 0 &&
         std::memcmp(&s.view, &FieldView, sizeof FieldView) == 0 &&
         std::memcmp(s.events, EventTable, sizeof EventTable) == 0 &&
         std::memcmp(s.enemies, EnemyTable, sizeof EnemyTable) == 0 &&
         std::memcmp(s.shots, ShotTable, sizeof ShotTable) == 0;
}

}  // namespace

TEST(StorySave, WritesTheFiveBlocksByteForByteAndReadsThemBack) {
  WorkDir dir;
  FillLiveState();
  // Static storage keeps the five large tables off the test's stack.
  static Snapshot before;
  Take(before);
  WriteSaveFile();
  std::string bytes = dir.Read("savedata.sav");
  ASSERT_EQ(bytes.size(), size_t(SAVE_FILE_BYTES));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/savedata.sav.tmp"));
  // Each offset is a block start plus a field offset. story_flags start at 700 at 4 bytes each,
  // events at 1800 in 200-byte records, enemies at 21800 in 248-byte records, and shots at 46600
  // in 176-byte records. For example, event 3's x is 8.0*3 = 24.0, at record offset 16.
  EXPECT_EQ(At<double>(bytes, 0), 123.5);
  EXPECT_EQ(At<int32_t>(bytes, 84), 42);
  EXPECT_EQ(At<int32_t>(bytes, 132), 4321);
  EXPECT_EQ(At<int32_t>(bytes, 700 + 4 * 101), 1);
  EXPECT_EQ(At<int32_t>(bytes, 1728), 119);
  EXPECT_EQ(At<double>(bytes, 1752), 40.0);
  EXPECT_EQ(At<int32_t>(bytes, 1752 + 24), 8);
  EXPECT_EQ(At<double>(bytes, 1800 + 3 * 200 + 16), 24.0);
  EXPECT_EQ(At<int32_t>(bytes, 1800 + 3 * 200 + 104), 1);
  EXPECT_EQ(At<int32_t>(bytes, 21800 + 2 * 248 + 228), 17);
  EXPECT_EQ(At<double>(bytes, 46600 + 5 * 176 + 16), 64.5);
  EXPECT_EQ(At<int32_t>(bytes, 46600 + 2047 * 176 + 168), 9);

  // The world is cleared first, so matching fields can only have come from the file. save_loaded 1
  // marks a whole read.
  ClearWorld();
  ReadSaveFile();
  EXPECT_TRUE(SameAsMemory(before));
  EXPECT_EQ(save_loaded, 1);
}

TEST(StorySave, AFailedWriteLeavesThePreviousSaveIntact) {
  WorkDir dir;
  FillLiveState();
  WriteSaveFile();
  const std::string old_bytes = dir.Read("savedata.sav");
  GameState.hp = 1;
  GameState.x = 999.0;

  // The disk fills up halfway through the new file.
  struct rlimit saved;
  // The file size is limited to half a save, so writing the temporary file fails partway. SIGXFSZ
  // is ignored so that the write returns an error instead of ending the process. Both the limit
  // and the handler are restored before the checks.
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit half = saved;
  half.rlim_cur = SAVE_FILE_BYTES / 2;
  const int failures_before = ConsoleCount("セーブファイルが作成できませんでした");
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &half), 0);
  WriteSaveFile();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_TRUE(dir.Read("savedata.sav") == old_bytes);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/savedata.sav.tmp"));
  EXPECT_EQ(ConsoleCount("セーブファイルが作成できませんでした\n"), failures_before + 1);

  // The new file cannot even be made.
  std::filesystem::create_directory(dir.path() + "/savedata.sav.tmp");
  // A directory sitting at the temporary name means the file itself cannot be created.
  WriteSaveFile();
  EXPECT_TRUE(dir.Read("savedata.sav") == old_bytes);
  EXPECT_EQ(ConsoleCount("セーブファイルが作成できませんでした"), failures_before + 2);
}

TEST(StorySave, MissingOrShortFilesReadAsFarAsTheyGo) {
  WorkDir dir;
  FillLiveState();
  // With no file, the read reports this on the console, leaves memory as it was and keeps
  // save_loaded at 0.
  ReadSaveFile();  // no file yet
  EXPECT_TRUE(ConsoleContains("セーブデータがありません\n"));
  EXPECT_EQ(save_loaded, 0);
  EXPECT_EQ(GameState.hp, 42);

  WriteSaveFile();
  std::string bytes = dir.Read("savedata.sav");
  // Cut to 1000 bytes: fields before offset 1000 are read back, and later ones keep their
  // in-memory values.
  dir.Write("savedata.sav", bytes.substr(0, 1000));
  GameState.hp = 5;
  GameState.map_id = 33;
  EventTable[0].id = 77;
  ReadSaveFile();
  EXPECT_EQ(GameState.hp, 42);     // offset 84: in the file
  EXPECT_EQ(GameState.map_id, 33); // offset 1728: beyond its end
  EXPECT_EQ(EventTable[0].id, 77);
  EXPECT_EQ(save_loaded, 0);  // not whole: the title offers no "continue"
}

TEST(StorySave, HostileValuesAreBroughtBackIntoRange) {
  WorkDir dir;
  FillLiveState();
  WriteSaveFile();
  std::string bytes = dir.Read("savedata.sav");
  auto put32 = [&](size_t offset, int32_t v) { std::memcpy(&bytes[offset], &v, 4); };
  auto put64 = [&](size_t offset, double v) { std::memcpy(&bytes[offset], &v, 8); };
  put32(176, 77);        // weapon
  put32(220, -5);        // clothes
  put32(264, 10);        // accessory
  put32(668, 5000);      // held item
  put32(692, 1000);      // boss slot
  put32(68, 9);          // facing
  put64(0, NAN);         // x
  // An out-of-range picture disables the record, so event 4 comes back inactive with image 0,
  // while the untouched event 3 stays active.
  put32(1800 + 4 * 200 + 8, 500);            // event picture
  put64(1800 + 6 * 200 + 112, INFINITY);     // event step counter
  put32(21800 + 3 * 248 + 8, 99);            // enemy picture
  put32(46600 + 7 * 176 + 8, -2);            // shot picture
  dir.Write("savedata.sav", bytes);
  // Out-of-range indices read back as 0, the facing as 1, and the NaN x and the infinite counter
  // as 0.0.
  ClearWorld();
  ReadSaveFile();
  EXPECT_EQ(GameState.weapon, 0);
  EXPECT_EQ(GameState.clothes, 0);
  EXPECT_EQ(GameState.accessory, 0);
  EXPECT_EQ(GameState.held_item, 0);
  EXPECT_EQ(GameState.boss_slot, 0);
  EXPECT_EQ(GameState.dir, 1);
  EXPECT_EQ(GameState.x, 0.0);
  EXPECT_EQ(GameState.hp, 42);  // untouched values stay
  EXPECT_EQ(EventTable[4].active, 0);
  EXPECT_EQ(EventTable[4].image, 0);
  EXPECT_EQ(EventTable[6].anim_counter, 0.0);
  EXPECT_EQ(EventTable[3].active, 1);
  EXPECT_EQ(EnemyTable[3].active, 0);
  EXPECT_EQ(ShotTable[7].active, 0);

  // Random bytes of every length read without harm, and the story procedures
  // then run over whatever came in.
  std::mt19937 random(12345);
  // Full size, two partial sizes and a single byte. The fixed seed gives every run the same bytes,
  // and each read is followed by the procedures that index tables by loaded values.
  for (size_t length : {size_t(SAVE_FILE_BYTES), size_t(5000), size_t(30000), size_t(1)}) {
    std::string noise(length, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    dir.Write("savedata.sav", noise);
    ClearWorld();
    ReadSaveFile();
    RecomputeEquipStats();
    UpdateEventWalkers();
    CheckContacts();
    DrawEvents();
    DrawEquipmentScreen();
    DrawItemScreen();
    DrawStatusScreen();
  }
}
