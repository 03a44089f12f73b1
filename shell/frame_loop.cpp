// Start-up, one frame of the loop, the scene table and the pacing.
#include "shell/frame_loop.h"

#include "combat/combat.h"
#include "combat/enemies.h"
#include "combat/enemy_step.h"
#include "combat/shots.h"
#include "field/field_draw.h"
#include "field/map.h"
#include "field/player_move.h"
#include "field/player_state.h"
#include "shell/audio.h"
#include "shell/buttons.h"
#include "shell/ending.h"
#include "shell/fades.h"
#include "shell/resources.h"
#include "shell/title.h"
#include "story/events.h"
#include "story/message.h"
#include "story/pause_menu.h"
#include "story/save_file.h"

// The scene code that RunScene switches on once per frame, holding one of the Scene values.
int32_t func_state;
GraphHandle draw_screen;
// Runs 0..59 inside the current second. second_start_ms is the time when frame 0 ended, and
// last_frame_ms stays 0 until the first frame has been paced.
int32_t frame_in_second;
uint32_t second_start_ms;
uint32_t last_frame_ms;

// ---- pacing -------------------------------------------------------------------

void PaceFrame() {
  if (frame_in_second > 0) {
    // Frame n of a second is due n times 1000/60 ms after the second began; frame 30, for example,
    // is due 500 ms after it.
    double due = frame_in_second * 16.666666666666668 + static_cast<double>(second_start_ms);
    // The double can exceed the uint32 range when the millisecond clock is near its wrap.
    // Converting through int64 first makes the value wrap modulo 2^32 instead of being out of
    // range.
    uint32_t due_ms = static_cast<uint32_t>(static_cast<int64_t>(due));
    // The difference is unsigned, so a frame that is already late turns into a negative int32 and
    // no sleep happens.
    int32_t wait = static_cast<int32_t>(due_ms - GetNowMillis(0));
    if (wait > 0) SleepMillis(wait);
  } else if (last_frame_ms != 0) {
    int32_t wait = static_cast<int32_t>(second_start_ms + 1000u - GetNowMillis(0));
    if (wait > 0) SleepMillis(wait);
  }
  uint32_t now = GetNowMillis(0);
  // A new second is timed from the moment frame 0 finishes pacing.
  if (frame_in_second == 0) second_start_ms = now;
  last_frame_ms = now;
  frame_in_second = (frame_in_second + 1) % 60;
}

// ---- scenes ---------------------------------------------------------------------

struct SceneEntry {
  int code;
  const char* name;
};

static const SceneEntry kSceneNames[] = {
    {SCENE_BOOT, "Boot"},
    {SCENE_TITLE_RESET, "TitleReset"},
    {SCENE_TITLE_MENU, "TitleMenu"},
    {SCENE_NEW_GAME_START, "NewGameStart"},
    {SCENE_CONTINUE_START, "ContinueStart"},
    {SCENE_NEW_GAME_PLUS_START, "NewGamePlusStart"},
    {SCENE_TITLE_FADE_OUT, "TitleFadeOut"},
    {SCENE_ENTER_FIELD, "EnterField"},
    {SCENE_FIELD_FADE_IN, "FieldFadeIn"},
    {SCENE_FIELD_PLAY, "FieldPlay"},
    {SCENE_MESSAGE_SHOW, "MessageShow"},
    {SCENE_WARP_FADE_OUT, "WarpFadeOut"},
    {SCENE_WARP_LOAD, "WarpLoad"},
    {SCENE_BOSS_START, "BossStart"},
    {SCENE_BOSS_FADE_IN, "BossFadeIn"},
    {SCENE_BOSS_END_FADE_OUT, "BossEndFadeOut"},
    {SCENE_BOSS_REWARD, "BossReward"},
    {SCENE_ENDING_MESSAGE, "EndingMessage"},
    {SCENE_ENDING_FADE_BLACK, "EndingFadeBlack"},
    {SCENE_ENDING_FADE_WHITE, "EndingFadeWhite"},
    {SCENE_PAUSE_MENU, "PauseMenu"},
    {SCENE_EQUIPMENT_SCREEN, "EquipmentScreen"},
    {SCENE_ITEM_SCREEN, "ItemScreen"},
    {SCENE_STATUS_SCREEN, "StatusScreen"},
    {SCENE_SAVE_CONFIRM, "SaveConfirm"},
    {SCENE_SAVE_DONE, "SaveDone"},
    {SCENE_LOAD_CONFIRM, "LoadConfirm"},
    {SCENE_LOAD_FADE_OUT, "LoadFadeOut"},
    {SCENE_LOAD_RESTORE, "LoadRestore"},
    {SCENE_STAFF_ROLL, "StaffRoll"},
    {SCENE_STAFF_ROLL_FADE_OUT, "StaffRollFadeOut"},
    {SCENE_GAME_OVER, "GameOver"},
    {SCENE_GAME_OVER_FADE_OUT, "GameOverFadeOut"},
    {SCENE_GAME_OVER_EXIT, "GameOverExit"},
};

