// What every fuzz target shares (see fuzz_common.h).
#include "fuzz/fuzz_common.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Fixed on the first call to StartDir. Later chdir calls do not change it.
std::string g_start_dir;
std::string g_work_dir;

void RemoveWorkDir() {
  if (g_work_dir.empty()) return;
  std::error_code ec;
  fs::remove_all(g_work_dir, ec);  // links are removed, never followed
  g_work_dir.clear();
}

}  // namespace

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz set-up failed: %s\n", what);
  std::abort();
}

const std::string& StartDir() {
  // WorkDir calls this before its first chdir, so the folder recorded is the one the program
  // started in.
  if (g_start_dir.empty()) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == nullptr) Fail("getcwd");
    g_start_dir = cwd;
  }
  return g_start_dir;
}

void KeepArtifactsHere(int* argc, char*** argv) {
  // If an artifact flag was already given, the arguments are left as they are.
  for (int i = 1; i < *argc; ++i) {
    if (std::strncmp((*argv)[i], "-artifact_prefix=", 17) == 0 ||
        std::strncmp((*argv)[i], "-exact_artifact_path=", 21) == 0)
      return;
  }
  // Both are static because argv points into them after return, so they must outlive the call. The
  // trailing nullptr keeps argv[argc] null.
  static std::string flag = "-artifact_prefix=" + StartDir() + "/";
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.push_back(flag.data());
  args.push_back(nullptr);
  *argv = args.data();
  *argc += 1;
}

const std::string& WorkDir() {
  if (g_work_dir.empty()) {
    StartDir();
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp.
    std::string pattern =
        std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/hoshikuzu-fuzz.XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp fills in the XXXXXX in place, so it needs this writable, null-terminated copy.
    if (mkdtemp(buf.data()) == nullptr) Fail("mkdtemp");
    g_work_dir = buf.data();
    // Registered once, since this branch runs only while the folder is unset.
    std::atexit(RemoveWorkDir);
  }
  return g_work_dir;
}

InWorkDir::InWorkDir() {
  // Any chdir failure aborts. A target running in the wrong folder would read or write the wrong
  // files.
  if (chdir(WorkDir().c_str()) != 0) Fail("chdir to the working folder");
}

InWorkDir::~InWorkDir() {
  if (chdir(StartDir().c_str()) != 0) Fail("chdir back");
}

void WriteInput(const std::string& relative, const uint8_t* data, size_t size) {
  fs::path p = fs::path(WorkDir()) / relative;
  // fopen creates no folders, so the parent folders of `relative` must already exist.
  FILE* f = std::fopen(p.c_str(), "wb");
  if (f == nullptr) Fail("cannot write the input file");
  // An empty input still creates an empty file.
  if (size > 0 && std::fwrite(data, 1, size, f) != size) Fail("short write of the input file");
  std::fclose(f);
}

}  // namespace fuzz
