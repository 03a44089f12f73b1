// What the program's entry point tells the media layer before MediaInit: the
// folder the data is read from and how the window shows the picture. Not for
// the game, which sees only media.h and draws the same 640x480 frame whatever
// is chosen here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace media {

// ---- the data folder -----------------------------------------------------------
// Relative paths the game opens (pictures, sounds, data files: "data/map/0/...")
// are read from this folder. Empty, the default, reads them from the working
// directory. Absolute paths are read as they stand.
void SetDataRoot(const std::string& dir);
const std::string& DataRoot();

// ---- the display -----------------------------------------------------------------
// scale: the window shows the 320x240 picture `scale` times over
// (2 = 640x480, the default; 3 = 960x720 ...). fullscreen: the picture at the
// largest whole-number scale the screen holds, black bars around it.
struct Display {
  int scale = 2;
  bool fullscreen = false;
  bool operator==(const Display& o) const { return scale == o.scale && fullscreen == o.fullscreen; }
};
constexpr int kPictureW = 320, kPictureH = 240;
constexpr int kMinScale = 2, kMaxScale = 16;

// The player's choice, set by the entry point before MediaInit and by the
// SDL host when the player changes it with a key (the listener is then told,
// to remember it).
void SetDisplay(const Display& d);
Display CurrentDisplay();
void SetDisplayListener(void (*listener)(const Display&));
void DisplayChangedByPlayer(const Display& d);

// The largest window scale whose window fits a usable area of w x h (never
// below kMinScale), and the scale after `scale` in the cycle kMinScale..largest.
int LargestWindowScale(int usable_w, int usable_h);
int NextWindowScale(int scale, int largest);

// Where the picture lies on a surface of w x h: the largest whole-number
// multiple of 320x240 that fits, centred; on a surface smaller than 320x240,
// the largest rectangle of the picture's shape.
struct PictureRect {
  int x, y, w, h;
};
PictureRect FitPicture(int surface_w, int surface_h);

// Shows a 640x480 ARGB frame on a 32-bit surface of w x h (pitch in bytes):
// nearest-neighbour into FitPicture's rectangle, black outside it.
void ShowFrame(const uint32_t* frame, uint32_t* surface, int w, int h, size_t pitch);

}  // namespace media
