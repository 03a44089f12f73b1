// Stub: empty bodies until the real procedures land.
#include "story/story_script.h"

void RunStoryScript(int slot, int map_id) {}
void ApplyEventFixups(int map_id) {}
void StartBossFight(int action) {}
int Line(const char* text) { return {}; }
void Page() {}
int LineCount() { return {}; }
int32_t& Owned(ThingClass cls, int index) { static int32_t dummy = 0; return dummy; }
const char* ThingName(ThingClass cls, int index) { return nullptr; }
int Gain(ThingClass cls, int index) { return {}; }
int GainWithLine(ThingClass cls, int index, const char* line) { return {}; }
void Chest(ThingClass cls, int index) {}
void Charm(int item) {}
int HandOver(ThingClass cls, int index) { return {}; }
void SoundAtLine(int line, int id) {}
void Spring() {}
bool UseHeldItem(int slot, int needed, const char* opened, int flag, int sound_id, const char* refusal, const char* hint) { return false; }
void BuyGood(int slot, ThingClass cls, int index) {}
void EventOff(int slot) {}
void EventOn(int slot) {}
void SetWarpTarget(int slot, int map_id) {}
void WalkTo(int slot, double x, double y) {}
int32_t& Flag(int index) { static int32_t dummy = 0; return dummy; }
void SetScene(int scene) {}
