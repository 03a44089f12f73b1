// Start-up outside the game: the command line, the data and save folders, the
// display settings file.
#include "launch/launch.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

#ifndef HOSHI_VERSION
// Printed by --version when the build sets no version.
#define HOSHI_VERSION "unknown"
#endif
#ifndef HOSHI_DATA_FROM_BIN
// The installed data folder relative to the program's folder; FindFolders looks for data/ inside
// it.
#define HOSHI_DATA_FROM_BIN "../share/hoshikuzu"
#endif

namespace launch {

namespace {

// True only when the path exists and is a directory. A missing path, a plain file or a failed stat
// give false, and stat follows links, so a link to a folder counts.
bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A whole number from kMinScale to kMaxScale, or 0.
int ParseScale(const std::string& text) {
  // At most two digits, so n cannot overflow. A sign, a point or a space gives 0 at once. "07"
  // reads as 7 before the range check.
  if (text.empty() || text.size() > 2) return 0;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= media::kMinScale && n <= media::kMaxScale ? n : 0;
}

// Strips spaces, tabs and carriage returns at both ends, so lines of a file saved with CRLF
// endings still match. An all-blank string gives "".
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  const std::string scale_error = "--scale wants a whole number from " +
                                  std::to_string(media::kMinScale) + " to " +
                                  std::to_string(media::kMaxScale);
  // Stops at the first error, so the message names the first bad argument and the rest go unread.
  // Later options override earlier ones: "--fullscreen --windowed" leaves fullscreen at 0.
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = 1;
    } else if (a == "--windowed") {
      o.fullscreen = 0;
    } else if (a == "--scale" || a.rfind("--scale=", 0) == 0) {
      std::string value;
      if (a == "--scale") {
        // "--scale" as the last argument has no value, which is an error.
        if (i + 1 == args.size()) {
          o.error = scale_error;
          break;
        }
        value = args[++i];
      } else {
        // 8 is the length of "--scale=". "--scale=3" gives "3", and "--scale=" gives an empty
        // value that ParseScale rejects.
        value = a.substr(8);
      }
      o.scale = ParseScale(value);
      if (o.scale == 0) o.error = scale_error + ", not '" + value + "'";
    } else {
      o.error = "unknown option '" + a + "'";
    }
  }
  return o;
}

std::string XdgSaveFolder(const char* xdg_data_home, const char* home) {
  // A relative $XDG_DATA_HOME is invalid and ignored.
  if (xdg_data_home && xdg_data_home[0] == '/') return std::string(xdg_data_home) + "/hoshikuzu";
  // HOME is used only when XDG_DATA_HOME is missing or relative, and it too must be absolute.
  if (home && home[0] == '/') return std::string(home) + "/.local/share/hoshikuzu";
  return "";
}

Folders FindFolders(const std::string& exe_path, const std::string& from_bin,
                    const std::string& cwd, const char* xdg_data_home, const char* home) {
  Folders f;
  if (!exe_path.empty()) {
    // For example, /usr/bin/hoshikuzu with "../share/hoshikuzu" becomes
    // /usr/bin/../share/hoshikuzu. Lexical normalisation then turns that into /usr/share/hoshikuzu
    // without touching the disk.
    fs::path installed = (fs::path(exe_path).parent_path() / from_bin).lexically_normal();
    std::string root = installed.string();
    // A trailing separator is dropped so that root + "/data" has a single slash; a root of "/"
    // alone is kept.
    if (root.size() > 1 && root.back() == '/') root.pop_back();
    // Every folder tried is recorded in order for the error and help messages.
    f.looked.push_back(root + "/data");
    // An installed data folder wins. The save then goes to the XDG folder, which may be "" when
    // neither variable is usable; Prepare refuses that case.
    if (IsFolder(root + "/data")) {
      f.installed = f.found = true;
      f.data_root = root;
      f.save_dir = XdgSaveFolder(xdg_data_home, home);
      return f;
    }
  }
  // Otherwise only the working directory's data/ is tried. data_root and save_dir stay empty,
  // meaning the working directory.
  f.looked.push_back(cwd + "/data");
  f.found = IsFolder(cwd + "/data");
  return f;
}

