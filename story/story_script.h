// The story script: cases chosen by map and event slot, the operations they
// are written with, the fix-ups applied after a map's events are loaded, and
// the boss-fight start run when a message closes.
//
// Each region keeps its cases in a file of its own (script_home.cpp,
// script_human.cpp, script_far.cpp, script_towers.cpp, script_past.cpp), with
// one entry point that returns true when it has a case for (map, slot).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

void RunStoryScript(int slot, int map_id);
void ApplyEventFixups(int map_id);
// After-message action 1..13: arena cells, music, sound 11, scene 230.
void StartBossFight(int action);

// ---- region entry points ----------------------------------------------------
bool RunHomeScript(int map_id, int slot);     // maps 0..16 and the caves 104..126
bool RunHumanScript(int map_id, int slot);    // 18..24, 201..311, 402 (the gate), 501..610
bool RunFarScript(int map_id, int slot);      // 30..35, 81, 411
bool RunTowerScript(int map_id, int slot);    // 701..844
bool RunPastScript(int map_id, int slot);     // 901..941

// ---- operations the cases are written with ---------------------------------
// Lines are written in order from line 0; last_line follows the last one.
// Texts are Shift-JIS literals (the game's sources are compiled to CP932).
int Line(const char* text);          // next line; returns its index
void Page();                         // a page mark ("stop")
int LineCount();                     // lines written so far in this message

enum ThingClass { THING_WEAPON, THING_CLOTHES, THING_ACCESSORY, THING_ITEM };

// Owned flag of a thing (a reference into GameState).
int32_t& Owned(ThingClass cls, int index);

// Shorthands of the region scripts: a table of lines in which "stop" stands
// for a page mark, and whether a thing is owned.
template <size_t N>
void Say(const char* const (&lines)[N]) {
  for (const char* line : lines) {
    if (std::strcmp(line, "stop") == 0)
      Page();
    else
      Line(line);
  }
}
inline bool Has(ThingClass cls, int index) { return Owned(cls, index) > 0; }
const char* ThingName(ThingClass cls, int index);

// Sets the owned flag, writes "【name】を手に入れた" and plays the jingle at
// that line. Returns the line's index.
int Gain(ThingClass cls, int index);
// The same with the line given in full (the letter, the true memo ...).
int GainWithLine(ThingClass cls, int index, const char* line);
// A chest: gives its content once; afterwards "rir「もう何も入ってないみたい」".
void Chest(ThingClass cls, int index);
// A charm of map 2: like a chest, with sound 10 at line 0 instead of the jingle.
void Charm(int item);
// "rirは【name】を渡した". Returns the line's index.
int HandOver(ThingClass cls, int index);
// Requests sound `id` when line `line` first shows (99 = the item jingle).
void SoundAtLine(int line, int id);
// Spring: full HP and "お水を飲んで体力回復！".
void Spring();
// A held-item obstacle. With `needed` held: `opened` line, event `slot` off,
// story flag `flag` (if >= 0) = 1, sound `sound_id` at line 0; returns true.
// Otherwise `refusal`, and when `needed` is owned but not held a page mark and
// `hint` (if not null); returns false.
bool UseHeldItem(int slot, int needed, const char* opened, int flag, int sound_id,
                 const char* refusal, const char* hint);
// A good of the shop: 10000 gold each.
void BuyGood(int slot, ThingClass cls, int index);

// Event changes.
void EventOff(int slot);
void EventOn(int slot);
void SetWarpTarget(int slot, int map_id);
void WalkTo(int slot, double x, double y);

int32_t& Flag(int index);            // story_flags[index]
void SetScene(int scene);            // func_state

// ---- further operations -------------------------------------------------------
// Starts a new message: the next Line() writes line 0 (RunStoryScript does this).
void BeginMessage();
// A warp's whole target: map and arrival cell.
void SetWarp(int slot, int map_id, int cell_x, int cell_y);
// Moves an event by (dx, dy) pixels.
void MoveEvent(int slot, double dx, double dy);
// One line chosen by GetRandom(9): 0 keeps `normal`, 1..9 take alternatives[r - 1].
int RandomLine(const char* normal, const char* const alternatives[9]);
void AddExp(int amount);
