// The program's heart: start-up, one call per frame, the scene table and the
// 60-per-second pacing.
#pragma once

#include <cstdint>

#include "media/media.h"

// Scene codes of func_state.
enum Scene {
  SCENE_BOOT = 0,
  SCENE_TITLE_RESET = 10,
  SCENE_TITLE_MENU = 11,
  SCENE_NEW_GAME_START = 20,
  SCENE_CONTINUE_START = 21,
  SCENE_NEW_GAME_PLUS_START = 22,
  SCENE_TITLE_FADE_OUT = 30,
  SCENE_ENTER_FIELD = 100,
  SCENE_FIELD_FADE_IN = 190,
  SCENE_FIELD_PLAY = 200,
  SCENE_MESSAGE_SHOW = 210,
  SCENE_WARP_FADE_OUT = 220,
  SCENE_WARP_LOAD = 222,
  SCENE_BOSS_START = 230,
  SCENE_BOSS_FADE_IN = 231,
  SCENE_BOSS_END_FADE_OUT = 240,
  SCENE_BOSS_REWARD = 242,
  SCENE_ENDING_MESSAGE = 250,
  SCENE_ENDING_FADE_BLACK = 252,
  SCENE_ENDING_FADE_WHITE = 254,
  SCENE_PAUSE_MENU = 300,
  SCENE_EQUIPMENT_SCREEN = 310,
  SCENE_ITEM_SCREEN = 320,
  SCENE_STATUS_SCREEN = 330,
  SCENE_SAVE_CONFIRM = 340,
  SCENE_SAVE_DONE = 342,
  SCENE_LOAD_CONFIRM = 350,
  SCENE_LOAD_FADE_OUT = 352,
  SCENE_LOAD_RESTORE = 354,
  SCENE_STAFF_ROLL = 400,
  SCENE_STAFF_ROLL_FADE_OUT = 410,
  SCENE_GAME_OVER = 9000,
  SCENE_GAME_OVER_FADE_OUT = 9010,
  SCENE_GAME_OVER_EXIT = 9020,
};

extern int32_t func_state;
extern GraphHandle draw_screen;
extern int32_t frame_in_second;
extern uint32_t second_start_ms;
extern uint32_t last_frame_ms;

// Name of a scene code ("FieldPlay" ...), or nullptr for an unknown code.
const char* SceneName(int code);

// Start-up steps: title, window mode, MediaInit, back buffer, draw_screen.
// 0 on success, -1 when the layer cannot start.
int GameStartup();
// One frame of the loop. Returns 0 to go on, 1 when the loop must end.
int RunFrame();
// The frame up to its picture: input, the scene drawn into draw_screen, audio
// and pacing, without the stretch to the window and the present (RunFrame is
// this, then those).
int StepFrame();
// Start-up, the loop, MediaEnd. Returns the exit code.
int GameMain();

void RunScene();
void PaceFrame();
void BossWakeUp();
void MenuButtonCheck();