bool MakeFolders(const std::string& path, std::string& error) {
  // Creates the path one prefix at a time, at each '/' and at the end; for "/a/b" it handles "/a"
  // and then "/a/b". Starting at 1 skips the bare leading "/". Existing folders are passed over,
  // and EEXIST from mkdir is let through.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (IsFolder(part)) continue;
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = part + ": " + strerror(errno);
      return false;
    }
  }
  // When the last component already exists as something other than a folder, mkdir's EEXIST was
  // let through above; this check reports it.
  if (!IsFolder(path)) {
    error = path + ": not a folder";
    return false;
  }
  return true;
}

// A missing or unreadable file gives no lines, so `fallback` comes back unchanged. Lines without
// '=' are skipped, such as the comment line WriteSettings puts first. A key that appears twice
// takes its later value.
media::Display ReadSettings(const std::string& path, media::Display fallback) {
  std::ifstream in(path);
  media::Display d = fallback;
  std::string line;
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (key == "scale") {
      // ParseScale's 0 means invalid, so a bad scale keeps the value from before.
      if (int s = ParseScale(value)) d.scale = s;
    } else if (key == "fullscreen" && (value == "0" || value == "1")) {
      // Only exactly "0" or "1" is taken; "true" or "2" keep the previous value.
      d.fullscreen = value == "1";
    }
  }
  return d;
}

// Writes the whole file to path.tmp and renames it over `path`. A failed write therefore leaves
// the old file in place rather than a partial one, and the temporary file is removed.
bool WriteSettings(const std::string& path, const media::Display& d) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << "# hoshikuzu: the window the game opens with (written by the game)\n"
        << "scale=" << d.scale << "\n"
        << "fullscreen=" << (d.fullscreen ? 1 : 0) << "\n";
    // The flush pushes buffered text out so that a write error shows in the stream's state. The
    // stream closes at the end of the block, before the rename.
    out.flush();
    if (!out) {
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

namespace {

// Set by Prepare before RememberDisplay can run, whether it is called directly or as the display
// listener.
std::string g_settings_path;

// A failure is reported but does not stop the game, which keeps the display it already has.
void RememberDisplay(const media::Display& d) {
  if (!WriteSettings(g_settings_path, d))
    std::fprintf(stderr, "hoshikuzu: cannot write %s: %s\n", g_settings_path.c_str(), strerror(errno));
}

// The program's own path, read from the /proc/self/exe link. It is "" when the link cannot be
// read, and FindFolders then skips the installed folder. One byte is kept for the terminator,
// which readlink does not write.
std::string ExePath() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  buf[n] = '\0';
  return buf;
}

// Falls back to "." when the working directory cannot be named, for example a path longer than the
// buffer.
std::string Cwd() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? buf : ".";
}

// $HOME first, then the user's entry in the password database; null when neither gives a folder.
const char* Home() {
  if (const char* h = getenv("HOME")) return h;
  const passwd* pw = getpwuid(getuid());
  return pw ? pw->pw_dir : nullptr;
}

