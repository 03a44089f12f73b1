// Small fixtures for the story tests that call the story procedures directly
// (no frame loop): a clean world, a private working folder, events by hand.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "combat/enemies.h"
#include "combat/shots.h"
#include "field/map.h"
#include "field/player_state.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "story/events.h"
#include "story/items.h"
#include "story/message.h"

namespace story_test {

// Every table the story touches back to zero; the heroine's hit box as a
// reset leaves it; field play.
inline void ClearWorld() {
  std::memset(&GameState, 0, sizeof GameState);
  std::memset(&FieldView, 0, sizeof FieldView);
  std::memset(EventTable, 0, sizeof EventTable);
  std::memset(EnemyTable, 0, sizeof EnemyTable);
  std::memset(ShotTable, 0, sizeof ShotTable);
  std::memset(&MessageBuffer, 0, sizeof MessageBuffer);
  std::memset(MapGrid, 0, sizeof MapGrid);
  std::memset(sound_request, 0, sizeof sound_request);
  std::memset(pad_state, 0, sizeof pad_state);
  GameState.hit_x = GameState.hit_y = 2;
  GameState.hit_w = GameState.hit_h = 11;
  GameState.visible = 1;
  music_request = 0;
  music_current = 3;
  func_state = SCENE_FIELD_PLAY;
  LoadItemTables();
  SetButtonSlots();
}

// A standing, solid event with its hit box over the whole w x h picture.
inline EventRecord& PlaceEvent(int slot, double x, double y, int kind, int w = 16, int h = 16) {
  EventRecord& e = EventTable[slot];
  std::memset(&e, 0, sizeof e);
  e.id = slot;
  e.x = x;
  e.y = y;
  e.draw_w = e.hit_w = w;
  e.draw_h = e.hit_h = h;
  e.kind = kind;
  e.visible = 1;
  e.active = 1;
  e.pattern = 1;
  return e;
}

// Puts the heroine at (x, y), having come from (px, py) this frame.
inline void PutPlayer(double x, double y, double px, double py) {
  GameState.x = x;
  GameState.y = y;
  GameState.prev_x = px;
  GameState.prev_y = py;
}

inline void PressOk() {
  std::memset(pad_state, 0, sizeof pad_state);
  pad_state[button_ok] = 1;
}

inline std::string MessageLine(int n) { return MessageBuffer.lines[n]; }

// A private working folder for the test; the previous one comes back after.
class WorkDir {
 public:
  WorkDir() {
    char name[] = "/tmp/story_test_XXXXXX";
    dir_ = mkdtemp(name);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~WorkDir() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& path() const { return dir_; }

  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(dir_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(std::filesystem::path(dir_) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string dir_;
  std::filesystem::path old_;
};

}  // namespace story_test
