// The SDL host: the window (320x240 times the chosen scale, or the whole
// screen) showing the 640x480 frame, its events, keyboard and the first game
// controller, the audio device fed by the mixer, and the lock that keeps a
// second copy from starting. Alt+Enter switches fullscreen; F10 steps through
// the window scales that fit the screen.
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "media/core.h"
#include "media/entry.h"

using namespace media;

namespace {
// A stick position counts as a direction only past this magnitude, on either side of zero.
constexpr int kDeadZone = 8000;  // of 32767, on each stick axis

std::string g_title;  // Shift-JIS, as given
// Only the game's request; WantFullscreen combines it with the player's setting.
bool g_windowed = true;  // as the game asked; the player's choice is CurrentDisplay()
SDL_Window* g_window = nullptr;
SDL_AudioDeviceID g_audio = 0;
SDL_GameController* g_pad = nullptr;
// SDL's instance id of the open pad, or -1 when no pad is open; removal events are matched against
// it.
SDL_JoystickID g_pad_id = -1;
bool g_closed = false;
bool g_active = true;
// -1 means no instance lock is held.
int g_lock_fd = -1;
// Set only once MediaInit has fully succeeded; MediaEnd quits SDL only when it is true.
bool g_started = false;

uint32_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Monotonic time cut to 32 bits, so it wraps after about 49.7 days. Differences taken in
  // unsigned arithmetic, such as the 200 ms wait in MediaInit, stay correct across the wrap.
  return (uint32_t)((uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u);
}

void SleepMs(uint32_t ms) {
  // Splits the milliseconds into seconds and nanoseconds: 1500 ms becomes 1 s and 500,000,000 ns.
  timespec ts{(time_t)(ms / 1000), (long)(ms % 1000) * 1000000L};
  // nanosleep writes the time left back into ts, so a sleep interrupted by a signal resumes for
  // only the rest.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

int HostProcess() { return ProcessMessage(); }

// Without an audio device nobody pulls the mixer; it is moved on by the clock
// instead, so sounds still end (a waiting play would otherwise never return).
bool g_silent_started = false;
uint32_t g_silent_last_ms = 0;
uint64_t g_silent_elapsed_ms = 0, g_silent_frames = 0;
void PullWithoutDevice() {
  // With a device open, the audio callback pulls the mixer, and this does nothing.
  if (g_audio) return;
  uint32_t now = NowMs();
  // The first call only marks the starting point and mixes nothing.
  if (!g_silent_started) {
    g_silent_started = true;
    g_silent_last_ms = now;
    g_silent_elapsed_ms = g_silent_frames = 0;
    return;
  }
  // The 32-bit difference stays right across the clock's wrap: from 0xFFFFFFF0 to 0x10 it adds 32
  // ms.
  g_silent_elapsed_ms += (uint32_t)(now - g_silent_last_ms);  // wraps with the clock
  g_silent_last_ms = now;
  // Frames that should have played since the start; 1000 ms gives 44,100.
  uint64_t due = g_silent_elapsed_ms * 44100 / 1000;
  // Caps the backlog at ten seconds of frames. If 30 s pass without a call, due is 1,323,000 while
  // the frames played stay at 0, so only the last 441,000 frames are mixed.
  if (due - g_silent_frames > 44100u * 10) g_silent_frames = due - 44100u * 10;
  // The count is at most 441,000 after the cap, so it fits the int.
  if (due > g_silent_frames) MixAudio(nullptr, (int)(due - g_silent_frames));
  g_silent_frames = due;
}

void SleepAndPull(uint32_t ms) {
  SleepMs(ms);
  // Pulling after each sleep lets a game that waits in sleeps still see its sounds end when there
  // is no device.
  PullWithoutDevice();
}

// This host has no sound-played hook; the flag asks the core to write its log file.
const HostOps kSdlOps = {NowMs, SleepAndPull, HostProcess, nullptr, nullptr, nullptr,
                         /*writes_log_file=*/true};

struct Registrar {
  // Registers at static initialization, as the headless host does.
  Registrar() { RegisterHost(&kSdlOps); }
} g_registrar;

// ---- the window's size and mode ------------------------------------------------
bool WantFullscreen() { return !g_windowed || CurrentDisplay().fullscreen; }

// The largest window scale the screen the window is on (or the first) holds,
// with room for the window's borders.
int LargestScaleHere() {
  int index = g_window ? SDL_GetWindowDisplayIndex(g_window) : 0;
  SDL_Rect usable;
  // An error index of -1 is read as the first screen; without usable bounds the scale is not
  // capped below kMaxScale.
  if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) != 0) return kMaxScale;
  int top = 0, left = 0, bottom = 0, right = 0;
  // The borders stay 0 when there is no window yet.
  if (g_window) SDL_GetWindowBordersSize(g_window, &top, &left, &bottom, &right);
  return LargestWindowScale(usable.w - left - right, usable.h - top - bottom);
}