// save_dir is passed in because it depends on whether the game is installed. The data line shows
// data_root/data when installed, else the last folder looked in, which is the working directory's.
std::string Help(const Folders& f, const std::string& save_dir) {
  std::ostringstream s;
  s << "Usage: hoshikuzu [OPTION]...\n"
       "ホシクズノート, a top-down 2D action RPG.\n"
       "\n"
       "  --scale N      a window N times the 320x240 picture: 2 = 640x480 (the\n"
       "                 default), 3 = 960x720 ...; at most what fits the screen\n"
       "  --fullscreen   the whole screen: the picture as large as it fits at a\n"
       "                 whole-number scale, black bars around it\n"
       "  --windowed     in a window again\n"
       "  --help         show this help and exit\n"
       "  --version      show the version and exit\n"
       "\n"
       "Keys: arrows move, A runs, Z confirms, X opens the menu and backs out,\n"
       "Escape quits (leaving never saves). F10 steps through the window sizes\n"
       "that fit the screen, Alt+Enter switches fullscreen. The window chosen is\n"
       "remembered in "
    << kSettingsFile << " beside the save.\n\nFiles:\n";
  if (f.found) {
    s << "  data      " << (f.data_root.empty() ? f.looked.back() : f.data_root + "/data") << "\n";
  } else {
    s << "  data      not found (looked in";
    for (const std::string& l : f.looked) s << " " << l;
    s << ")\n";
  }
  if (save_dir.empty()) {
    s << "  save      nowhere: neither XDG_DATA_HOME nor HOME is set\n";
  } else {
    s << "  save      " << save_dir << "/savedata.sav\n"
      << "  settings  " << save_dir << "/" << kSettingsFile << "\n";
  }
  return s.str();
}

}  // namespace

bool Prepare(int argc, char** argv, int& exit_code) {
  // argv[0] is skipped. An argc of 0 gives an empty list instead of reading past argv.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  Options o = ParseOptions(args);
  // Errors are answered before --help and --version, with exit code 2, so "--help --bogus" fails.
  if (!o.error.empty()) {
    std::fprintf(stderr, "hoshikuzu: %s\nTry 'hoshikuzu --help' for more.\n", o.error.c_str());
    exit_code = 2;
    return false;
  }
  if (o.version) {
    std::printf("hoshikuzu (ホシクズノート) %s\n", HOSHI_VERSION);
    exit_code = 0;
    return false;
  }
  // The folders are found before --help is answered so the help can show the real paths.
  const std::string cwd = Cwd();
  Folders f = FindFolders(ExePath(), HOSHI_DATA_FROM_BIN, cwd, getenv("XDG_DATA_HOME"), Home());
  const std::string save_dir = f.installed ? f.save_dir : cwd;
  if (o.help) {
    std::fputs(Help(f, save_dir).c_str(), stdout);
    exit_code = 0;
    return false;
  }
  // From here on, a false return means failure with exit code 1.
  exit_code = 1;
  if (!f.found) {
    std::fprintf(stderr, "hoshikuzu: cannot find the game's data folder. Looked in:\n");
    for (const std::string& l : f.looked) std::fprintf(stderr, "  %s\n", l.c_str());
    std::fprintf(stderr,
                 "Start it from the folder that holds data/ (the source folder after a build),\n"
                 "or install it with cmake --install (see README.md).\n");
    return false;
  }
  // Only an installed game enters its save folder and sets the data root. Run from the source
  // folder, both stay the working directory and save_dir is cwd.
  if (f.installed) {
    std::string error;
    if (save_dir.empty()) {
      std::fprintf(stderr, "hoshikuzu: cannot tell where to keep the save: neither XDG_DATA_HOME nor HOME is set\n");
      return false;
    }
    // MakeFolders fills `error` itself; when only chdir fails, the message is built here from
    // errno.
    if (!MakeFolders(save_dir, error) || chdir(save_dir.c_str()) != 0) {
      if (error.empty()) error = save_dir + ": " + strerror(errno);
      std::fprintf(stderr, "hoshikuzu: cannot use the save folder %s\n", error.c_str());
      return false;
    }
    media::SetDataRoot(f.data_root);
  }
  g_settings_path = save_dir + "/" + kSettingsFile;
  // A missing file reads as the default Display.
  media::Display saved = ReadSettings(g_settings_path, media::Display{});
  media::Display d = saved;
  if (o.scale) d.scale = o.scale;
  if (o.fullscreen >= 0) d.fullscreen = o.fullscreen == 1;
  // Command-line values override the saved ones and are written back only when they change
  // something, so a plain start never rewrites the file.
  if (!(d == saved)) RememberDisplay(d);
  media::SetDisplay(d);
  // Display changes the media layer reports later are saved the same way.
  media::SetDisplayListener(RememberDisplay);
  exit_code = 0;
  return true;
}

}  // namespace launch
