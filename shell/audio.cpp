// Stub: empty bodies until the real procedures land.
#include "shell/audio.h"

void UpdateAudio() {}
void LoadMusicTrack() {}
