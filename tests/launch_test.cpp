// The program's start outside the game: command line, data and save folders,
// the display settings file. (The program as a whole, installed and run, is
// tried by desktop_install_test.sh and desktop_window_test.sh.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "launch/launch.h"

namespace fs = std::filesystem;
using launch::Options;

namespace {

// A fresh folder under the test's temporary folder, removed at the end.
class TempTree {
 public:
  TempTree() {
    static int n = 0;
    // The pid and a per-process counter keep every tree distinct, both across parallel test
    // processes and within one test. remove_all clears anything left by an earlier run.
    root_ = ::testing::TempDir() + "launch_" + std::to_string(getpid()) + "_" + std::to_string(n++);
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~TempTree() { fs::remove_all(root_); }
  std::string Dir(const std::string& rel) {
    // Both helpers create any missing parent folders and return the absolute path.
    fs::create_directories(root_ + "/" + rel);
    return root_ + "/" + rel;
  }
  std::string File(const std::string& rel, const std::string& text) {
    fs::create_directories(fs::path(root_ + "/" + rel).parent_path());
    std::ofstream(root_ + "/" + rel) << text;
    return root_ + "/" + rel;
  }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

}  // namespace

TEST(Launch, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool help, version;
    // A scale of 0 and a fullscreen of -1 are what ParseOptions leaves when neither option is
    // given, as the rows without them show.
    int scale, fullscreen;
    bool error;
  } cases[] = {
      {{}, false, false, 0, -1, false},
      {{"--help"}, true, false, 0, -1, false},
      {{"-h"}, true, false, 0, -1, false},
      {{"--version"}, false, true, 0, -1, false},
      {{"--scale", "3"}, false, false, 3, -1, false},
      {{"--scale=4"}, false, false, 4, -1, false},
      {{"--scale", "16"}, false, false, 16, -1, false},
      {{"--fullscreen"}, false, false, 0, 1, false},
      {{"--windowed"}, false, false, 0, 0, false},
      {{"--fullscreen", "--windowed"}, false, false, 0, 0, false},  // the last one counts
      {{"--scale", "2", "--fullscreen"}, false, false, 2, 1, false},
      // Wrong ones.
      {{"--scale"}, false, false, 0, -1, true},
      {{"--scale", "1"}, false, false, 0, -1, true},
      {{"--scale", "17"}, false, false, 0, -1, true},
      {{"--scale", "3x"}, false, false, 0, -1, true},
      {{"--scale", "-3"}, false, false, 0, -1, true},
      {{"--scale="}, false, false, 0, -1, true},
      {{"--scale", "999999999999"}, false, false, 0, -1, true},
      {{"--full"}, false, false, 0, -1, true},
      {{"savedata.sav"}, false, false, 0, -1, true},
  };
  for (const Case& c : cases) {
    std::string line;
    // The arguments joined with spaces label each case in a failure message.
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    Options o = launch::ParseOptions(c.args);
    EXPECT_EQ(!o.error.empty(), c.error) << o.error;
    // For a rejected command line only the error is checked; the other fields are not compared.
    if (c.error) continue;
    EXPECT_EQ(o.help, c.help);
    EXPECT_EQ(o.version, c.version);
    EXPECT_EQ(o.scale, c.scale);
    EXPECT_EQ(o.fullscreen, c.fullscreen);
  }
}

TEST(Launch, SaveFolderFollowsXdg) {
  struct Case {
    // The rows expect XDG to be used only when it is set, non-empty and absolute, otherwise
    // HOME/.local/share. Without a usable absolute HOME the answer is empty.
    const char *xdg, *home, *want;
  } cases[] = {
      {"/data/p", "/home/p", "/data/p/hoshikuzu"},
      {nullptr, "/home/p", "/home/p/.local/share/hoshikuzu"},
      {"", "/home/p", "/home/p/.local/share/hoshikuzu"},
      {"relative/dir", "/home/p", "/home/p/.local/share/hoshikuzu"},  // invalid: ignored
      {"/data/p", nullptr, "/data/p/hoshikuzu"},
      {nullptr, nullptr, ""},
      {nullptr, "home/p", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(launch::XdgSaveFolder(c.xdg, c.home), c.want)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

// Installed: the data beside the program wins, even started from a folder
// that has a data/ of its own, and the save goes to the XDG folder. Not
// installed: data/ and the save in the working directory, as in development.
TEST(Launch, FoldersInstalledOrFromTheSourceFolder) {
  TempTree t;
  const std::string exe = t.root() + "/prefix/bin/hoshikuzu";
  t.File("prefix/bin/hoshikuzu", "");
  const std::string source = t.Dir("source");
  t.Dir("source/data");
  const std::string elsewhere = t.Dir("elsewhere");

  // Without prefix/share/hoshikuzu/data yet, the data/ in the working folder is used. Empty
  // data_root and save_dir stand for the working directory.
  launch::Folders dev = launch::FindFolders(exe, "../share/hoshikuzu", source, nullptr, "/home/p");
  EXPECT_FALSE(dev.installed);
  EXPECT_TRUE(dev.found);
  EXPECT_EQ(dev.data_root, "");
  EXPECT_EQ(dev.save_dir, "");

  launch::Folders lost = launch::FindFolders(exe, "../share/hoshikuzu", elsewhere, nullptr, "/home/p");
  EXPECT_FALSE(lost.found);
  // looked lists the candidates in the order tried: the installed share folder first, then the
  // working folder's data/.
  EXPECT_EQ(lost.looked, (std::vector<std::string>{t.root() + "/prefix/share/hoshikuzu/data",
                                                   elsewhere + "/data"}));

  // Once the share data exists it is chosen from either working folder, and the save goes under
  // the XDG folder.
  t.Dir("prefix/share/hoshikuzu/data");
  for (const std::string& cwd : {source, elsewhere}) {
    launch::Folders inst = launch::FindFolders(exe, "../share/hoshikuzu", cwd, "/xdg", "/home/p");
    EXPECT_TRUE(inst.installed);
    EXPECT_TRUE(inst.found);
    EXPECT_EQ(inst.data_root, t.root() + "/prefix/share/hoshikuzu");
    EXPECT_EQ(inst.save_dir, "/xdg/hoshikuzu");
  }
  // Another layout of the prefix (bin deeper than share).
  t.File("prefix/games/bin/hoshikuzu", "");
  // The share path is resolved from the executable's folder, prefix/games/bin, going up two levels
  // to prefix/share/hoshikuzu. With no XDG folder the save falls back to HOME.
  launch::Folders deep = launch::FindFolders(t.root() + "/prefix/games/bin/hoshikuzu",
                                             "../../share/hoshikuzu", elsewhere, nullptr, "/h");
  EXPECT_TRUE(deep.installed);
  EXPECT_EQ(deep.data_root, t.root() + "/prefix/share/hoshikuzu");
  EXPECT_EQ(deep.save_dir, "/h/.local/share/hoshikuzu");
}

TEST(Launch, SaveFolderMadeWithItsParents) {
  TempTree t;
  std::string error;
  const std::string save = t.root() + "/home/.local/share/hoshikuzu";
  ASSERT_TRUE(launch::MakeFolders(save, error)) << error;
  EXPECT_TRUE(fs::is_directory(save));
  // The folder must be created with owner-only permissions (0700).
  EXPECT_EQ(fs::status(save).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(launch::MakeFolders(save, error)) << "a second time: " << error;
  t.File("file", "x");
  // A path component that is a plain file makes creation fail, and the error message has to
  // mention it.
  EXPECT_FALSE(launch::MakeFolders(t.root() + "/file/below", error));
  EXPECT_NE(error.find("file"), std::string::npos) << error;
  EXPECT_FALSE(launch::MakeFolders(t.root() + "/file", error));
}

TEST(Launch, SettingsFile) {
  TempTree t;
  // The fallback stands for every key that is missing or invalid in the file.
  const media::Display fallback{2, false};
  struct Case {
    const char* text;
    media::Display want;
  } cases[] = {
      {"scale=3\nfullscreen=1\n", {3, true}},
      {"# comment\n  scale = 4 \r\nfullscreen=0\r\n", {4, false}},
      {"fullscreen=1", {2, true}},
      {"scale=1\nfullscreen=2\n", {2, false}},  // out of range: kept as they were
      {"scale=17\n", {2, false}},
      {"scale=three\nfullscreen=yes\n", {2, false}},
      {"nonsense\n\n=\nscale\nscale=5\n", {5, false}},
      {"", {2, false}},
  };
  // Every case rewrites the same settings.ini.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string path = t.File("settings.ini", c.text);
    EXPECT_EQ(launch::ReadSettings(path, fallback), c.want);
  }
  // A missing file gives back the fallback unchanged.
  EXPECT_EQ(launch::ReadSettings(t.root() + "/missing.ini", media::Display{6, true}),
            (media::Display{6, true}));

  const std::string path = t.root() + "/written.ini";
  for (media::Display d : {media::Display{3, true}, media::Display{2, false}}) {
    ASSERT_TRUE(launch::WriteSettings(path, d));
    // A fallback that differs from both written values exposes a read that failed silently.
    EXPECT_EQ(launch::ReadSettings(path, media::Display{9, true}), d);
  }
  // The write must leave no settings.ini.tmp behind.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  // Writing into a folder that does not exist reports failure.
  EXPECT_FALSE(launch::WriteSettings(t.root() + "/no/such/folder/settings.ini", {3, false}));
}