// Linear search over kSceneNames; for example, code 200 gives "FieldPlay".
const char* SceneName(int code) {
  for (const SceneEntry& entry : kSceneNames) {
    if (entry.code == code) return entry.name;
  }
  return nullptr;
}

void MenuButtonCheck() {
  int state = CheckStatePad(button_menu);
  // The pause menu opens only when CheckStatePad gives 1, no event holds the lock, and the player
  // has at least 1 hp.
  if (state == 1 && GameState.event_lock == 0 && GameState.hp >= 1) {
    sound_request[1] = 1;
    func_state = SCENE_PAUSE_MENU;
    menu_cursor = 0;
  }
}

static EnemyRecord* EnemySlot(int slot) {
  // The cast to unsigned makes negative slots fail the bounds test as well, since -1 becomes
  // 4294967295.
  if (static_cast<uint32_t>(slot) >= ENEMY_SLOTS) return nullptr;
  return &EnemyTable[slot];
}

// Boss arenas wake their guards; map 35 also shuffles the eight guards' places.
void BossWakeUp() {
  DrawFieldScene();
  if (EnemyRecord* boss = EnemySlot(GameState.boss_slot)) boss->active = 1;
  int map = GameState.map_id;
  if (map == 713 || map == 813) {
    // On maps 713 and 813 without item_owned[21], slots 0..33 all wake. On 813, any of them whose
    // attack is below the player's defence is raised to defence + 1. With the item, only slot 0
    // wakes, and slots 1..33 are switched off with hp 0.
    if (GameState.item_owned[21] == 0) {
      for (int i = 0; i <= 33; i++) {
        EnemyTable[i].active = 1;
        if (map == 813 && EnemyTable[i].attack < GameState.defence) {
          EnemyTable[i].attack = GameState.defence + 1;
        }
      }
    } else {
      EnemyTable[0].active = 1;
      for (int i = 1; i <= 33; i++) {
        EnemyTable[i].active = 0;
        EnemyTable[i].hp = 0;
      }
    }
  } else if (map == 35) {
    for (int i = 0; i <= 7; i++) EnemyTable[i].active = 1;
    for (int k = 0; k < 1000; k++) {
      int a = GetRandom(7);
      int b = GetRandom(7);
      // Indices outside 0..7 are skipped, so a swap only touches the eight guards. Swapping a slot
      // with itself changes nothing.
      if (a < 0 || a > 7 || b < 0 || b > 7) continue;
      double ax = EnemyTable[a].x, ay = EnemyTable[a].y;
      EnemyTable[a].x = EnemyTable[b].x;
      EnemyTable[a].y = EnemyTable[b].y;
      EnemyTable[b].x = ax;
      EnemyTable[b].y = ay;
    }
  }
  // The lock also keeps MenuButtonCheck from opening the pause menu during the fade-in.
  GameState.event_lock = 1;
  func_state = SCENE_BOSS_FADE_IN;
}

static void DrawPopUp(GraphHandle picture) { DrawImage(112, 88, picture, 1); }

