// Scenario harness: the real program on the headless host.
//
//   #include "harness.h"
//
//   TEST(story_Example, GuardTalks) {
//     ASSERT_TRUE(BootGame(FixtureData("field")));   // scene 0 .. the title shown
//     StartOnMap(2, 17 * 8, 9 * 8);                  // a new game's heroine on map 2, scene 200
//     HoldKey(KEY_LEFT);                             // held until released
//     RunFrames(10);
//     ReleaseAllKeys();
//     PressKey(KEY_Z);                               // down for one frame, then up
//     EXPECT_EQ(func_state, 210);
//     EXPECT_TRUE(SoundPlayed(1));                   // data/wav/1.wav since the last ClearSounds
//     EXPECT_EQ(ScreenPixel(20, 20), 0xFF000000u);   // a pixel of the 320x240 picture
//   }
//
// BootGame runs in a fresh temporary working directory that holds a symlink
// `data` to the chosen folder, so savedata.sav written by a test never lands
// in the repository and parallel tests never share one. Every global of the
// shell and the field is put back to its program-start value first, so a
// process may boot several times. The game's globals (GameState, FieldView,
// func_state, pad_state ...) are read and written directly by the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/headless.h"
#include "media/media.h"

// The data folders: a fixture under tests/fixtures/<name>/data, or the
// repository's own data/.
std::string FixtureData(const std::string& name);
std::string RepoData();

// A new empty folder to build a data folder in (removed at exit), and a file
// written into it: WriteDataFile(dir, "map/3/map.dat", "00\n").
std::string ScratchData();
void WriteDataFile(const std::string& dir, const std::string& relative, const std::string& bytes);

// The working directory of the current boot (holds `data` and savedata.sav).
const std::string& GameDir();

// Boots the program on `data_dir`: start-up, then frames until the title
// (scene 11) has been drawn and presented once. False if start-up failed or
// the title was not reached within 100 frames.
bool BootGame(const std::string& data_dir);

// The program started again in the folder of the current boot, as a player
// starts it again after quitting: savedata.sav stays, everything else is as
// at program start. Then as BootGame.
bool RelaunchGame();

// One frame of the real loop. False once the loop has ended (Escape, window
// closed); later calls do nothing.
bool Step();
// n frames; returns how many ran (fewer when the loop ended).
int RunFrames(int n);
// Frames until func_state == scene (checked after each frame); false when
// max_frames ran out first.
bool RunUntilScene(int scene, int max_frames = 2000);
// True once the loop has ended.
bool LoopEnded();

// Keys by scan code (KEY_Z, KEY_LEFT ... of media.h) and the joypad bits.
void HoldKey(int scan_code);
void ReleaseKey(int scan_code);
void ReleaseAllKeys();
void SetPad(uint32_t bits);
// Key down for one frame, then up (the frame runs with it down).
void PressKey(int scan_code);

// From the title: choose entry `entry` (0 new game, 1 continue, 2 new game
// keeping level) and run until field play (scene 200).
bool StartFromTitle(int entry);
// A new game's heroine put on map `map_id` at pixel (x, y) as a warp would:
// InitNewGame, map id and position, LoadMap, LoadEnemies, ResetCamera and
// scene 200. Runs no frame.
void StartOnMap(int map_id, double x, double y);

// The presented 640x480 frame (ARGB) and one pixel of the 320x240 picture
// it was stretched from.
const uint32_t* PresentedFrame();
uint32_t ScreenPixel(int x, int y);
uint64_t PresentCount();

// Sounds played (PlaySound calls) since the boot or the last ClearSounds.
const std::vector<HeadlessSoundEvent>& Sounds();
void ClearSounds();
// True if data/wav/<n>.wav was played; count of its plays.
bool SoundPlayed(int n);
int SoundPlayCount(int n);
// True if data/music/<n>.mp3 was played.
bool MusicPlayed(int n);

// True if a console line so far contains `text` (Shift-JIS, as printed).
bool ConsoleContains(const std::string& text);
int ConsoleCount(const std::string& text);
