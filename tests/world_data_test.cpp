// Checks of the world's data files: every map, event list and enemy list of
// every region laid out so far against the rules the program relies on and
// the balance rules of docs/world-plan.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "route.h"
#include "story/story_script.h"
#include "field/player_state.h"

namespace {

// Paths from the source tree, whatever the working directory (scenario tests
// in the same process move it).
std::string MapDir(int id) { return std::string(HOSHI_SOURCE_DIR) + "/data/map/" + std::to_string(id) + "/"; }

// The maps of every region laid out so far.
const int kWorldMaps[] = {
    // the home side
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 104, 106, 109, 114, 118, 119, 124, 125, 126,
    // the human side: the field, the forests, the first village, the temple
    18, 20, 21, 201, 301, 501, 503, 512, 513, 522, 531, 532, 534,
    // the long road, the second village, the gate, the first village at
    // night and the trial cave
    22, 23, 24, 211, 251, 302, 311, 402, 601, 602, 604, 605, 606, 607, 608, 609, 610,
    // the far side: the hidden shop, the approach to the towers, the code door
    261, 81, 411};

// Warp targets that a fix-up writes (not in any file): map 20's slot 1 leads
// to map 21 once the compass is owned.
const struct {
  int map, cx, cy;
} kFixupLandings[] = {{21, 2, 33}};

// A map loaded in place of another: every warp into 201 lands on 251 when the
// first village is at night.
const struct {
  int map, instead;
} kSubstitutes[] = {{201, 251}};

bool HasCase(int map, int slot) {
  return RunHomeScript(map, slot) || RunHumanScript(map, slot) || RunFarScript(map, slot) ||
         RunTowerScript(map, slot) || RunPastScript(map, slot);
}

std::string ReadFile(const std::string& path, bool* found) {
  std::ifstream in(path, std::ios::binary);
  *found = static_cast<bool>(in);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Fields of a data file read the way the game reads them: a comma or a line
// feed ends a field, a slash skips to the end of the line and restarts the
// field. Returns the fields in order; `tail` gets the count of an unfinished
// last field (text after the last separator).
struct Fields {
  std::vector<std::string> values;
  bool unterminated = false;
};

Fields SplitFields(const std::string& text) {
  Fields f;
  std::string cur;
  bool in_comment = false;
  for (char c : text) {
    if (in_comment) {
      if (c == '\n') in_comment = false;
      continue;
    }
    if (c == '/') {
      cur.clear();
      in_comment = true;
      continue;
    }
    if (c == ',' || c == '\n') {
      f.values.push_back(cur);
      cur.clear();
      continue;
    }
    cur.push_back(c);
  }
  f.unterminated = !cur.empty();
  return f;
}

int ToInt(const std::string& s) { return std::atoi(s.c_str()); }

struct MapData {
  int id = 0;
  route::Grid grid;
  std::vector<std::vector<int>> events;   // 30 values each
  std::vector<std::vector<int>> enemies;  // 31 values each
  bool has_events = false;
  bool has_enemies = false;
};

std::vector<std::vector<int>> Records(const Fields& f, size_t width) {
  std::vector<std::vector<int>> out;
  for (size_t i = 0; i + width <= f.values.size(); i += width) {
    std::vector<int> rec;
    for (size_t k = 0; k < width; ++k) rec.push_back(ToInt(f.values[i + k]));
    out.push_back(rec);
  }
  return out;
}

MapData LoadMapData(int id) {
  MapData m;
  m.id = id;
  m.grid = route::LoadGrid(id, HOSHI_SOURCE_DIR);
  bool found = false;
  const std::string dir = MapDir(id);
  const Fields ev = SplitFields(ReadFile(dir + "events.csv", &found));
  m.has_events = found;
  m.events = Records(ev, 30);
  const Fields en = SplitFields(ReadFile(dir + "enemy.csv", &found));
  m.has_enemies = found;
  m.enemies = Records(en, 31);
  return m;
}

const std::map<int, MapData>& AllMaps() {
  static std::map<int, MapData> maps = [] {
    std::map<int, MapData> out;
    for (int id : kWorldMaps) out[id] = LoadMapData(id);
    return out;
  }();
  return maps;
}

route::Box EventBox(const std::vector<int>& e) {
  const double x = e[4] * 8.0 + e[8];
  const double y = e[5] * 8.0 + e[9];
  return route::Box{x, y, x + e[10], y + e[11]};
}

std::vector<route::Box> EventBoxes(const MapData& m) {
  std::vector<route::Box> boxes;
  for (const auto& e : m.events) boxes.push_back(EventBox(e));
  return boxes;
}

bool IsScriptKind(int kind) { return kind != 1 && kind != 2 && kind != 3; }

std::string Where(int map, int slot) {
  return "map " + std::to_string(map) + " slot " + std::to_string(slot);
}

}  // namespace

// The files exist, have whole records, and nothing dangles off a line.
TEST(WorldData, FilesAreWholeRecords) {
  for (int id : kWorldMaps) {
    const std::string dir = MapDir(id);
    for (const auto& [name, width, required] :
         std::vector<std::tuple<std::string, size_t, bool>>{{"events.csv", 30, true},
                                                           {"enemy.csv", 31, false}}) {
      bool found = false;
      const std::string text = ReadFile(dir + name, &found);
      if (!found) {
        EXPECT_FALSE(required) << dir << name << " is missing";
        continue;
      }
      const Fields f = SplitFields(text);
      EXPECT_FALSE(f.unterminated) << dir << name << ": the last line has no line feed";
      EXPECT_EQ(f.values.size() % width, 0u)
          << dir << name << ": " << f.values.size() << " fields, not records of " << width;
      EXPECT_LE(f.values.size() / width, 100u) << dir << name;
      for (const std::string& v : f.values) EXPECT_LE(v.size(), 63u) << dir << name;
      // A blank line would be an empty field and shift every later column.
      EXPECT_EQ(text.find("\n\n"), std::string::npos) << dir << name << " has a blank line";
      EXPECT_EQ(text.find('\r'), std::string::npos) << dir << name;
    }
  }
}

// Every map is a rectangle of valid bytes, at least a view in size, closed
// by walls on its border.
TEST(WorldData, MapsAreClosedRectangles) {
  for (const auto& [id, m] : AllMaps()) {
    bool found = false;
    const std::string text = ReadFile(MapDir(id) + "map.dat", &found);
    ASSERT_TRUE(found) << "map " << id << " has no map.dat";
    ASSERT_TRUE(m.grid.ok) << "map " << id;
    EXPECT_EQ(text.back(), '\n') << "map " << id << ": last row without a line feed";
    EXPECT_EQ(text.find('\r'), std::string::npos) << "map " << id;
    std::istringstream rows(text);
    std::string row;
    while (std::getline(rows, row)) {
      EXPECT_EQ(static_cast<int>(row.size()), m.grid.w) << "map " << id << ": ragged row";
      for (char c : row) EXPECT_TRUE(c >= '0' && c <= 'W') << "map " << id << " byte " << c;
    }
    EXPECT_GE(m.grid.w, 36) << "map " << id;
    EXPECT_GE(m.grid.h, 22) << "map " << id;
    EXPECT_LE(m.grid.w, 301) << "map " << id;
    EXPECT_LE(m.grid.h, 301) << "map " << id;
    for (int x = 0; x < m.grid.w; ++x) {
      EXPECT_TRUE(m.grid.Wall(x, 0)) << "map " << id << " open at the top, column " << x;
      EXPECT_TRUE(m.grid.Wall(x, m.grid.h - 1)) << "map " << id << " open at the bottom, column " << x;
    }
    for (int y = 0; y < m.grid.h; ++y) {
      EXPECT_TRUE(m.grid.Wall(0, y)) << "map " << id << " open at the left, row " << y;
      EXPECT_TRUE(m.grid.Wall(m.grid.w - 1, y)) << "map " << id << " open at the right, row " << y;
    }
  }
}

// Column 0 is the slot, pictures are in range, and every script event has a
// case in the script.
TEST(WorldData, EventsMatchTheScript) {
  for (const auto& [id, m] : AllMaps()) {
    for (size_t slot = 0; slot < m.events.size(); ++slot) {
      const auto& e = m.events[slot];
      EXPECT_EQ(e[0], static_cast<int>(slot)) << Where(id, slot) << ": column 0 is not the slot";
      EXPECT_GE(e[3], 0) << Where(id, slot);
      EXPECT_LE(e[3], 73) << Where(id, slot) << ": event picture out of range";
      EXPECT_GT(e[10], 0) << Where(id, slot) << ": empty hit box";
      EXPECT_GT(e[11], 0) << Where(id, slot) << ": empty hit box";
      if (IsScriptKind(e[15])) {
        GameState = GameStateRecord{};
        BeginMessage();
        EXPECT_TRUE(HasCase(id, static_cast<int>(slot)))
            << Where(id, slot) << " is a script event with no case";
      }
      if (e[15] == 1 || e[15] == 3) {
        EXPECT_EQ(e[20], 0) << Where(id, slot);
      }
      // Pattern-1 walkers need a speed the target test can stop.
      if (e[1] == 1 && e[2] == 1) {
        EXPECT_GE(e[12], 1) << Where(id, slot);
        EXPECT_LE(e[12], 9) << Where(id, slot);
      }
    }
  }
}

// A warp leads to a map that exists and lands on two open cells by two, clear
// of every event of its target. A warp into a map without map.dat would leave
// the heroine on a black field where a save loses the game.
TEST(WorldData, WarpsLandOnFreeGround) {
  const auto& maps = AllMaps();
  for (const auto& [id, m] : maps) {
    for (size_t slot = 0; slot < m.events.size(); ++slot) {
      const auto& e = m.events[slot];
      if (e[15] != 1 && e[15] != 3) continue;
      const auto target = maps.find(e[16]);
      if (target == maps.end()) {
        bool found = false;
        ReadFile(MapDir(e[16]) + "map.dat", &found);
        EXPECT_TRUE(found) << Where(id, slot) << " leads to map " << e[16] << ", which has no map.dat";
        if (!found) continue;
        MapData other = LoadMapData(e[16]);
        EXPECT_TRUE(route::Standable(other.grid, {e[17], e[18]}, EventBoxes(other)))
            << Where(id, slot) << " lands badly on map " << e[16];
        continue;
      }
      EXPECT_TRUE(route::Standable(target->second.grid, {e[17], e[18]},
                                   EventBoxes(target->second)))
          << Where(id, slot) << " lands on a wall or an event of map " << e[16] << " at ("
          << e[17] << ", " << e[18] << ")";
    }
  }
  for (const auto& f : kFixupLandings) {
    const auto target = maps.find(f.map);
    ASSERT_NE(target, maps.end()) << "a fix-up leads to map " << f.map << ", which is not laid out";
    EXPECT_TRUE(route::Standable(target->second.grid, {f.cx, f.cy}, EventBoxes(target->second)))
        << "the fix-up's landing on map " << f.map;
  }
  // The new game's start on map 0: pixel (392, 40).
  const MapData& town = maps.at(0);
  EXPECT_TRUE(route::Standable(town.grid, {49, 5}, EventBoxes(town)));
}

// Enemy records: pictures that can be stepped, routines that exist, and
// bodies that start on open ground inside the map.
TEST(WorldData, EnemiesAreSound) {
  for (const auto& [id, m] : AllMaps()) {
    std::set<int> actions;
    for (const auto& e : m.events)
      if (IsScriptKind(e[15]) && e[20] != 0) actions.insert(e[20]);
    std::set<int> bosses;
    for (size_t slot = 0; slot < m.enemies.size(); ++slot) {
      const auto& n = m.enemies[slot];
      const std::string where = "map " + std::to_string(id) + " enemy " + std::to_string(slot);
      EXPECT_GE(n[2], 1) << where << ": picture 0 is never stepped";
      EXPECT_LE(n[2], 61) << where;
      EXPECT_GE(n[14], 0) << where;
      EXPECT_LE(n[14], 17) << where;
      EXPECT_GT(n[15], 0) << where;
      EXPECT_LE(n[15], 250) << where << ": more hit points than the bar shows";
      EXPECT_NE(n[3], 0) << where << ": column 0 is where summons look for room";
      if (n[20] != 0) bosses.insert(n[20]);
      if (n[19] == 1) continue;
      for (int cy = n[4] * 8 + n[8]; cy < n[4] * 8 + n[8] + n[10]; cy += 4)
        for (int cx = n[3] * 8 + n[7]; cx < n[3] * 8 + n[7] + n[9]; cx += 4)
          EXPECT_FALSE(m.grid.Wall(cx / 8, cy / 8)) << where << " starts in a wall";
    }
    // A boss trigger needs its record, and the record its trigger.
    EXPECT_EQ(actions, bosses) << "map " << id;
  }
  // Boss 2 must be the record in enemy slot 0 of map 125.
  const MapData& hall = AllMaps().at(125);
  ASSERT_FALSE(hall.enemies.empty());
  EXPECT_EQ(hall.enemies[0][20], 2);
}

// With every event gone, each warp of a map can be reached from each place
// where the heroine lands on it: obstacles are the only thing in the way.
TEST(WorldData, EveryWayOutIsReachable) {
  const auto& maps = AllMaps();
  std::map<int, std::vector<route::Place>> landings;
  for (const auto& [id, m] : maps)
    for (const auto& e : m.events)
      if ((e[15] == 1 || e[15] == 3) && maps.count(e[16])) landings[e[16]].push_back({e[17], e[18]});
  landings[0].push_back({49, 5});
  for (const auto& f : kFixupLandings) landings[f.map].push_back({f.cx, f.cy});
  for (const auto& sub : kSubstitutes) landings[sub.instead] = landings[sub.map];
  for (const auto& [id, places] : landings) {
    const MapData& m = maps.at(id);
    for (const route::Place& from : places) {
      for (size_t slot = 0; slot < m.events.size(); ++slot) {
        const auto& e = m.events[slot];
        if (e[15] != 1) continue;
        EXPECT_FALSE(route::FindPathToTouch(m.grid, from, EventBox(e), {}).empty())
            << Where(id, slot) << " cannot be reached from (" << from.cx << ", " << from.cy << ")";
      }
    }
  }
}

// What closes the way really closes it: with the obstacle in place the way on
// cannot be reached from where the heroine arrives, and without it it can.
TEST(WorldData, ObstaclesCloseTheWay) {
  struct Case {
    const char* what;
    int map;
    route::Place from;
    int closing_slot;
    int target_slot;
    int also_closing = -1;  // a second event of the same obstacle
  };
  const Case cases[] = {
      {"the guard", 2, {43, 28}, 6, 1},
      {"boss 1's strip", 11, {23, 45}, 2, 1},
      {"the rock, before the barrier field", 15, {4, 10}, 2, 1},
      {"the rock, before the cave", 15, {4, 10}, 2, 3},
      {"the cave door", 119, {4, 18}, 2, 1},
      {"boss 2's strip", 125, {17, 26}, 2, 1},
      {"boss 3's strip, before the barrier", 16, {5, 15}, 5, 2},
      {"the barrier", 16, {23, 8}, 2, 1},
      {"the silver door", 501, {19, 22}, 1, 2},
      {"the gold door", 531, {19, 21}, 3, 1},
      {"the first village's barricade", 201, {29, 11}, 10, 14, 11},
      {"the keeper of the pass", 22, {5, 20}, 8, 1},
      {"the second head's house is reached past the keeper", 22, {5, 20}, 8, 9},
      {"the gate", 402, {21, 49}, 3, 4},
      {"the hidden scene before the gate key", 251, {48, 20}, 4, 3},
      {"the trial cave's silver door", 605, {19, 21}, 3, 1},
      {"the trial cave's gold door", 608, {19, 21}, 2, 1},
      {"boss 9's strip", 609, {34, 62}, 2, 1},
      {"the gate before the way north", 402, {21, 49}, 3, 7},
      {"the approach's entrance strip before the memo", 81, {19, 37}, 2, 1},
      {"the approach's entrance strip before the code door's hall", 81, {19, 37}, 2, 4},
      {"the code door before the tower door", 411, {17, 25}, 2, 3},
      {"the code door and the tower door before the towers", 411, {17, 25}, 2, 1, 3},
      {"the tower door", 411, {17, 25}, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MapData& m = AllMaps().at(c.map);
    std::vector<route::Box> closing{EventBox(m.events[c.closing_slot])};
    if (c.also_closing >= 0) closing.push_back(EventBox(m.events[c.also_closing]));
    const route::Box target = EventBox(m.events[c.target_slot]);
    EXPECT_TRUE(route::FindPathToTouch(m.grid, c.from, target, closing).empty());
    EXPECT_FALSE(route::FindPathToTouch(m.grid, c.from, target, {}).empty());
  }
  // The keeper, once he has stepped down to (2336, 496), leaves the pass
  // open; his box (16 x 24) closes its three rows where he stands.
  const MapData& road = AllMaps().at(22);
  const route::Box keeper = EventBox(road.events[8]);
  EXPECT_EQ(keeper.l, 2336);
  EXPECT_EQ(keeper.t, 472);
  const route::Box stepped{keeper.l, keeper.t + 24, keeper.r, keeper.b + 24};
  EXPECT_FALSE(route::FindPathToTouch(road.grid, {5, 20}, EventBox(road.events[1]), {stepped}).empty());
  // The guard, once he has stepped aside to (160, 64), leaves the way open.
  const MapData& field = AllMaps().at(2);
  const route::Box aside{160, 64, 176, 80};
  EXPECT_FALSE(route::FindPathToTouch(field.grid, {43, 28}, EventBox(field.events[1]), {aside}).empty());
  EXPECT_EQ(field.events[6][4] * 8 + 24, 160);
  EXPECT_EQ(field.events[6][5] * 8, 64);
}

// Boss arenas: every gate cell that the fight writes as wall is open ground
// before it, and each strip lies at least three cells inside its gates.
TEST(WorldData, BossArenasFitTheirGates) {
  struct Case {
    int map, strip_slot;
    std::vector<route::Place> inner_gate;  // written as wall by the fight
    bool rows;                             // gates across rows (else columns)
    std::vector<int> gate_lines;
  };
  auto run = [](int x0, int x1, int y) {
    std::vector<route::Place> v;
    for (int x = x0; x <= x1; ++x) v.push_back({x, y});
    return v;
  };
  std::vector<route::Place> boss1 = run(22, 25, 1), b1b = run(22, 25, 48);
  boss1.insert(boss1.end(), b1b.begin(), b1b.end());
  std::vector<route::Place> boss2 = run(16, 19, 1), b2b = run(16, 19, 20);
  boss2.insert(boss2.end(), b2b.begin(), b2b.end());
  std::vector<route::Place> boss3;
  for (int y = 14; y <= 17; ++y) boss3.push_back({3, y});
  std::vector<route::Place> boss9 = run(33, 36, 14), b9b = run(33, 36, 55), b9o = run(33, 36, 13),
                             b9p = run(33, 36, 56);
  boss9.insert(boss9.end(), b9b.begin(), b9b.end());
  // Boss 9's outer gate rows are only retiled when it falls: open ground in
  // the file, or the way on would stay shut.
  boss9.insert(boss9.end(), b9o.begin(), b9o.end());
  boss9.insert(boss9.end(), b9p.begin(), b9p.end());
  const Case cases[] = {{11, 2, boss1, true, {1, 48}}, {125, 2, boss2, true, {1, 20}},
                        {16, 5, boss3, false, {3}}, {609, 2, boss9, true, {14, 55}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.map));
    const MapData& m = AllMaps().at(c.map);
    for (const route::Place& p : c.inner_gate) EXPECT_FALSE(m.grid.Wall(p.cx, p.cy));
    const route::Box strip = EventBox(m.events[c.strip_slot]);
    for (int line : c.gate_lines) {
      const double lo = (c.rows ? strip.t : strip.l) / 8.0;
      const double hi = (c.rows ? strip.b : strip.r) / 8.0;
      EXPECT_TRUE(hi <= line - 3 || lo >= line + 4) << "strip too near the gate at " << line;
    }
  }
}

// The depths of the temple (map 534): the phantom's routine puts it anywhere
// in cells 8..46 x 32..68 (a 32-pixel body), so all of that is open floor in
// the hall between the two gates; the gates are open ground in the file. The
// fix-up shuts the way on (row 29) until boss 4 falls, and then only the
// entry hall and the hall are reachable; during the fight both gates are
// shut and the circle back to the entry hall is still in reach (a second
// touch of the orb after the win starts a fight with no one to fight).
TEST(WorldData, ThePhantomsHallFitsItsRoutine) {
  const MapData& m = AllMaps().at(534);
  for (int y = 32; y <= 68; ++y)
    for (int x = 8; x <= 46; ++x) EXPECT_FALSE(m.grid.Wall(x, y)) << "(" << x << ", " << y << ")";
  for (int x = 6; x <= 9; ++x) EXPECT_FALSE(m.grid.Wall(x, 73));
  for (int x = 23; x <= 26; ++x) EXPECT_FALSE(m.grid.Wall(x, 29));
  const route::Place entry{15, 77};  // where 532's circle lands
  const route::Box exit = EventBox(m.events[1]);
  const route::Box orb = EventBox(m.events[2]);
  const route::Box circle = EventBox(m.events[3]);
  EXPECT_EQ(m.events[2][20], 4) << "the orb starts boss 4";
  auto shut = [](route::Grid g, int row, int x0) {
    for (int x = x0; x < x0 + 4; ++x) g.bytes[static_cast<size_t>(row) * g.w + x] = 'M';
    return g;
  };
  const route::Grid before = shut(m.grid, 29, 23);
  EXPECT_FALSE(route::FindPathToTouch(m.grid, entry, exit, {}).empty());
  EXPECT_TRUE(route::FindPathToTouch(before, entry, exit, {}).empty()) << "the way on is open before the fight";
  EXPECT_FALSE(route::FindPathToTouch(before, entry, orb, {}).empty());
  const route::Grid fight = shut(before, 73, 6);
  const auto to_orb = route::FindPathToTouch(before, entry, orb, {});
  ASSERT_FALSE(to_orb.empty());
  EXPECT_FALSE(route::FindPathToTouch(fight, to_orb.back(), circle, {}).empty());
  EXPECT_TRUE(route::FindPathToTouch(fight, to_orb.back(), EventBox(m.events[0]), {}).empty())
      << "the way back to the sanctum is open during the fight";
  // The way into 534 is the circle of 532 alone, and it goes at progress 130.
  for (const auto& [id, other] : AllMaps())
    for (size_t slot = 0; slot < other.events.size(); ++slot)
      if (other.events[slot][15] == 1 && other.events[slot][16] == 534 && id != 534)
        EXPECT_EQ(Where(id, slot), Where(532, 3)) << "another way into the depths";
}

// Every event that does something when touched (townsfolk, signs, chests,
// charms, strips, obstacles) can be walked up to from where she arrives.
TEST(WorldData, EveryEventCanBeTouched) {
  const auto& maps = AllMaps();
  std::map<int, route::Place> arrival;
  for (const auto& [id, m] : maps)
    for (const auto& e : m.events)
      if (e[15] == 1 && maps.count(e[16]) && !arrival.count(e[16])) arrival[e[16]] = {e[17], e[18]};
  arrival[0] = {49, 5};
  for (const auto& f : kFixupLandings) arrival[f.map] = {f.cx, f.cy};
  for (const auto& sub : kSubstitutes) arrival[sub.instead] = arrival[sub.map];
  for (const auto& [id, m] : maps) {
    ASSERT_TRUE(arrival.count(id)) << "nothing leads to map " << id;
    for (size_t slot = 0; slot < m.events.size(); ++slot) {
      const auto& e = m.events[slot];
      if (e[15] == 2) continue;
      EXPECT_FALSE(route::FindPathToTouch(m.grid, arrival[id], EventBox(e), {}).empty())
          << Where(id, slot) << " cannot be walked up to";
    }
  }
}

namespace {

// Cells covered by a box in map pixels (edges exclusive).
struct CellRect {
  int x0, y0, x1, y1;  // inclusive
};
CellRect CellsOf(const route::Box& b) {
  return CellRect{static_cast<int>(b.l) / 8, static_cast<int>(b.t) / 8, (static_cast<int>(b.r) - 1) / 8,
                  (static_cast<int>(b.b) - 1) / 8};
}
CellRect EnemyCells(const std::vector<int>& n) {
  return CellRect{n[3], n[4], n[3] + n[5] / 8 - 1, n[4] + n[6] / 8 - 1};
}
// Free cells between two rectangles along the axis that separates them most
// (-1 when they overlap).
int Gap(const CellRect& a, const CellRect& b) {
  const int gx = std::max({b.x0 - a.x1 - 1, a.x0 - b.x1 - 1, -1});
  const int gy = std::max({b.y0 - a.y1 - 1, a.y0 - b.y1 - 1, -1});
  return std::max(gx, gy);
}
bool IsOrdinary(const std::vector<int>& n) { return n[20] == 0; }

// Every place a warp puts her on map `id`, with the new game's start.
std::vector<route::Place> ArrivalsOn(int id) {
  std::vector<route::Place> out;
  int named = id;
  for (const auto& sub : kSubstitutes)
    if (sub.instead == id) named = sub.map;
  for (const auto& [from, m] : AllMaps())
    for (const auto& e : m.events)
      if (e[15] == 1 && e[16] == named) out.push_back({e[17], e[18]});
  if (id == 0) out.push_back({49, 5});
  for (const auto& f : kFixupLandings)
    if (f.map == id) out.push_back({f.cx, f.cy});
  return out;
}

}  // namespace

// A knock-back into a warp band is refused, so a heroine hit where she
// arrives would be pinned there: on maps with ordinary enemies she arrives
// at least three free cells from every band and from every enemy's start.
TEST(WorldData, ArrivalsKeepClearOfBandsAndEnemies) {
  for (const auto& [id, m] : AllMaps()) {
    bool has_enemies = false;
    for (const auto& n : m.enemies) has_enemies |= IsOrdinary(n);
    if (!has_enemies) continue;
    for (const route::Place& a : ArrivalsOn(id)) {
      const CellRect foot{a.cx, a.cy, a.cx + 1, a.cy + 1};
      const std::string where = "map " + std::to_string(id) + " arrival (" + std::to_string(a.cx) + ", " +
                                std::to_string(a.cy) + ")";
      for (size_t slot = 0; slot < m.events.size(); ++slot)
        if (m.events[slot][15] == 1)
          EXPECT_GE(Gap(foot, CellsOf(EventBox(m.events[slot]))), 3) << where << " next to band " << slot;
      for (size_t k = 0; k < m.enemies.size(); ++k)
        if (IsOrdinary(m.enemies[k]))
          EXPECT_GE(Gap(foot, EnemyCells(m.enemies[k])), 3) << where << " next to enemy " << k;
    }
  }
}

// Ordinary enemies start in the open: the ground six cells by six round them
// is free, and no band, sign, person or thing stands within three cells, so
// that a fight does not begin with her or the enemy against something.
TEST(WorldData, EnemiesStartInTheOpen) {
  for (const auto& [id, m] : AllMaps()) {
    for (size_t k = 0; k < m.enemies.size(); ++k) {
      const auto& n = m.enemies[k];
      if (!IsOrdinary(n)) continue;
      const std::string where = "map " + std::to_string(id) + " enemy " + std::to_string(k);
      for (int y = n[4] - 2; y <= n[4] + 3; ++y)
        for (int x = n[3] - 2; x <= n[3] + 3; ++x)
          EXPECT_FALSE(m.grid.Wall(x, y)) << where << ": wall at (" << x << ", " << y << ")";
      for (size_t slot = 0; slot < m.events.size(); ++slot) {
        const auto& e = m.events[slot];
        if (e[15] != 1 && e[14] == 0) continue;  // an invisible strip or trigger
        EXPECT_GE(Gap(EnemyCells(n), CellsOf(EventBox(e))), 3) << where << " next to slot " << slot;
      }
    }
  }
}

// The balance rules of the world plan, against the player a map sees first:
// the level and equipment she has on arrival (attack, defence, hit points).
// An ordinary enemy's hit costs her at most 2 and at most a twentieth of her
// HP, it falls to at most four clean strikes, and it moves at most half her
// walking speed (chasers less). A boss's hit costs at most 3.
TEST(WorldData, FightsFollowTheBalanceRules) {
  struct Arrival {
    int map, attack, defence, hp;
  };
  const Arrival arrivals[] = {
      {1, 120, 115, 40},    // level 1, starting equipment
      {2, 123, 121, 45},    // level 2, 重ね着
      {11, 129, 126, 56},   // level 4, 重ね着
      {15, 137, 129, 62},   // level 5, グローブ
      {104, 140, 132, 67},  // level 6
      {106, 140, 132, 67},
      {109, 140, 132, 67},  // the オーバーオール lies in 109 itself
      {114, 140, 135, 67},  // オーバーオール
      {118, 143, 140, 72},  // level 7, イヤリング
      {119, 143, 140, 72},
      {124, 143, 140, 72},
      {125, 148, 140, 72},  // 鉄の棒
      {16, 154, 145, 83},   // level 9, the イヤリング still worn
      // the human side, from the home side's end: level 12 with the 鉄の棒,
      // オーバーオール and イヤリング
      {18, 163, 154, 99},
      {20, 163, 154, 99},
      {501, 163, 154, 99},
      {503, 163, 154, 99},
      {512, 168, 154, 99},  // 光の棒
      {513, 168, 154, 99},
      {522, 168, 157, 99},  // ピーコート
      {531, 168, 157, 99},
      {534, 171, 164, 105},  // ブレスレット, level 13 after the temple's fights
      // the second stretch, from the first stretch's end (progress 131):
      // level 16 with the 光の棒, ピーコート and ブレスレット
      {22, 180, 172, 121},
      {23, 180, 172, 121},
      {24, 180, 172, 121},
      // the trial cave (branch with the 暗黒の杖): level 16 at its mouth, 17
      // from 602 on; the ファイヤーリング from 602, the ファイヤーロープ from
      // 605, level 18 in 606, the ファイヤーソード from 606
      {601, 180, 172, 121},
      {602, 183, 175, 126},
      {604, 183, 181, 126},
      {605, 183, 181, 126},
      {606, 186, 193, 132},
      {607, 201, 193, 132},
      {608, 201, 193, 132},
      {609, 204, 195, 137},  // level 19
  };
  std::set<int> figured;
  for (const Arrival& a : arrivals) figured.insert(a.map);
  for (const auto& [id, m] : AllMaps())
    if (!m.enemies.empty()) EXPECT_TRUE(figured.count(id)) << "map " << id << " has enemies but no arrival figures";
  for (const Arrival& a : arrivals) {
    const MapData& m = AllMaps().at(a.map);
    for (size_t k = 0; k < m.enemies.size(); ++k) {
      const auto& n = m.enemies[k];
      const std::string where = "map " + std::to_string(a.map) + " enemy " + std::to_string(k);
      const int taken = std::max(0, n[16] - a.defence);
      const int dealt = a.attack - n[17];
      ASSERT_GT(dealt, 0) << where << " cannot be hurt";
      const int strikes = (n[15] + dealt - 1) / dealt;
      if (IsOrdinary(n)) {
        EXPECT_LE(taken, 2) << where;
        EXPECT_LE(taken * 20, a.hp) << where;
        EXPECT_LE(strikes, 4) << where;
        const bool chaser = n[14] == 1 || n[14] == 2;
        EXPECT_LE(n[11], chaser ? 6 : 10) << where << ": speed in tenths of a pixel a frame";
      } else {
        EXPECT_LE(taken, 3) << where;
        EXPECT_LE(strikes, 14) << where;
      }
    }
  }
}

// Boss 9 (map 609): the summoner never walks; its walker minions (hp 180,
// attack 220, 2 px a frame: far beyond what the balance rules allow an
// enemy at the trial cave) appear 20 px right and 16 px down of its
// top-left, on an island in the lava that no way of hers touches. The point
// it fires from is on ground she walks; its body stands where a blow cannot
// throw it (east and south of it are lava), and west of it lies the causeway
// she is thrown back along when she stands against it.
TEST(WorldData, TheSummonersBatsStayOnTheirIsland) {
  const MapData& m = AllMaps().at(609);
  ASSERT_EQ(m.enemies.size(), 1u);
  const auto& b = m.enemies[0];
  ASSERT_EQ(b[20], 9);
  ASSERT_EQ(b[14], 13) << "the summoner's routine";
  const int bx = b[3] * 8, by = b[4] * 8;
  // Cells a box covers, as the wall probes of its edges see them.
  auto cells = [](int l, int t, int w, int h) {
    std::set<std::pair<int, int>> out;
    for (int x : {l, l + w / 2, l + w})
      for (int y : {t, t + h / 2, t + h}) out.insert({x / 8, y / 8});
    return out;
  };
  // The island: every open cell joined to the summoning point's box.
  std::set<std::pair<int, int>> island;
  std::vector<std::pair<int, int>> todo;
  for (const auto& c : cells(bx + 20 + 1, by + 16 + 4, 14, 12)) {
    ASSERT_FALSE(m.grid.Wall(c.first, c.second)) << "a summon would start in the rock";
    todo.push_back(c);
  }
  while (!todo.empty()) {
    const auto c = todo.back();
    todo.pop_back();
    if (m.grid.Wall(c.first, c.second) || !island.insert(c).second) continue;
    todo.push_back({c.first + 1, c.second});
    todo.push_back({c.first - 1, c.second});
    todo.push_back({c.first, c.second + 1});
    todo.push_back({c.first, c.second - 1});
  }
  EXPECT_LT(island.size(), 60u) << "the island is a pen, not the hall";
  // Everything she can reach, from the way in and from the way back from 610.
  std::set<std::pair<int, int>> hers;
  for (const route::Place& from : {route::Place{34, 62}, route::Place{34, 5}})
    for (const route::Place& p : route::Reachable(m.grid, from, {}))
      for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < 2; ++dy) hers.insert({p.cx + dx, p.cy + dy});
  for (const auto& c : island) EXPECT_FALSE(hers.count(c)) << "she can reach (" << c.first << ", " << c.second << ")";
  // It fires from ground she stands on, and she can walk up to its body.
  const int fx = bx + b[5] / 2, fy = by + b[6] / 2;
  EXPECT_TRUE(hers.count({fx / 8, fy / 8})) << "its shots would die in the rock";
  const route::Box body{double(bx + b[7]), double(by + b[8]), double(bx + b[7] + b[9]), double(by + b[8] + b[10])};
  EXPECT_FALSE(route::FindPathToTouch(m.grid, {34, 62}, body, {}).empty());
  for (const auto& c : cells(bx + b[7], by + b[8], b[9], b[10]))
    EXPECT_FALSE(m.grid.Wall(c.first, c.second)) << "its own box in the rock turns it about every frame";
  // A blow throws it 8 px east (she walks east into it) or south; both are
  // refused by the lava. It faces west: standing against it, she is thrown
  // west, onto open causeway.
  auto blocked = [&](int dx, int dy) {
    for (const auto& c : cells(bx + b[7] + dx, by + b[8] + dy, b[9], b[10]))
      if (m.grid.Wall(c.first, c.second)) return true;
    return false;
  };
  EXPECT_TRUE(blocked(8, 0));
  EXPECT_TRUE(blocked(0, 8));
  EXPECT_EQ(b[12], 2) << "it faces west, down the causeway";
  for (int x = bx - 16; x < bx; x += 8) EXPECT_TRUE(hers.count({x / 8, by / 8 + 1}));
}

