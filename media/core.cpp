// The layer's lock, log, handle counter and the start and end shared by the hosts.
#include "media/core.h"

#include <cstdarg>
#include <cstdio>

namespace media {

std::recursive_mutex& Lock() {
  static std::recursive_mutex m;
  return m;
}

namespace {
std::vector<std::string> g_log;
bool g_log_file = true;
const HostOps* g_host = nullptr;
int32_t g_next_handle = 1;
}  // namespace

void Log(const char* format, ...) {
  MEDIA_LOCK;
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  if (g_log.size() >= 1000) g_log.erase(g_log.begin());
  g_log.emplace_back(buf);
  if (g_log_file && g_host && g_host->writes_log_file) {
    if (FILE* f = fopen("Log.txt", "ab")) {
      fputs(buf, f);
      fclose(f);
    }
  }
}

const std::vector<std::string>& LogLines() { return g_log; }
void SetLogFileEnabled(bool on) { g_log_file = on; }

int32_t NewHandle() {
  MEDIA_LOCK;
  if (g_next_handle == INT32_MAX) return -1;  // would take ~2^31 creations
  return g_next_handle++;
}

void RegisterHost(const HostOps* ops) { g_host = ops; }
const HostOps* Host() { return g_host; }

void CoreInit() {
  MEDIA_LOCK;
  ResetImages();
  ResetDrawState();
  ResetDataFiles();
  ResetConsole();
  ResetFonts();
  ResetSounds();
  SeedRandom(g_host ? g_host->now_ms() : 0);
}

void CoreEnd() {
  MEDIA_LOCK;
  ResetSounds();
  ResetFonts();
  ResetDataFiles();
  ResetImages();
  ResetDrawState();
}

}  // namespace media

int SetLogEnabled(int flag) {
  media::SetLogFileEnabled(flag != 0);
  return 0;
}

// Frame pacing sleeps through the host: real time on the SDL host, the
// virtual clock (and the mixer with it) on the headless one.
int SleepMillis(int ms) {
  const media::HostOps* host = media::Host();
  if (ms > 0 && host != nullptr && host->sleep_ms != nullptr) host->sleep_ms(static_cast<uint32_t>(ms));
  return 0;
}
