// The audio update at the end of every frame: the frame's sound requests in
// increasing order, then the music switch.
#include "shell/audio.h"

#include <cstdio>

#include "media/media.h"
#include "shell/resources.h"

static void PlayRequest(int n) {
  SoundHandle sound = sound_handles[n];
  if (IsSoundPlaying(sound) != 0) StopSound(sound);
  if (n == 14) {
    // The jingle holds the whole game until it ends; the music then starts
    // again from its beginning.
    if (music_handle != 0) StopSound(music_handle);
    PlaySound(sound, 0, 1);
    PlaySound(music_handle, 3, 1);
    return;
  }
  PlaySound(sound, 1, 1);
  if (n == 12 && music_handle != 0) {
    // A boss defeated: the music is released and stays silent until the
    // track changes.
    StopSound(music_handle);
    DeleteSound(music_handle, 0);
  }
}

void UpdateAudio() {
  for (int n = 0; n < 100; n++) {
    if (sound_request[n] == 1) PlayRequest(n);
  }
  if (music_current == music_request) {
    SetSoundVolume(40, music_handle);
    return;
  }
  music_current = music_request;
  if (music_handle != 0) {
    StopSound(music_handle);
    DeleteSound(music_handle, 0);
  }
  LoadMusicTrack();
  SetSoundLoopMillis(music_loop_ms, music_handle);
  PlaySound(music_handle, 3, 1);
  SetSoundVolume(40, music_handle);
}

void LoadMusicTrack() {
  char path[64];
  snprintf(path, sizeof path, "data/music/%d.mp3", music_request);
  music_handle = LoadSound(path, 3, -1);
  switch (music_request) {
    case 4: music_loop_ms = 2010; break;
    case 6: music_loop_ms = 9910; break;
    case 0: case 1: case 2: case 3: case 5: case 7: case 8: case 9: case 10: case 11:
    case 12: case 13: case 14:
      music_loop_ms = 58;
      break;
    default: break;  // unknown track: the previous loop point stays
  }
}
