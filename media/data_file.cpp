// The byte-by-byte data-file reader (at most 512 files open at once), and
// the folder the game's relative paths are read from.
#include <cstdio>
#include <map>

#include "media/core.h"
#include "media/entry.h"

namespace media {

namespace {
constexpr size_t kMaxDataFiles = 512;
std::map<int, FILE*> g_files;
int g_next_file = 1;  // handles of this family are never reused either
std::string g_data_root;
}  // namespace

void SetDataRoot(const std::string& dir) {
  MEDIA_LOCK;
  g_data_root = dir;
}

const std::string& DataRoot() { return g_data_root; }

std::string DataPath(const char* path) {
  MEDIA_LOCK;
  if (!path) return "";
  if (g_data_root.empty() || path[0] == '/') return path;
  return g_data_root + "/" + path;
}

void ResetDataFiles() {
  for (auto& f : g_files) fclose(f.second);
  g_files.clear();
}

size_t OpenDataFiles() {
  MEDIA_LOCK;
  return g_files.size();
}

}  // namespace media

using namespace media;

int OpenDataFile(const char* path) {
  MEDIA_LOCK;
  if (!path) return 0;
  if (g_files.size() >= kMaxDataFiles) {
    Log("同時に開けるファイルの数が限界を超えました\n");
    return 0;
  }
  if (g_next_file == INT32_MAX) return 0;
  FILE* f = fopen(DataPath(path).c_str(), "rb");
  if (!f) return 0;
  int h = g_next_file++;
  g_files[h] = f;
  return h;
}

int ReadDataFileChar(int handle) {
  MEDIA_LOCK;
  auto it = g_files.find(handle);
  if (it == g_files.end()) return -1;
  int c = getc(it->second);
  return c == EOF ? -1 : c;
}

int CloseDataFile(int handle) {
  MEDIA_LOCK;
  auto it = g_files.find(handle);
  if (it == g_files.end()) return -1;
  fclose(it->second);
  g_files.erase(it);
  return 0;
}