// The player's scale, capped by what fits on the screen now.
int WindowScale() { return std::min(CurrentDisplay().scale, LargestScaleHere()); }

// Puts the window in the mode and size now wanted.
void ApplyDisplay() {
  if (!g_window) return;
  if (WantFullscreen()) {
    // Desktop fullscreen keeps the screen mode as it is; the window's size is left alone.
    SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(g_window, 0);
  int s = WindowScale();
  int w = 0, h = 0;
  SDL_GetWindowSize(g_window, &w, &h);
  // Resizes and recenters only when the size differs, so a window already at the right size keeps
  // its place.
  if (w != kPictureW * s || h != kPictureH * s) {
    SDL_SetWindowSize(g_window, kPictureW * s, kPictureH * s);
    int index = SDL_GetWindowDisplayIndex(g_window);
    SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED_DISPLAY(index < 0 ? 0 : index),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(index < 0 ? 0 : index));
  }
}

// The player's keys for the display; true when the key was one of them.
bool DisplayKey(const SDL_KeyboardEvent& k) {
  // Key auto-repeat is ignored, so holding Alt+Enter toggles only once.
  if (k.repeat) return false;
  SDL_Scancode sc = k.keysym.scancode;
  Display d = CurrentDisplay();
  if ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (k.keysym.mod & KMOD_ALT)) {
    // Toggles against the effective mode. Leaving fullscreen also clears the game's request for no
    // window, since WantFullscreen would stay true otherwise.
    d.fullscreen = !WantFullscreen();
    if (!d.fullscreen) g_windowed = true;
  } else if (sc == SDL_SCANCODE_F10 && !WantFullscreen()) {
    // F10 works only in a window and steps from the scale actually in use.
    d.scale = NextWindowScale(WindowScale(), LargestScaleHere());
  } else {
    return false;
  }
  // The player's choice is passed on only when it differs; the window is brought to the wanted
  // state either way.
  if (!(d == CurrentDisplay())) DisplayChangedByPlayer(d);
  ApplyDisplay();
  return true;
}

// ---- input -------------------------------------------------------------------
// Keyboard scan codes as the game numbers them, by SDL scan code.
uint8_t g_key_map[SDL_NUM_SCANCODES];