// The first village at night (251) is loaded instead of 201: it keeps every
// way out of 201 at the same cells, with the same targets, and every warp
// into 201 lands on open ground clear of its events.
TEST(WorldData, TheVillageAtNightKeepsEveryWayOut) {
  const MapData& day = AllMaps().at(201);
  const MapData& night = AllMaps().at(251);
  for (size_t slot = 0; slot < day.events.size(); ++slot) {
    const auto& e = day.events[slot];
    if (e[15] != 1) continue;
    bool found = false;
    for (const auto& n : night.events)
      if (n[15] == 1 && n[16] == e[16] && n[17] == e[17] && n[18] == e[18] && n[4] == e[4] && n[5] == e[5] &&
          n[10] == e[10] && n[11] == e[11])
        found = true;
    EXPECT_TRUE(found) << Where(201, slot) << " (to map " << e[16] << ") has no twin on 251";
  }
  for (int y = 0; y < day.grid.h; ++y)
    for (int x = 0; x < day.grid.w; ++x)
      if (!day.grid.Wall(x, y)) {
        EXPECT_FALSE(night.grid.Wall(x, y)) << "(" << x << ", " << y << ")";
      }
  for (const route::Place& a : ArrivalsOn(201))
    EXPECT_TRUE(route::Standable(night.grid, a, EventBoxes(night))) << "(" << a.cx << ", " << a.cy << ")";
}

// Beyond the gate of 402 there is no way round it: the only warp from the
// rest of the world into the far side is 402's way north, which lies north
// of the gate (from 402's south entrance it cannot be reached while the gate
// is shut), and the far side leads back nowhere but to 402's yard.
TEST(WorldData, TheFarSideIsReachedOnlyThroughTheGate) {
  const std::set<int> far = {261, 81, 411};
  for (const auto& [id, m] : AllMaps()) {
    for (size_t slot = 0; slot < m.events.size(); ++slot) {
      const auto& e = m.events[slot];
      if (e[15] != 1 && e[15] != 3) continue;
      const bool from_far = far.count(id) > 0, to_far = far.count(e[16]) > 0;
      if (to_far && !from_far) EXPECT_TRUE(id == 402 && slot == 7) << Where(id, slot) << " leads round the gate";
      if (from_far && !to_far) EXPECT_EQ(e[16], 402) << Where(id, slot) << " leads out of the far side";
    }
  }
  const MapData& gate = AllMaps().at(402);
  EXPECT_TRUE(route::FindPathToTouch(gate.grid, {21, 49}, EventBox(gate.events[7]), {EventBox(gate.events[3])}).empty());
}
