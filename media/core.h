// Internals shared by the files of the media layer (not for the game).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "media/media.h"

namespace media {

// The one process-wide lock every public operation takes.
std::recursive_mutex& Lock();
#define MEDIA_LOCK std::lock_guard<std::recursive_mutex> media_lock_guard_(::media::Lock())

// The layer's own log (lines kept in memory; also written to Log.txt when the
// host writes files and the log is enabled). printf-style, UTF-8.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
const std::vector<std::string>& LogLines();
void SetLogFileEnabled(bool on);

// Handle values: one counter for every kind, never reused, never 0 or negative.
int32_t NewHandle();

// ---- the host, as the core sees it -----------------------------------------
// Exactly one host is linked into a program; it registers itself at start-up.
struct HostOps {
  uint32_t (*now_ms)();
  void (*sleep_ms)(uint32_t ms);
  int (*process_message)();
  // Called for every accepted PlaySound (the headless log of sounds).
  void (*sound_played)(const std::string& path, int handle, int mode);
  // Guards mixer state against the host's audio thread (may be null).
  void (*audio_lock)();
  void (*audio_unlock)();
  bool writes_log_file;
};
void RegisterHost(const HostOps* ops);
const HostOps* Host();

// ---- pictures --------------------------------------------------------------
// Shared pixel storage: a loaded picture and every cell cut from it share one.
struct Pixels {
  int w = 0, h = 0;
  std::vector<uint32_t> data;  // ARGB, row-major
};

struct Image {
  std::shared_ptr<Pixels> pix;
  int x0 = 0, y0 = 0, w = 0, h = 0;  // the rectangle of pix this image shows
  bool has_alpha = false;            // PNG with alpha: honour per-pixel alpha
  bool drawable = false;             // may be a draw target
  const uint32_t* Row(int y) const { return pix->data.data() + (size_t)(y0 + y) * pix->w + x0; }
  uint32_t* Row(int y) { return pix->data.data() + (size_t)(y0 + y) * pix->w + x0; }
};

constexpr int kBackBufferHandle = -2;

// Sets n pixels to one value.
void FillPixels(uint32_t* d, size_t n, uint32_t value);
constexpr int kScreenW = 640, kScreenH = 480;

// The image behind a handle, or null (unknown, released, other kind).
Image* FindImage(GraphHandle h);
// The back buffer (640x480, always present).
Image& BackBuffer();
// The current draw target.
Image& Target();

// Decoders: false on a missing, truncated or foreign file.
bool DecodePng(const std::string& bytes, Pixels& out, bool& has_alpha);
bool DecodeJpeg(const std::string& bytes, Pixels& out);
bool ReadWholeFile(const char* path, std::string& out, size_t limit = 256u << 20);
// A path the game gave, as opened: relative ones from the data root (entry.h).
std::string DataPath(const char* path);

// Resets of each part (MediaInit/MediaEnd and the headless reset).
void ResetImages();
void ResetDrawState();
void ResetDataFiles();
void ResetConsole();
void ResetFonts();
void ResetSounds();
void SeedRandom(uint32_t seed);

// How many of each kind the layer holds now (the headless host's counts).
size_t LiveImages();
size_t LiveSounds();
size_t LiveFonts();
size_t OpenDataFiles();

// Start and end shared by both hosts.
void CoreInit();
void CoreEnd();

// The console over the back buffer, drawn by the hosts at present.
bool ConsoleInUse();
void DrawConsole();
const std::vector<std::string>& ConsoleHistory();
const std::vector<std::string>& ConsoleLines();

// The console's own text: a monospaced face of 16 px, edged.
int DrawConsoleText(int x, int y, const char* sjis, uint32_t color, uint32_t edge_color);
// Shift-JIS (CP932) to UTF-8, for the window system and fontconfig.
std::string Cp932ToUtf8(const char* sjis);

// Blend mode, parameter, brightness and target, saved and put back around the
// layer's own drawing.
struct DrawState {
  int blend_mode, blend_param, r, g, b;
  GraphHandle target;
};
DrawState SaveDrawState();
void RestoreDrawState(const DrawState& s);
GraphHandle TargetHandle();
// The opacity the current blend mode gives (255 without blending).
int BlendOpacity();

// The mixer: 44100 Hz stereo S16. Mixes `frames` frames into out (or, with
// out null, only advances the playing positions).
void MixAudio(int16_t* out, int frames);

// The generator back to its never-seeded state, and its raw 32-bit words.
void UnseedRandom();
uint32_t RandomWord();

// The second-copy lock. TakeInstanceLock gives the descriptor that holds it,
// kInstanceLockHeld when another process holds it, or -1 when no lock could be
// made (the program then runs unguarded).
constexpr int kInstanceLockHeld = -2;
std::string InstanceLockPath(const char* title_sjis);
int TakeInstanceLock(const char* title_sjis);
void ReleaseInstanceLock(int fd);

}  // namespace media