void BuildKeyMap() {
  memset(g_key_map, 0, sizeof g_key_map);
  const char* row1 = "1234567890";
  for (int i = 0; i < 10; ++i) {
    // SDL numbers 1 to 9 with consecutive codes and puts 0 after them, so 0 is looked up on its
    // own. Position i gives game code 2 + i: '1' becomes 2 and '0' becomes 11.
    int sc = row1[i] == '0' ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + (row1[i] - '1');
    g_key_map[sc] = (uint8_t)(2 + i);
  }
  struct { SDL_Scancode sc; uint8_t code; } keys[] = {
      {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_MINUS, 12}, {SDL_SCANCODE_EQUALS, 13},
      {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
      {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18}, {SDL_SCANCODE_R, 19},
      {SDL_SCANCODE_T, 20}, {SDL_SCANCODE_Y, 21}, {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23},
      {SDL_SCANCODE_O, 24}, {SDL_SCANCODE_P, 25}, {SDL_SCANCODE_LEFTBRACKET, 26},
      {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
      {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31}, {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_F, 33},
      {SDL_SCANCODE_G, 34}, {SDL_SCANCODE_H, 35}, {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37},
      {SDL_SCANCODE_L, 38}, {SDL_SCANCODE_SEMICOLON, 39}, {SDL_SCANCODE_APOSTROPHE, 40},
      {SDL_SCANCODE_GRAVE, 41}, {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_BACKSLASH, 43},
      {SDL_SCANCODE_Z, 44}, {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46}, {SDL_SCANCODE_V, 47},
      {SDL_SCANCODE_B, 48}, {SDL_SCANCODE_N, 49}, {SDL_SCANCODE_M, 50},
      {SDL_SCANCODE_COMMA, 51}, {SDL_SCANCODE_PERIOD, 52}, {SDL_SCANCODE_SLASH, 53},
      {SDL_SCANCODE_RSHIFT, 54}, {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56},
      {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_CAPSLOCK, 58},
      {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61}, {SDL_SCANCODE_F4, 62},
      {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64}, {SDL_SCANCODE_F7, 65}, {SDL_SCANCODE_F8, 66},
      {SDL_SCANCODE_F9, 67}, {SDL_SCANCODE_F10, 68}, {SDL_SCANCODE_F11, 87},
      {SDL_SCANCODE_F12, 88}, {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},
      {SDL_SCANCODE_RALT, 184}, {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_UP, 200},
      {SDL_SCANCODE_PAGEUP, 201}, {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205},
      {SDL_SCANCODE_END, 207}, {SDL_SCANCODE_DOWN, 208}, {SDL_SCANCODE_PAGEDOWN, 209},
      {SDL_SCANCODE_INSERT, 210}, {SDL_SCANCODE_DELETE, 211},
  };
  // Every code in the table is below 256, inside the game's 256-entry key array.
  for (auto& k : keys) g_key_map[k.sc] = k.code;
}

void OpenFirstPad() {
  // Only one pad is kept open; a controller added while one is open is ignored.
  if (g_pad) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if ((g_pad = SDL_GameControllerOpen(i)) != nullptr) {
      // The instance id is remembered, not the device index i, because removal events carry the
      // instance id.
      g_pad_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_pad));
      return;
    }
  }
}

void ClosePad() {
  if (g_pad) SDL_GameControllerClose(g_pad);
  g_pad = nullptr;
  g_pad_id = -1;
}

void HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      g_closed = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          g_closed = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          g_active = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          g_active = true;
          break;
      }
      break;
    case SDL_KEYDOWN:
      DisplayKey(e.key);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenFirstPad();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Only the removal of the open pad closes it; the next controller found, if any, then takes
      // its place.
      if (e.cdevice.which == g_pad_id) {
        ClosePad();
        OpenFirstPad();
      }
      break;
  }
}

void PumpAll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void AudioCallback(void*, Uint8* stream, int len) {
  // The device was opened with no changes allowed, so SDL delivers the requested stereo S16
  // format: 4 bytes a frame, and 4096 bytes make 1024 frames.
  MixAudio(reinterpret_cast<int16_t*>(stream), len / 4);
}

void OpenAudio() {
  // On failure g_audio stays 0, and PullWithoutDevice drives the mixer from the clock.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // play on without sound
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  g_audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  // SDL opens devices paused; unpausing starts the callbacks.
  if (g_audio) SDL_PauseAudioDevice(g_audio, 0);
  // The silent clock restarts, so a later start without a device doesn't mix the time that passed
  // before this open.
  g_silent_started = false;
}
}  // namespace

// ---- the layer's operations that belong to the host --------------------------

