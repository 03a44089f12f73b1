// The audio update at the end of every frame: sound requests and the music switch.
#pragma once

void UpdateAudio();
void LoadMusicTrack();
