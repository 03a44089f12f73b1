// One copy per title and desktop: a lock on a file in a folder of this
// user's own. The kernel drops the lock when the process ends, however it
// ends, so a crash never leaves a stale "running" mark behind.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "media/core.h"

namespace media {

namespace {
std::string Sanitise(std::string s) {
  for (char& c : s)
    if (c == '/' || (unsigned char)c < 0x20) c = '_';
  return s;
}
}  // namespace

std::string InstanceLockPath(const char* title_sjis) {
  std::string dir;
  struct stat st;
  const char* run = getenv("XDG_RUNTIME_DIR");
  if (run && *run && stat(run, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) {
    dir = run;
  } else {
    dir = "/tmp/media-locks-" + std::to_string((unsigned)getuid());
    mkdir(dir.c_str(), 0700);
    // Someone else's folder, or a link planted in its place: no lock at all.
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
      return std::string();
  }
  std::string name = Sanitise(Cp932ToUtf8(title_sjis ? title_sjis : ""));
  if (name.empty() || name == "." || name == "..") name = "untitled";
  const char* display = getenv("WAYLAND_DISPLAY");
  if (!display || !*display) display = getenv("DISPLAY");
  return dir + "/" + name + "@" + Sanitise(display ? display : "") + ".lock";
}

int TakeInstanceLock(const char* title_sjis) {
  std::string path = InstanceLockPath(title_sjis);
  if (path.empty()) return -1;  // nowhere safe for it: do not refuse to run
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    close(fd);
    return err == EWOULDBLOCK ? kInstanceLockHeld : -1;
  }
  return fd;
}

void ReleaseInstanceLock(int fd) {
  if (fd >= 0) close(fd);
}

}  // namespace media