int SetWindowTitle(const char* title) {
  MEDIA_LOCK;
  g_title = title ? title : "";
  // Stored as given and converted to UTF-8 only for SDL, so MediaInit can use it for the instance
  // lock before any window exists.
  if (g_window) SDL_SetWindowTitle(g_window, Cp932ToUtf8(g_title.c_str()).c_str());
  return 0;
}

int ChangeWindowMode(int windowed) {
  MEDIA_LOCK;
  g_windowed = windowed != 0;
  // Before MediaInit there is no window and ApplyDisplay does nothing; the flag is then read when
  // the window is created.
  ApplyDisplay();
  return 0;
}

int MediaInit() {
  MEDIA_LOCK;
  RegisterHost(&kSdlOps);
  // A second call after a successful start does nothing and reports success.
  if (g_started) return 0;
  // The lock is named by the title set so far. A lock taken by an earlier start that failed later
  // on is kept and reused.
  if (g_lock_fd < 0) g_lock_fd = TakeInstanceLock(g_title.c_str());
  if (g_lock_fd == kInstanceLockHeld) {
    // kInstanceLockHeld is not a descriptor, so it is not kept for MediaEnd to release.
    g_lock_fd = -1;
    Log("二重起動されています、ソフトを終了します\n");
    return -1;
  }
  // SDL reads hints at initialization, so they must be set before SDL_Init. They turn off
  // framebuffer acceleration and let pad events arrive while the window is in the background.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log("SDL_Init: %s\n", SDL_GetError());
    return -1;
  }
  bool full = WantFullscreen();
  int scale = WindowScale();
  std::string title = Cp932ToUtf8(g_title.c_str());
  g_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kPictureW * scale, kPictureH * scale,
                              SDL_WINDOW_SHOWN | (full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  // If a fullscreen window can't be made, a plain window of the same size is tried.
  if (!g_window && full)
    g_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kPictureW * scale, kPictureH * scale, SDL_WINDOW_SHOWN);
  if (!g_window) {
    Log("SDL_CreateWindow: %s\n", SDL_GetError());
    // g_started is still false here, so MediaEnd would not quit SDL; it is done at once.
    SDL_Quit();
    return -1;
  }
  SDL_StopTextInput();  // no input-method window over the game
  SDL_DisableScreenSaver();
  SDL_RaiseWindow(g_window);
  BuildKeyMap();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) OpenFirstPad();
  g_closed = false;
  g_active = true;
  // The core is set up before OpenAudio, so the mixer is ready when the device starts calling
  // back.
  CoreInit();
  OpenAudio();
  g_started = true;
  uint32_t start = NowMs();
  // Events are pumped for 200 ms of real time so that the window is shown and its events are
  // handled before the size is checked again.
  while (NowMs() - start < 200) {
    PumpAll();
    SleepMs(1);
  }
  ApplyDisplay();  // the window's borders are known now: a scale that overflows is taken back
  return 0;
}

int MediaEnd() {
  MEDIA_LOCK;
  // The device is closed before CoreEnd, so no callback reaches the mixer while the core is torn
  // down.
  if (g_audio) SDL_CloseAudioDevice(g_audio);
  g_audio = 0;
  CoreEnd();
  ClosePad();
  if (g_window) SDL_DestroyWindow(g_window);
  g_window = nullptr;
  if (g_started) {
    SDL_EnableScreenSaver();
    SDL_Quit();
  }
  g_started = false;
  // The descriptor is given back whether or not the start succeeded.
  ReleaseInstanceLock(g_lock_fd);
  g_lock_fd = -1;
  return 0;
}

int ProcessMessage() {
  MEDIA_LOCK;
  // Before MediaInit or after MediaEnd, only the closed flag is reported and SDL is not touched.
  if (!g_window) return g_closed ? -1 : 0;
  // The mixer is also pulled here, so a game loop that never sleeps still moves sounds on when
  // there is no device.
  PullWithoutDevice();
  PumpAll();
  while (!g_active && !g_closed) {  // stand still while in the background
    SleepMs(1);
    PumpAll();
  }
  return g_closed ? -1 : 0;
}

