// Start-up outside the game: the command line, where the data is read and the
// save kept, and the player's display settings. The game itself still reads
// "data/..." and writes "savedata.sav" as it always did: the entry point
// makes the save folder the working directory and points the media layer's
// data root at the data.
//
// Run from the source folder (the program is not beside an installed data
// folder), data/ and savedata.sav are in the working directory, as in
// development. Installed (<prefix>/bin/hoshikuzu with
// <prefix>/share/hoshikuzu/data), the save goes to the player's XDG data
// folder ($XDG_DATA_HOME/hoshikuzu, by default ~/.local/share/hoshikuzu).
#pragma once

#include <string>
#include <vector>

#include "media/entry.h"

namespace launch {

// ---- the command line -------------------------------------------------------------
struct Options {
  bool help = false;
  bool version = false;
  int scale = 0;        // 0: not given
  int fullscreen = -1;  // -1: not given; 0 windowed; 1 fullscreen
  std::string error;    // what is wrong with the command line, if anything
};
Options ParseOptions(const std::vector<std::string>& args);

// ---- the folders --------------------------------------------------------------------
struct Folders {
  bool installed = false;
  bool found = false;             // data/ exists where it was looked for
  std::string data_root;          // the folder holding data/ ("" = working directory)
  std::string save_dir;           // the folder of savedata.sav ("" = working directory)
  std::vector<std::string> looked;  // every data/ folder tried, in order
};
// From the program's own path, the working directory and the environment
// ($XDG_DATA_HOME, $HOME; null when unset). `from_bin` is the installed data
// folder relative to the program's folder ("../share/hoshikuzu").
Folders FindFolders(const std::string& exe_path, const std::string& from_bin,
                    const std::string& cwd, const char* xdg_data_home, const char* home);

// The player's data folder for the game: $XDG_DATA_HOME/hoshikuzu when that is
// an absolute path, else $HOME/.local/share/hoshikuzu; "" without either.
std::string XdgSaveFolder(const char* xdg_data_home, const char* home);

// Creates a folder and its missing parents (new ones private to the user).
bool MakeFolders(const std::string& path, std::string& error);

// ---- display settings -----------------------------------------------------------------
// settings.ini beside the save: "scale=N" and "fullscreen=0|1" lines. Lines
// that are not understood and values out of range leave `fallback`'s.
constexpr char kSettingsFile[] = "settings.ini";
media::Display ReadSettings(const std::string& path, media::Display fallback);
// Written whole beside itself and renamed over the old file.
bool WriteSettings(const std::string& path, const media::Display& d);

// ---- putting it together ----------------------------------------------------------------
// Everything before the game starts: answers --help and --version, finds the
// folders, enters the save folder, sets the data root and the display. Returns
// true when the game should start; otherwise `exit_code` is the program's.
bool Prepare(int argc, char** argv, int& exit_code);

}  // namespace launch