static void LoadMapWithFoes() {
  LoadMap(GameState.map_id);
  LoadEnemies(GameState.map_id);
  ResetCamera();
}

void RunScene() {
  switch (func_state) {
    case SCENE_BOOT:
      LoadResources();
      SetButtonSlots();
      func_state = SCENE_TITLE_RESET;
      break;
    case SCENE_TITLE_RESET:
      ResetGameState();
      ReadSaveFile();
      music_request = 0;
      func_state = SCENE_TITLE_MENU;
      break;
    case SCENE_TITLE_MENU:
      DrawTitle();
      TitleInput();
      break;
    case SCENE_NEW_GAME_START:
      // This calls TitleFadeStep once for the first step, which moves title_fade from 0 to 12
      // without changing the scene. The game data and map are then set up in this same frame, and
      // SCENE_TITLE_FADE_OUT continues the fade.
      TitleFadeStep();
      InitNewGame();
      func_state = SCENE_TITLE_FADE_OUT;
      LoadMapWithFoes();
      break;
    case SCENE_CONTINUE_START:
      TitleFadeStep();
      func_state = SCENE_TITLE_FADE_OUT;
      // Continuing loads only the map, with skip_event_reload set. The enemies are not loaded,
      // unlike the two new-game paths.
      skip_event_reload = 1;
      LoadMap(GameState.map_id);
      break;
    case SCENE_NEW_GAME_PLUS_START:
      TitleFadeStep();
      InitNewGamePlus();
      func_state = SCENE_TITLE_FADE_OUT;
      LoadMapWithFoes();
      break;
    case SCENE_TITLE_FADE_OUT:
      TitleFadeStep();
      break;
    case SCENE_ENTER_FIELD:
      // TitleFadeStep leads here, and this scene goes straight to play, not to
      // SCENE_FIELD_FADE_IN.
      func_state = SCENE_FIELD_PLAY;
      DrawFrameOnly();
      break;
    case SCENE_FIELD_FADE_IN:
      DrawFieldScene();
      FieldFadeInStep();
      break;
    case SCENE_FIELD_PLAY:
      // Everything moves and collides before the field is drawn. The menu check comes last, so the
      // pause menu takes over on the next frame.
      MovePlayer();
      UpdatePlayerStats();
      UpdateEnemies();
      UpdateShots();
      UpdateEventWalkers();
      FollowCamera();
      CheckContacts();
      DrawFieldScene();
      MenuButtonCheck();
      break;
    case SCENE_MESSAGE_SHOW:
      DrawFieldScene();
      DrawMessageWindow();
      AdvanceMessage();
      break;
    case SCENE_WARP_FADE_OUT:
      GameState.event_lock = 0;
      DrawFieldScene();
      WarpFadeOutStep();
      break;
    case SCENE_WARP_LOAD:
      DrawFrameOnly();
      LoadMapWithFoes();
      func_state = SCENE_FIELD_FADE_IN;
      break;
    case SCENE_BOSS_START:
      BossWakeUp();
      break;
    case SCENE_BOSS_FADE_IN:
      BossFadeInStep();
      break;
    case SCENE_BOSS_END_FADE_OUT:
      BossFadeOutStep();
      break;
    case SCENE_BOSS_REWARD:
      // WinBossFight runs once. The single BossFadeOutStep draws the field at 253, because
      // boss_fade_out was reset to 255, and then play resumes.
      WinBossFight();
      BossFadeOutStep();
      func_state = SCENE_FIELD_PLAY;
      break;
    case SCENE_ENDING_MESSAGE:
      EndingFieldFadeStep();
      DrawMessageWindow();
      AdvanceMessage();
      break;
    case SCENE_ENDING_FADE_BLACK:
      FadeToBlackStep();
      break;
    case SCENE_ENDING_FADE_WHITE:
      FadeToWhiteStep();
      break;
    case SCENE_PAUSE_MENU:
      // Input comes before drawing in each menu scene, so the frame shows the result of this
      // frame's input.
      PauseMenuInput();
      DrawFieldScene();
      DrawPauseMenu();
      break;
    case SCENE_EQUIPMENT_SCREEN:
      EquipmentInput();
      DrawFieldScene();
      DrawEquipmentScreen();
      break;
    case SCENE_ITEM_SCREEN:
      ItemInput();
      DrawFieldScene();
      DrawItemScreen();
      break;
    case SCENE_STATUS_SCREEN:
      StatusInput();
      DrawFieldScene();
      DrawStatusScreen();
      break;
    case SCENE_SAVE_CONFIRM:
      SaveConfirmInput();
      DrawFieldScene();
      DrawPopUp(menu_save_image);
      break;
    case SCENE_SAVE_DONE:
      SaveDoneInput();
      DrawFieldScene();
      DrawPopUp(menu_saved_image);
      break;
    case SCENE_LOAD_CONFIRM:
      LoadConfirmInput();
      DrawFieldScene();
      DrawPopUp(menu_load_image);
      break;
    case SCENE_LOAD_FADE_OUT:
      DrawFieldScene();
      LoadFadeOutStep();
      break;
    case SCENE_LOAD_RESTORE:
      DrawFrameOnly();
      ResetGameState();
      ReadSaveFile();
      skip_event_reload = 1;
      LoadMap(GameState.map_id);
      func_state = SCENE_FIELD_FADE_IN;
      break;
    case SCENE_STAFF_ROLL:
      DrawEndingRoll();
      RollInput();
      break;
    case SCENE_STAFF_ROLL_FADE_OUT:
      RollFadeStep();
      break;
    case SCENE_GAME_OVER:
      DrawFieldScene();
      DrawPopUp(game_over_image);
      GameOverInput();
      break;
    case SCENE_GAME_OVER_FADE_OUT:
      DrawFieldScene();
      DrawPopUp(game_over_image);
      GameOverFadeStep();
      break;
    case SCENE_GAME_OVER_EXIT:
      DrawImage(0, 0, main_frame_image, 1);
      DrawStatusPanel();
      func_state = SCENE_TITLE_RESET;
      break;
    default:
      // An unknown code is only reported, and func_state stays unchanged.
      PrintScreenConsole("不明なfunc_state\n");
      break;
  }
}

