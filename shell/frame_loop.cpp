// Stub: empty bodies until the real procedures land.
#include "shell/frame_loop.h"

int32_t func_state;
GraphHandle draw_screen;
int32_t frame_in_second;
uint32_t second_start_ms;
uint32_t last_frame_ms;
const char* SceneName(int code) { return nullptr; }
int GameStartup() { return {}; }
int RunFrame() { return {}; }
int GameMain() { return {}; }
void RunScene() {}
void PaceFrame() {}
void BossWakeUp() {}
void MenuButtonCheck() {}
