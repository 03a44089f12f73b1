// The byte-by-byte data-file reader: at most 512 files open at once.
#include <cstdio>
#include <map>

#include "media/core.h"

namespace media {

namespace {
constexpr size_t kMaxDataFiles = 512;
std::map<int, FILE*> g_files;
int g_next_file = 1;  // handles of this family are never reused either
}  // namespace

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
  FILE* f = fopen(path, "rb");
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
