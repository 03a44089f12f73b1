// The headless host: no window and no audio device. A virtual millisecond
// clock that sleeps advance at once (and the mixer with it), keys and pad set
// by the caller, and the presented frames kept for reading.
#include <atomic>
#include <cstring>
#include <thread>

#include "media/core.h"
#include "media/headless.h"

using namespace media;

namespace {
// The mixer's output rate in frames per second; FramesAt turns virtual milliseconds into frame
// positions with it.
constexpr int kRate = 44100;

std::string g_title;
char g_keys[256];
uint32_t g_pad = 0;
// Kept in 64 bits, but every read hands out the low 32 bits, so what callers see wraps after 2^32
// ms.
uint64_t g_now = 0;         // virtual milliseconds
std::atomic<bool> g_closed{false};
std::atomic<bool> g_active{true};
bool g_second_copy = false;
// Starts as opaque black, the same size as the back buffer; PresentScreen copies exactly size() *
// 4 bytes into it.
std::vector<uint32_t> g_presented((size_t)kScreenW * kScreenH, 0xFF000000u);
uint64_t g_present_count = 0;
std::vector<HeadlessSoundEvent> g_sound_log;

// Truncates: 1 ms gives 44 frames (44.1 rounded down), 10 ms gives 441.
uint64_t FramesAt(uint64_t ms) { return ms * kRate / 1000; }

void Advance(uint64_t ms) {
  MEDIA_LOCK;
  // Differences of absolute positions keep the fraction. Ten advances of 1 ms from 0 mix 441
  // frames in all (FramesAt(10) - FramesAt(0)), where ten separate FramesAt(1) calls would mix
  // only 440.
  uint64_t frames = FramesAt(g_now + ms) - FramesAt(g_now);
  g_now += ms;
  while (frames > 0) {  // positions only: nobody listens
    // Mixes in chunks of at most 2^20 frames so that each count fits MixAudio's int; a long jump
    // of the clock takes several passes.
    int n = frames > (1u << 20) ? (1 << 20) : (int)frames;
    MixAudio(nullptr, n);
    frames -= (uint64_t)n;
  }
}

// Truncates to the low 32 bits, the same as GetNowMillis.
uint32_t HostNow() { return (uint32_t)g_now; }
void HostSleep(uint32_t ms) { Advance(ms); }
int HostProcess() { return ProcessMessage(); }
void HostSoundPlayed(const std::string& path, int handle, int mode) {
  // Stamps each play with the virtual time at the moment the core reports it.
  g_sound_log.push_back(HeadlessSoundEvent{path, handle, mode, (uint32_t)g_now});
}

// The two unused operations are left null, and the flag tells the core that this host writes no
// log file.
const HostOps kHeadlessOps = {HostNow, HostSleep, HostProcess, HostSoundPlayed,
                              nullptr, nullptr, /*writes_log_file=*/false};

// A static instance registers the host during static initialization, so the core reaches these
// operations even before MediaInit, and the key table starts with every key up.
struct Registrar {
  Registrar() {
    memset(g_keys, 0, sizeof g_keys);
    RegisterHost(&kHeadlessOps);
  }
} g_registrar;
}  // namespace

// ---- the layer's operations that belong to the host --------------------------

int SetWindowTitle(const char* title) {
  MEDIA_LOCK;
  g_title = title ? title : "";
  return 0;
}

int ChangeWindowMode(int windowed) { return 0; }

int MediaInit() {
  MEDIA_LOCK;
  // Registration comes before the refusal check, so even a refused start leaves these operations
  // in place.
  RegisterHost(&kHeadlessOps);
  if (g_second_copy) {
    // Returns before CoreInit, so a refused start builds no core state.
    Log("二重起動されています、ソフトを終了します\n");
    return -1;
  }
  CoreInit();
  return 0;
}

int MediaEnd() {
  MEDIA_LOCK;
  CoreEnd();
  return 0;
}