// ---- the loop ---------------------------------------------------------------------

int GameStartup() {
  SetWindowTitle("ホシクズノート");
  ChangeWindowMode(1);
  SetLogEnabled(0);
  if (MediaInit() == -1) return -1;
  if (SetDrawTarget(-2) != 0) return -1;
  // The flag is set only around the creation of draw_screen and cleared straight after.
  SetMakeDrawableFlag(1);
  draw_screen = CreateDrawable(320, 240, 0);
  SetMakeDrawableFlag(0);
  return 0;
}

int StepFrame() {
  if (ProcessMessage() != 0) return 1;
  if (ClearDrawTarget() != 0) return 1;
  UpdateKeyCounts();
  UpdatePadState();
  // Requests 0..89 are cleared every frame, while 90..99 persist. A request left in 99 is turned
  // into sound 14 after the clear, so it sounds on the following frame.
  for (int n = 0; n < 90; n++) sound_request[n] = 0;
  if (sound_request[99] == 1) {
    sound_request[14] = 1;
    sound_request[99] = 0;
  }
  SetDrawTarget(draw_screen);
  ClearDrawTarget();
  RunScene();
  UpdateAudio();
  PaceFrame();
  // The loop also ends on the frame when key_count for Escape is exactly 1.
  return key_count[KEY_ESCAPE] == 1 ? 1 : 0;
}

int RunFrame() {
  // When the loop is ending, the frame is neither stretched nor presented.
  if (StepFrame() != 0) return 1;
  SetDrawTarget(-2);
  // The 320x240 scene is doubled to fill 640x480.
  DrawImageStretched(0, 0, 640, 480, draw_screen, 0);
  PresentScreen();
  return 0;
}

int GameMain() {
  if (GameStartup() != 0) return -1;
  while (RunFrame() == 0) {
  }
  MediaEnd();
  return 0;
}
