// The media layer: the only door between the game and the machine.
//
// Plain functions over integer handles. Handles of every kind (pictures,
// sounds, fonts) are positive and never 0; -1 is the failure value, and every
// operation given an unknown, released or wrong-kind handle does nothing and
// returns -1. A released handle never becomes valid again. Data-file handles
// are a separate family whose open returns 0 on failure.
//
// Text arguments are Shift-JIS (CP932), NUL-terminated.
// Every operation takes one process-wide recursive lock.
#pragma once

#include <cstdint>

typedef int32_t GraphHandle;
typedef int32_t SoundHandle;
typedef int32_t FontHandle;

// ---- lifecycle and window -------------------------------------------------
int SetWindowTitle(const char* title);   // 0
int ChangeWindowMode(int windowed);      // 0
int SetLogEnabled(int flag);             // 0
int MediaInit();                         // 0, or -1 (also when a copy already runs)
int ProcessMessage();                    // 0, or -1 once the window was closed
int MediaEnd();                          // 0
int PresentScreen();                     // 0

// ---- time and random numbers ----------------------------------------------
uint32_t GetNowMillis(int ignored);
int SleepMillis(int ms);               // 0; waits ms milliseconds (virtual on the headless host)
int GetRandom(int n);                    // 0..n inclusive

// ---- screen console ---------------------------------------------------------
int PrintScreenConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- colours, images, draw targets -----------------------------------------
uint32_t MakeColor(int r, int g, int b);
int SetMakeDrawableFlag(int flag);
GraphHandle CreateDrawable(int width, int height, int flag);
GraphHandle LoadImage(const char* path, int flag);
int LoadImageCells(const char* path, int count, int across, int down, int cell_w, int cell_h,
                   GraphHandle* out, int flag);
int DeleteImage(GraphHandle handle);     // releases a picture or cell (tile strips)
int SetDrawTarget(GraphHandle target);   // -2 = the 640x480 back buffer
int ClearDrawTarget();
int CaptureDrawTarget(int x1, int y1, int x2, int y2, GraphHandle dest, int flag);

// ---- drawing ------------------------------------------------------------------
int DrawImage(int x, int y, GraphHandle handle, int transparent);
int DrawImageStretched(int x1, int y1, int x2, int y2, GraphHandle handle, int transparent);
int DrawRect(int x1, int y1, int x2, int y2, uint32_t color, int filled);
int SetBlendMode(int mode, int param);
int SetDrawBrightness(int r, int g, int b);

// ---- data files and input ---------------------------------------------------
int OpenDataFile(const char* path);      // handle, or 0 on failure
int ReadDataFileChar(int handle);        // 0..255, or -1
int CloseDataFile(int handle);           // 0, or -1
int GetKeyStates(char* keys256);         // 1 = down, indexed by scan code
uint32_t GetPadInput(int pad);           // bit 0 down, 1 left, 2 right, 3 up, 4.. buttons

// Scan codes of the keys the game reads.
enum {
  KEY_ESCAPE = 1, KEY_A = 30, KEY_S = 31, KEY_Z = 44, KEY_X = 45,
  KEY_UP = 200, KEY_LEFT = 203, KEY_RIGHT = 205, KEY_DOWN = 208,
};

// ---- text ---------------------------------------------------------------------
FontHandle CreateFontToHandle(const char* face, int size, int thickness, int type, int charset,
                              int edge_size, int italic, int handle_slot, int id);
int DrawTextWithFont(int x, int y, const char* text, uint32_t color, FontHandle font,
                     uint32_t edge_color, int flag);

// ---- sound and music -----------------------------------------------------------
SoundHandle LoadSound(const char* path, int buffers, int unused);
int DeleteSound(SoundHandle handle, int unused);
int PlaySound(SoundHandle handle, int mode, int from_start);  // modes 0 wait, 1 once, 3 loop
int StopSound(SoundHandle handle);
int IsSoundPlaying(SoundHandle handle);  // 1, 0, or -1
int SetSoundVolume(int volume, SoundHandle handle);
int SetSoundLoopMillis(int ms, SoundHandle handle);