int PresentScreen() {
  MEDIA_LOCK;
  DrawConsole();
  // The console is drawn into the back buffer even when there is no window to show it.
  if (!g_window) return -1;
  SDL_Surface* win = SDL_GetWindowSurface(g_window);
  if (!win) return -1;
  const uint32_t* frame = BackBuffer().pix->data.data();
  SDL_LockSurface(win);
  // Both 32-bit formats store pixels the same way as the back buffer, so ShowFrame scales straight
  // into the surface.
  if (win->format->format == SDL_PIXELFORMAT_RGB888 ||
      win->format->format == SDL_PIXELFORMAT_ARGB8888) {
    ShowFrame(frame, static_cast<uint32_t*>(win->pixels), win->w, win->h, (size_t)win->pitch);
  } else {  // another pixel format: scaled here, then converted
    // The static buffer is kept across calls and only resized to the window's size.
    static std::vector<uint32_t> scaled;
    scaled.resize((size_t)win->w * win->h);
    ShowFrame(frame, scaled.data(), win->w, win->h, (size_t)win->w * 4);
    SDL_ConvertPixels(win->w, win->h, SDL_PIXELFORMAT_ARGB8888, scaled.data(), win->w * 4,
                      win->format->format, win->pixels, win->pitch);
  }
  SDL_UnlockSurface(win);
  return SDL_UpdateWindowSurface(g_window) == 0 ? 0 : -1;
}

uint32_t GetNowMillis(int ignored) {
  MEDIA_LOCK;
  return NowMs();
}

int GetKeyStates(char* keys256) {
  MEDIA_LOCK;
  if (!keys256) return -1;
  // Cleared first, so unmapped keys and a missing window both read as up.
  memset(keys256, 0, 256);
  if (!g_window) return 0;
  // Refreshes SDL's keyboard state; the events it queues are handled at the next ProcessMessage.
  SDL_PumpEvents();
  int n = 0;
  const Uint8* state = SDL_GetKeyboardState(&n);
  for (int sc = 0; sc < n && sc < SDL_NUM_SCANCODES; ++sc)
    if (state[sc] && g_key_map[sc]) keys256[g_key_map[sc]] = 1;
  return 0;
}

uint32_t GetPadInput(int pad) {
  MEDIA_LOCK;
  // Only pad 1, and only when a controller is open.
  if (pad != 1 || !g_pad) return 0;
  SDL_GameControllerUpdate();
  auto button = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(g_pad, b) != 0; };
  auto axis = [](SDL_GameControllerAxis a) { return (int)SDL_GameControllerGetAxis(g_pad, a); };
  uint32_t bits = 0;
  int x = axis(SDL_CONTROLLER_AXIS_LEFTX), y = axis(SDL_CONTROLLER_AXIS_LEFTY);
  // Bits 0 to 3 are down, left, right and up. A stick past the dead zone counts the same as the
  // d-pad: y = 9000 sets the down bit.
  if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kDeadZone) bits |= 1u << 0;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kDeadZone) bits |= 1u << 1;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kDeadZone) bits |= 1u << 2;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kDeadZone) bits |= 1u << 3;
  // Buttons 1..12 in the usual pad order, then the triggers.
  const SDL_GameControllerButton order[] = {
      SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
      SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_Y,
      SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
      SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,
      SDL_CONTROLLER_BUTTON_LEFTSTICK,  SDL_CONTROLLER_BUTTON_RIGHTSTICK,
      SDL_CONTROLLER_BUTTON_GUIDE,
  };
  for (size_t i = 0; i < sizeof order / sizeof order[0]; ++i)
    if (button(order[i])) bits |= 1u << (4 + i);
  // A trigger runs from 0 to 32767 and counts once it is pressed past half.
  if (axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16384) bits |= 1u << 15;
  if (axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16384) bits |= 1u << 16;
  return bits;
}
