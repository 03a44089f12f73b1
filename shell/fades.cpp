// Stub: empty bodies until the real procedures land.
#include "shell/fades.h"

int32_t title_fade;
int32_t field_fade_in;
int32_t warp_fade_out;
int32_t load_fade_out;
int32_t game_over_fade;
int32_t boss_fade_in;
int32_t boss_fade_out;
int32_t ending_field_fade;
int32_t fade_to_black;
int32_t fade_to_white;
int32_t roll_fade;
void DrawImageAtF64(GraphHandle handle, double x, double y) {}
void TitleFadeStep() {}
void FieldFadeInStep() {}
void WarpFadeOutStep() {}
void LoadFadeOutStep() {}
void GameOverFadeStep() {}
void BossFadeInStep() {}
void BossFadeOutStep() {}
void EndingFieldFadeStep() {}
void FadeToBlackStep() {}
void FadeToWhiteStep() {}
void RollFadeStep() {}
