// The placement file reader, the completion of a record and the drawing order
// rules that do not need pictures.
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "combat_fixture.h"

namespace {

// One 31-field record: number, motion, image, x, y, width, height, hit box,
// speed, dir, visible, behaviour, hp, attack, defence, exp, ghost, boss,
// param0..param9.
std::string Record(int number, int boss = 0, int image = 3, int x = 10, int speed = 15) {
  char line[256];
  std::snprintf(line, sizeof line,
                "%d,0,%d,%d,7,16,16,1,2,14,13,%d,2,1,0,120,30,4,6,0,%d,"
                "21,22,23,24,25,26,27,28,29,30\n",
                number, image, x, speed, boss);
  return line;
}

class CombatLoader : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    start_dir_ = cwd;
    char tmpl[] = "/tmp/combat_loader_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    ASSERT_EQ(system("mkdir -p data/map/5"), 0);
  }
  void TearDown() override {
    if (chdir(start_dir_.c_str()) != 0) ADD_FAILURE() << "cannot go back";
    std::string cmd = "rm -rf '" + dir_ + "'";
    if (system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir_;
  }
  static void WriteEnemies(const std::string& text) {
    FILE* f = std::fopen("data/map/5/enemy.csv", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  static int ActiveEnemies() {
    int n = 0;
    for (const EnemyRecord& e : EnemyTable) n += e.active != 0;
    return n;
  }
  std::string start_dir_, dir_;
};

}  // namespace

TEST_F(CombatLoader, CommentLineThenOneRecord) {
  WriteEnemies("//number,motion,image,x,y\n" + Record(4));
  EnemyTable[50].active = 1;  // cleared by the load
  ShotTable[7].active = 1;
  LoadEnemies(5);
  EXPECT_EQ(ActiveEnemies(), 1);
  EXPECT_EQ(ShotTable[7].active, 0);
  const EnemyRecord& e = EnemyTable[0];
  EXPECT_EQ(e.number, 4);
  EXPECT_EQ(e.image, 3);
  EXPECT_EQ(e.x, 80.0);  // column 10 -> 80 pixels
  EXPECT_EQ(e.y, 56.0);
  EXPECT_EQ(e.speed, 1.5);  // column 15 -> 1.5 pixels a frame
  EXPECT_EQ(e.dir, 2);
  EXPECT_EQ(e.visible, 1);
  EXPECT_EQ(e.hp, 120);
  EXPECT_EQ(e.max_hp, 120);
  EXPECT_EQ(e.attack, 30);
  EXPECT_EQ(e.defence, 4);
  EXPECT_EQ(e.exp, 6);
  EXPECT_EQ(e.hit_x, 1);
  EXPECT_EQ(e.hit_h, 13);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(e.param[k], 21 + k);
  // completion
  EXPECT_EQ(e.home_x, 80.0);
  EXPECT_EQ(e.home_y, 56.0);
  EXPECT_EQ(e.frame, 6);
  EXPECT_EQ(e.fixed_frame, 999);
  EXPECT_EQ(e.walking, 1);
  EXPECT_EQ(e.alpha, 255);
  EXPECT_EQ(e.tint_r + e.tint_g + e.tint_b, 765);
}

TEST_F(CombatLoader, ReadingRules) {
  struct Case {
    const char* name;
    std::string text;
    int active;     // active records after the load
    int last_slot;  // slot whose `number` is checked
    int number;
  };
  std::string hundred_and_two;
  for (int i = 0; i < 102; ++i) hundred_and_two += Record(i);
  std::string long_field = std::string(200, ' ') + "77";  // digits past the 63rd character
  std::string record_split = Record(9);
  record_split[record_split.find(',')] = '\n';  // line ends and commas are the same
  const Case cases[] = {
      {"two records", Record(1) + Record(2), 2, 1, 2},
      {"CR before LF", "//x\r\n" + std::string("3,0,3,1,1,16,16,1,1,14,14,10,1,1,0,5,1,1,1,0,0,"
                                               "0,0,0,0,0,0,0,0,0,0\r\n"), 1, 0, 3},
      {"comment between records", Record(1) + "// second\n" + Record(2), 2, 1, 2},
      {"comment inside a field restarts it", "7/comment\n" + Record(8).substr(0), 1, 0, 8},
      {"record split over lines", record_split, 1, 0, 9},
      {"last record without line end", Record(1) + Record(2).substr(0, Record(2).size() - 1), 1,
       1, 2},
      {"more than 100 records", hundred_and_two, 100, 99, 99},
      {"over-long field keeps its first 63 characters", long_field + Record(5).substr(1), 1, 0,
       0},
      {"text reads as 0", "abc" + Record(5).substr(1), 1, 0, 0},
      {"sign and blanks", "  -12" + Record(5).substr(1), 1, 0, -12},
      {"huge number saturates", "99999999999999" + Record(5).substr(1), 1, 0, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteEnemies(c.text);
    LoadEnemies(5);
    EXPECT_EQ(ActiveEnemies(), c.active);
    EXPECT_EQ(EnemyTable[c.last_slot].number, c.number);
  }
}

TEST_F(CombatLoader, ShortRecordKeepsItsFieldsButStaysInactive) {
  WriteEnemies(Record(1) + "2,0,4,6,");
  LoadEnemies(5);
  EXPECT_EQ(EnemyTable[1].number, 2);
  EXPECT_EQ(EnemyTable[1].image, 4);
  EXPECT_EQ(EnemyTable[1].x, 48.0);
  EXPECT_EQ(EnemyTable[1].active, 0);
  EXPECT_EQ(EnemyTable[1].alpha, 0);
}

TEST_F(CombatLoader, BossRecordsWaitHiddenAndTheLastOneCounts) {
  GameState.boss_id = 9;
  WriteEnemies(Record(0) + Record(1, 3) + Record(2));
  LoadEnemies(5);
  EXPECT_EQ(GameState.boss_id, 3);
  EXPECT_EQ(GameState.boss_slot, 1);
  EXPECT_EQ(GameState.boss_exp, 6);
  EXPECT_EQ(EnemyTable[1].active, 0);
  EXPECT_EQ(EnemyTable[1].max_hp, 120);
  EXPECT_EQ(ActiveEnemies(), 2);

  WriteEnemies(Record(0, 5) + Record(1, 5) + Record(2, 5));
  LoadEnemies(5);
  EXPECT_EQ(GameState.boss_id, 5);
  EXPECT_EQ(GameState.boss_slot, 2);
  EXPECT_EQ(ActiveEnemies(), 0);
}

TEST_F(CombatLoader, MissingFileLeavesNoEnemies) {
  EnemyTable[3].active = 1;
  LoadEnemies(6);
  EXPECT_EQ(ActiveEnemies(), 0);
}

TEST_F(CombatLoader, ImageZeroIsDrawnButNeverStepped) {
  WriteEnemies(Record(0, 0, 0));
  LoadEnemies(5);
  EnemyRecord& e = EnemyTable[0];
  ASSERT_EQ(e.active, 1);
  e.behaviour = 0;
  e.hp = 0;  // would die if it were stepped
  PutPlayer(e.x + 5000, e.y);
  double x = e.x;
  for (int i = 0; i < 5; ++i) UpdateEnemies();
  EXPECT_EQ(e.x, x);
  EXPECT_EQ(e.dying, 0);
  EXPECT_EQ(e.active, 1);
}

TEST_F(CombatLoader, BadValuesDoNotReachTheTables) {
  // picture 200, facing 99 and behaviour 40: loaded as written, then never
  // used as an index (not drawn, not stepped).
  WriteEnemies("0,12,200,10,10,16,16,1,1,14,14,10,99,1,40,0,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0\n");
  LoadEnemies(5);
  EnemyRecord& e = EnemyTable[0];
  EXPECT_EQ(e.image, 200);
  EXPECT_EQ(e.frame, 297);
  UpdateEnemies();  // behaviour out of range: stands, and its hp of 0 defeats it
  EXPECT_EQ(e.dying, 1);
  EXPECT_EQ(e.x, 80.0);
  DrawEnemies();  // must not index the picture table
}

TEST_F(CombatLoader, FinishEnemySpawnCompletesASummon) {
  EnemyRecord& e = EnemyTable[42];
  e.x = 24;
  e.y = 32;
  e.dir = 3;
  e.hp = 77;
  e.contact = 2;
  e.dying = 9;
  e.reserved1 = 5;
  FinishEnemySpawn(42);
  EXPECT_EQ(e.home_x, 24);
  EXPECT_EQ(e.home_y, 32);
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.max_hp, 77);
  EXPECT_EQ(e.contact, 0);
  EXPECT_EQ(e.dying, 0);
  EXPECT_EQ(e.reserved1, 0);
  EXPECT_EQ(e.frame, 9);
  FinishEnemySpawn(100);  // out of range: nothing
  FinishEnemySpawn(-1);
}

// Random bytes, weighted toward the reader's separators and digits: the reader
// stays inside its buffer and the table, and completes only whole records.
TEST_F(CombatLoader, RandomFilesStayInsideTheTable) {
  std::mt19937 rng(2024);
  const std::string alphabet = "0123456789,,,,\n\n/-+ \r9x";
  for (int round = 0; round < 150; ++round) {
    std::string text;
    size_t length = rng() % 12000;
    for (size_t i = 0; i < length; ++i) {
      text += (rng() % 50 == 0) ? char(rng() % 256) : alphabet[rng() % alphabet.size()];
    }
    WriteEnemies(text);
    LoadEnemies(5);
    int commas = 0;
    for (char c : text) commas += c == ',' || c == '\n';
    int completed = 0;
    for (const EnemyRecord& e : EnemyTable) {
      if (e.fixed_frame == 999) {
        ++completed;
        EXPECT_EQ(e.alpha, 255);
        EXPECT_EQ(e.max_hp, e.hp);
      }
    }
    EXPECT_LE(completed, std::min(100, commas / 31));
  }
}