int ProcessMessage() {
  // Waits without the lock so that another thread can make the window active.
  while (!g_closed && !g_active) {
    // Each turn moves the virtual clock and the mixer on by 1 ms, so sounds keep playing out while
    // the window is inactive.
    Advance(1);
    std::this_thread::yield();
  }
  return g_closed ? -1 : 0;
}

int PresentScreen() {
  MEDIA_LOCK;
  DrawConsole();
  const Image& back = BackBuffer();
  // DrawConsole runs first so that the console text is part of the kept frame.
  memcpy(g_presented.data(), back.pix->data.data(), g_presented.size() * 4);
  ++g_present_count;
  return 0;
}

uint32_t GetNowMillis(int ignored) {
  MEDIA_LOCK;
  return (uint32_t)g_now;
}

int GetKeyStates(char* keys256) {
  MEDIA_LOCK;
  if (!keys256) return -1;
  memcpy(keys256, g_keys, sizeof g_keys);
  return 0;
}

uint32_t GetPadInput(int pad) {
  MEDIA_LOCK;
  // Only pad 1 exists; any other number reads as no buttons.
  return pad == 1 ? g_pad : 0;
}

// ---- controls -----------------------------------------------------------------

void HeadlessReset() {
  MEDIA_LOCK;
  // Registers first, so that CoreEnd runs against this host's operations.
  RegisterHost(&kHeadlessOps);
  CoreEnd();
  ResetConsole();
  UnseedRandom();
  memset(g_keys, 0, sizeof g_keys);
  g_pad = 0;
  g_now = 0;
  g_closed = false;
  g_active = true;
  g_second_copy = false;
  std::fill(g_presented.begin(), g_presented.end(), 0xFF000000u);
  g_present_count = 0;
  g_sound_log.clear();
  g_title.clear();
}

void HeadlessSetKey(int scan_code, bool down) {
  MEDIA_LOCK;
  // Codes outside 0..255 are ignored and never touch the table.
  if (scan_code >= 0 && scan_code < 256) g_keys[scan_code] = down ? 1 : 0;
}

void HeadlessReleaseAllKeys() {
  MEDIA_LOCK;
  memset(g_keys, 0, sizeof g_keys);
}

void HeadlessSetPad(uint32_t bits) {
  MEDIA_LOCK;
  g_pad = bits;
}

uint32_t HeadlessNowMillis() {
  MEDIA_LOCK;
  return (uint32_t)g_now;
}

void HeadlessAdvanceMillis(uint32_t ms) { Advance(ms); }

void HeadlessSetNowMillis(uint32_t ms) {
  MEDIA_LOCK;
  // Jumps the clock without mixing: playback positions stay where they were, unlike
  // HeadlessAdvanceMillis.
  g_now = ms;
}

// These two flags are atomics written without the lock, so a test thread can set them while
// ProcessMessage is looping.
void HeadlessCloseWindow() { g_closed = true; }
void HeadlessSetActive(bool active) { g_active = active; }

void HeadlessSimulateSecondCopy(bool on) {
  MEDIA_LOCK;
  g_second_copy = on;
}

const uint32_t* HeadlessPresentedFrame() { return g_presented.data(); }
uint64_t HeadlessPresentCount() { return g_present_count; }

const std::vector<HeadlessSoundEvent>& HeadlessSoundLog() { return g_sound_log; }
void HeadlessClearSoundLog() {
  MEDIA_LOCK;
  g_sound_log.clear();
}

const std::vector<std::string>& HeadlessConsoleLog() { return ConsoleHistory(); }
const std::vector<std::string>& HeadlessLayerLog() { return LogLines(); }
const std::string& HeadlessWindowTitle() { return g_title; }

HeadlessLiveCounts HeadlessLiveHandles() {
  // Each count comes from the core's own tally at the moment of the call.
  return HeadlessLiveCounts{LiveImages(), LiveSounds(), LiveFonts(), OpenDataFiles()};
}

void HeadlessMixInto(int16_t* out, int frames) {
  MEDIA_LOCK;
  if (out && frames > 0) MixAudio(out, frames);
}
