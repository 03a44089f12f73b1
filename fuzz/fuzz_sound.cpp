// Sound opening: any bytes through LoadSound (a WAV, else an MP3), then played
// looped and once, mixed, skipped over by the clock and stopped.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "media/headless.h"
#include "media/media.h"

#ifndef FUZZ_SOUND_NAME
#define FUZZ_SOUND_NAME "sound.wav"
#endif

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::KeepArtifactsHere(argc, argv);
  fuzz::InWorkDir here;
  HeadlessReset();
  if (MediaInit() != 0) fuzz::Fail("MediaInit");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InWorkDir here;
  fuzz::WriteInput(FUZZ_SOUND_NAME, data, size);
  SoundHandle h = LoadSound(FUZZ_SOUND_NAME, 3, -1);
  if (h <= 0) return 0;
  static std::vector<int16_t> out(2 * 4096);
  SetSoundVolume(200, h);
  SetSoundLoopMillis(58, h);
  PlaySound(h, 3, 1);
  HeadlessMixInto(out.data(), 4096);
  HeadlessMixInto(out.data(), 1500);
  PlaySound(h, 1, 0);
  HeadlessAdvanceMillis(250);
  HeadlessMixInto(out.data(), 4096);
  IsSoundPlaying(h);
  StopSound(h);
  PlaySound(h, 1, 1);
  HeadlessMixInto(out.data(), 2048);
  DeleteSound(h, 0);
  HeadlessClearSoundLog();
  return 0;
}
