// Controls of the headless host, for tests and play-through tools.
//
// The headless host has no window and no audio device. Its millisecond clock
// is virtual: sleeping advances it at once, and the mixer is advanced with it,
// so a sound played with mode 0 ends in virtual time. Keys and the pad are set
// by the caller and read by the next GetKeyStates / GetPadInput.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Back to the state before MediaInit (tests that boot twice in one process).
void HeadlessReset();

// Keys and pad as seen by the next reads.
void HeadlessSetKey(int scan_code, bool down);
void HeadlessReleaseAllKeys();
void HeadlessSetPad(uint32_t bits);

// Virtual clock in milliseconds; advanced by sleeps, or by hand.
uint32_t HeadlessNowMillis();
void HeadlessAdvanceMillis(uint32_t ms);
void HeadlessSetNowMillis(uint32_t ms);

// Window: a "close" makes ProcessMessage return -1 from then on;
// inactive makes it wait (on the virtual clock) until active again.
void HeadlessCloseWindow();
void HeadlessSetActive(bool active);

// Fails MediaInit as a second copy would (tests of the refusal path).
void HeadlessSimulateSecondCopy(bool on);

// The 640x480 back buffer as it was at the last PresentScreen (ARGB, row-major),
// and the number of presents so far.
const uint32_t* HeadlessPresentedFrame();
uint64_t HeadlessPresentCount();

// Every PlaySound call, in order: the path the sound was loaded from, the mode
// and the virtual time. Cleared by HeadlessClearSoundLog.
struct HeadlessSoundEvent {
  std::string path;
  int handle;
  int mode;
  uint32_t at_ms;
};
const std::vector<HeadlessSoundEvent>& HeadlessSoundLog();
void HeadlessClearSoundLog();

// Lines printed on the screen console so far (all, including scrolled-off ones).
const std::vector<std::string>& HeadlessConsoleLog();

// Mixes `frames` stereo frames of whatever is playing now (44100 Hz, S16),
// advancing playback positions. Tests listen with this.
void HeadlessMixInto(int16_t* out, int frames);

// The layer's own log lines (what it would write to Log.txt), oldest first.
const std::vector<std::string>& HeadlessLayerLog();

// What the layer holds now: pictures (cells and drawables included), sounds,
// fonts and data files open for reading. Long runs check that play never piles
// them up.
struct HeadlessLiveCounts {
  size_t images, sounds, fonts, files;
};
HeadlessLiveCounts HeadlessLiveHandles();

// The title given to SetWindowTitle (Shift-JIS, as passed).
const std::string& HeadlessWindowTitle();
