// Fades between scenes: one counter per fade, a veil drawn under mode-1 blending.
#pragma once

#include <cstdint>

#include "media/media.h"

extern int32_t title_fade;
extern int32_t field_fade_in;
extern int32_t warp_fade_out;
extern int32_t load_fade_out;
extern int32_t game_over_fade;
extern int32_t boss_fade_in;
extern int32_t boss_fade_out;
extern int32_t ending_field_fade;
extern int32_t fade_to_black;
extern int32_t fade_to_white;
extern int32_t roll_fade;

// Draws with transparency at (x, y), each truncated toward zero.
void DrawImageAtF64(GraphHandle handle, double x, double y);

void TitleFadeStep();
void FieldFadeInStep();
void WarpFadeOutStep();
void LoadFadeOutStep();
void GameOverFadeStep();
void BossFadeInStep();
void BossFadeOutStep();
void EndingFieldFadeStep();
void FadeToBlackStep();
void FadeToWhiteStep();
void RollFadeStep();
