// Stub: empty bodies until the real procedures land.
#include "media/media.h"

// Each stub body returns a value-initialised result, so every int, uint32_t and handle here comes
// back as 0.
int SetWindowTitle(const char* title) { return {}; }
int ChangeWindowMode(int windowed) { return {}; }
int SetLogEnabled(int flag) { return {}; }
int MediaInit() { return {}; }
// Returning 0 is the header's value for a window still open, so a loop that polls this keeps
// going.
int ProcessMessage() { return {}; }
int MediaEnd() { return {}; }
int PresentScreen() { return {}; }
// Every reading here is 0, so the difference between any two readings is 0 milliseconds.
uint32_t GetNowMillis(int ignored) { return {}; }
// 0 lies inside the promised range 0..n for any n of 0 or more.
int GetRandom(int n) { return {}; }
// This one returns 0 explicitly and ignores the format and its arguments.
int PrintScreenConsole(const char* format, ...) { return 0; }
uint32_t MakeColor(int r, int g, int b) { return {}; }
int SetMakeDrawableFlag(int flag) { return {}; }
GraphHandle CreateDrawable(int width, int height, int flag) { return {}; }
GraphHandle LoadImage(const char* path, int flag) { return {}; }
int LoadImageCells(const char* path, int count, int across, int down, int cell_w, int cell_h, GraphHandle* out, int flag) { return {}; }
int DeleteImage(GraphHandle handle) { return {}; }
int SetDrawTarget(GraphHandle target) { return {}; }
int ClearDrawTarget() { return {}; }
int CaptureDrawTarget(int x1, int y1, int x2, int y2, GraphHandle dest, int flag) { return {}; }
int DrawImage(int x, int y, GraphHandle handle, int transparent) { return {}; }
int DrawImageStretched(int x1, int y1, int x2, int y2, GraphHandle handle, int transparent) { return {}; }
int DrawRect(int x1, int y1, int x2, int y2, uint32_t color, int filled) { return {}; }
int SetBlendMode(int mode, int param) { return {}; }
int SetDrawBrightness(int r, int g, int b) { return {}; }
// 0 is the header's failure value for a data-file open, so a caller reads every open here as
// failed.
int OpenDataFile(const char* path) { return {}; }
int ReadDataFileChar(int handle) { return {}; }
int CloseDataFile(int handle) { return {}; }
int GetKeyStates(char* keys256) { return {}; }
uint32_t GetPadInput(int pad) { return {}; }
FontHandle CreateFontToHandle(const char* face, int size, int thickness, int type, int charset, int edge_size, int italic, int handle_slot, int id) { return {}; }
int DrawTextWithFont(int x, int y, const char* text, uint32_t color, FontHandle font, uint32_t edge_color, int flag) { return {}; }
SoundHandle LoadSound(const char* path, int buffers, int unused) { return {}; }
int DeleteSound(SoundHandle handle, int unused) { return {}; }
int PlaySound(SoundHandle handle, int mode, int from_start) { return {}; }
int StopSound(SoundHandle handle) { return {}; }
int IsSoundPlaying(SoundHandle handle) { return {}; }
int SetSoundVolume(int volume, SoundHandle handle) { return {}; }
int SetSoundLoopMillis(int ms, SoundHandle handle) { return {}; }
