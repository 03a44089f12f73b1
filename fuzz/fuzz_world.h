// The game on the headless host for the fuzz targets.
//
// One boot per process. The working folder's data/ mirrors the real data
// tree through links, except for the one file the target writes from each
// input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "fuzz/fuzz_common.h"

namespace fuzz {

// Links the data tree into the working folder, leaving `own_file` (a path
// relative to the working folder such as "data/map/2/map.dat", or "" for
// none) to the target, and runs the program to its
// title. Music is left out: it is slow to open and no target fuzzes it here.
// Aborts when the boot fails.
void BootOnce(const std::string& own_file);

// Puts back everything the previous input changed: the game state as the
// title resets it, fades, scenes, buttons and keys, the pacing clock, the
// random numbers and the sound log.
void ResetWorld();

// An open spot of map 2, clear of its events, where the heroine starts.
constexpr double kStartX = 26 * 8, kStartY = 24 * 8;

// A new game's heroine on map `map_id` at pixel (x, y): the map, its events
// and enemies loaded, the camera set, field play.
void StartOnMap(int map_id, double x, double y);

// `frames` frames of the real loop with a fixed pattern of keys: a step in
// each direction in turn, with the OK button pressed on every fourth frame
// (talks, chests, messages).
void PlayFrames(int frames);

// One frame of the real loop with exactly these keys held. The frames of the
// targets stop short of the stretch to the window and the present
// (StepFrame): those read nothing any input changes and cost as much as the
// rest of a frame.
void FrameWithKeys(std::initializer_list<int> keys);

// The map the map-file targets use: $HOSHI_FUZZ_MAP if set, else `fallback`.
int FuzzMapId(int fallback);

}  // namespace fuzz
