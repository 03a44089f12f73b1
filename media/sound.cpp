// Sound handles and the mixer: every sound owns 1..10 playback buffers
// ("voices") used in turn; all playing voices are summed into 44100 Hz stereo
// S16. The hosts pull MixAudio (the SDL audio thread, or the headless clock).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "media/audio_decode.h"
#include "media/core.h"

namespace media {

namespace {
constexpr int kMaxBuffers = 10;

struct Voice {
  bool playing = false;
  bool looping = false;
  int64_t pos = 0;               // next frame to play
  Mp3Stream* stream = nullptr;   // this voice's own decoder (MP3 sounds)
};

struct Sound {
  std::string path;
  bool mp3 = false;
  std::vector<int16_t> pcm;  // WAV: the whole sound
  int64_t length = 0;        // frames
  int64_t loop_start = 0;
  int32_t gain = 65536;      // Q16 amplitude
  int next = 0;              // the voice the last play used
  std::vector<Voice> voices;
  ~Sound() {
    for (Voice& v : voices) Mp3Close(v.stream);
  }
};

std::map<SoundHandle, std::unique_ptr<Sound>> g_sounds;
// Guards voices against the host's audio thread. Taken after the layer's lock,
// never held while waiting.
std::mutex g_mix;

struct MixGuard {
  MixGuard() {
    if (Host() && Host()->audio_lock) Host()->audio_lock();
    g_mix.lock();
  }
  ~MixGuard() {
    g_mix.unlock();
    if (Host() && Host()->audio_unlock) Host()->audio_unlock();
  }
};

Sound* Find(SoundHandle h) {
  auto it = g_sounds.find(h);
  return it == g_sounds.end() ? nullptr : it->second.get();
}

bool AnyPlaying(const Sound& s) {
  for (const Voice& v : s.voices)
    if (v.playing) return true;
  return false;
}

// Moves a voice on by n frames without producing sound.
void Skip(const Sound& s, Voice& v, int64_t n) {
  v.pos += n;
  if (v.pos < s.length) return;
  if (!v.looping) {
    v.playing = false;
    v.pos = s.length;
    return;
  }
  int64_t start = s.loop_start < s.length ? s.loop_start : 0;
  v.pos = start + (v.pos - s.length) % (s.length - start);
}

// Adds n frames of a voice into acc.
void MixVoice(Sound& s, Voice& v, int32_t* acc, int n) {
  int16_t tmp[2048];
  int done = 0;
  while (done < n && v.playing) {
    int want = (int)std::min<int64_t>({(int64_t)(n - done), s.length - v.pos, 1024});
    int got = 0;
    const int16_t* src = nullptr;
    if (want > 0) {
      if (s.mp3) {
        got = Mp3Read(v.stream, v.pos, tmp, want);
        src = tmp;
      } else {
        got = want;
        src = s.pcm.data() + v.pos * 2;
      }
    }
    for (int i = 0; i < got * 2; ++i) acc[done * 2 + i] += (int32_t)(((int64_t)src[i] * s.gain) >> 16);
    done += got;
    if (got < want || v.pos + got >= s.length) {
      // The end (or a stream that ended early): loop or stop.
      int64_t start = s.loop_start < s.length ? s.loop_start : 0;
      if (v.looping && (got > 0 || v.pos != start)) {
        v.pos = start;
      } else {
        v.playing = false;
        v.pos = s.length;
      }
    } else {
      v.pos += got;
    }
  }
}

void StopVoices(Sound& s) {
  for (Voice& v : s.voices) v.playing = false;
}
}  // namespace

void ResetSounds() {
  MixGuard g;
  g_sounds.clear();
}

size_t LiveSounds() {
  MEDIA_LOCK;
  return g_sounds.size();
}

void MixAudio(int16_t* out, int frames) {
  MixGuard g;
  if (!out) {
    for (auto& e : g_sounds)
      for (Voice& v : e.second->voices)
        if (v.playing) Skip(*e.second, v, frames);
    return;
  }
  int32_t acc[2048];
  while (frames > 0) {
    int n = std::min(frames, 1024);
    std::fill(acc, acc + 2 * n, 0);
    for (auto& e : g_sounds)
      for (Voice& v : e.second->voices)
        if (v.playing) MixVoice(*e.second, v, acc, n);
    for (int i = 0; i < 2 * n; ++i) out[i] = (int16_t)std::clamp(acc[i], -32768, 32767);
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace media

using namespace media;

SoundHandle LoadSound(const char* path, int buffers, int unused) {
  MEDIA_LOCK;
  if (!path) return -1;
  auto s = std::make_unique<Sound>();
  s->path = path;  // as the game named it
  const std::string file = DataPath(path);
  // A RIFF file is read whole; anything else is tried as an MP3 stream.
  char head[12] = {};
  if (FILE* f = fopen(file.c_str(), "rb")) {
    size_t got = fread(head, 1, sizeof head, f);
    fclose(f);
    if (got < 4) return -1;
  } else {
    return -1;
  }
  if (memcmp(head, "RIFF", 4) == 0) {
    std::string bytes;
    if (!ReadWholeFile(file.c_str(), bytes, 64u << 20) || !DecodeWav(bytes, s->pcm)) return -1;
    s->length = (int64_t)s->pcm.size() / 2;
  } else {
    int64_t len = 0;
    Mp3Stream* first = Mp3Open(file.c_str(), len, true);
    if (!first) return -1;
    s->mp3 = true;
    s->length = len;
    s->voices.resize(1);
    s->voices[0].stream = first;
  }
  int n = std::clamp(buffers, 1, kMaxBuffers);
  s->voices.resize((size_t)n);
  for (Voice& v : s->voices) {
    if (s->mp3 && !v.stream) {
      int64_t ignored = 0;
      v.stream = Mp3Open(file.c_str(), ignored, false);
      if (!v.stream) return -1;
    }
  }
  s->next = n - 1;  // the first play takes voice 0
  SoundHandle h = NewHandle();
  if (h < 0) return -1;
  MixGuard g;
  g_sounds[h] = std::move(s);
  return h;
}

int DeleteSound(SoundHandle handle, int unused) {
  MEDIA_LOCK;
  std::unique_ptr<Sound> gone;
  {
    MixGuard g;
    auto it = g_sounds.find(handle);
    if (it == g_sounds.end()) return -1;
    gone = std::move(it->second);
    g_sounds.erase(it);
  }
  return 0;
}

int PlaySound(SoundHandle handle, int mode, int from_start) {
  MEDIA_LOCK;
  Sound* s = Find(handle);
  if (!s || (mode != 0 && mode != 1 && mode != 3)) return -1;
  {
    MixGuard g;
    int n = (int)s->voices.size();
    int prev = s->next;
    s->next = (s->next + 1) % n;
    Voice& v = s->voices[(size_t)s->next];
    if (v.playing && !from_start) return 0;
    int64_t pos = from_start ? 0 : s->voices[(size_t)prev].pos;
    if (pos >= s->length) pos = 0;
    v.pos = pos;
    v.looping = mode == 3;
    v.playing = true;
  }
  const HostOps* host = Host();
  if (host && host->sound_played) host->sound_played(s->path, handle, mode);
  if (mode == 0 && host) {
    // Waits until the sound ends or the window is closed.
    while (true) {
      Sound* cur = Find(handle);
      bool playing;
      {
        MixGuard g;
        playing = cur && AnyPlaying(*cur);
      }
      if (!playing || host->process_message() != 0) break;
      host->sleep_ms(1);
    }
  }
  return 0;
}

int StopSound(SoundHandle handle) {
  MEDIA_LOCK;
  Sound* s = Find(handle);
  if (!s) return -1;
  MixGuard g;
  StopVoices(*s);
  return 0;
}

int IsSoundPlaying(SoundHandle handle) {
  MEDIA_LOCK;
  Sound* s = Find(handle);
  if (!s) return -1;
  MixGuard g;
  return AnyPlaying(*s) ? 1 : 0;
}

int SetSoundVolume(int volume, SoundHandle handle) {
  MEDIA_LOCK;
  Sound* s = Find(handle);
  if (!s) return -1;
  int v = std::min(volume, 255);
  // 10*log10(v/255) dB is an amplitude factor of sqrt(v/255).
  int32_t gain = v <= 0 ? 0 : (int32_t)std::lround(65536.0 * std::sqrt(v / 255.0));
  MixGuard g;
  s->gain = gain;
  return 0;
}

int SetSoundLoopMillis(int ms, SoundHandle handle) {
  MEDIA_LOCK;
  Sound* s = Find(handle);
  if (!s || ms < 0) return -1;
  int64_t sample = (int64_t)kMixRate * ms / 1000;
  if (sample > s->length) return -1;
  MixGuard g;
  s->loop_start = sample;
  return 0;
}
