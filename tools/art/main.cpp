// hoshi_art: draws every picture of data/img from the sources in assets/art,
// and the program's desktop icon into ICON_DIR when it is given.
//   hoshi_art ASSETS_DIR OUT_DIR SMALL_FONT LABEL_FONT [ICON_DIR]
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "tools/art/art.h"

namespace art {

static void MakeDirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
}

// Each file is written beside its place and renamed over it, so a build
// running at the same time never reads half a picture.
static bool WriteAtomically(const std::string& path, const std::function<bool(const std::string&)>& write) {
  MakeDirs(path.substr(0, path.rfind('/')));
  std::string tmp = path + ".tmp" + std::to_string(getpid());
  if (!write(tmp) || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

void Context::Save(const std::string& rel, const Canvas& c, bool alpha) {
  ok &= WriteAtomically(out + "/" + rel, [&](const std::string& p) { return WritePng(p, c, alpha); });
}

void Context::SaveIcon(const std::string& name, const Canvas& c) {
  ok &= WriteAtomically(icons + "/" + name, [&](const std::string& p) { return WritePng(p, c, true); });
}

void Context::SaveJpeg(const std::string& rel, const Canvas& c) {
  ok &= WriteAtomically(out + "/" + rel, [&](const std::string& p) { return WriteJpeg(p, c, 92); });
}

const Figure& NamedFigure(Context& ctx, const std::string& name) {
  auto it = ctx.figures.find(name);
  if (it == ctx.figures.end()) {
    std::fprintf(stderr, "art: no figure named %s\n", name.c_str());
    ctx.ok = false;
    static Figure none = ParseFigure({});
    return none;
  }
  return it->second;
}

}  // namespace art

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: hoshi_art ASSETS_DIR OUT_DIR SMALL_FONT LABEL_FONT [ICON_DIR]\n");
    return 2;
  }
  art::Context ctx;
  ctx.assets = argv[1];
  ctx.out = argv[2];
  if (argc > 5) ctx.icons = argv[5];
  if (!art::OpenFont(ctx.small, argv[3], 8, true) || !art::OpenFont(ctx.label, argv[4], 12, false) ||
      !art::OpenFont(ctx.big, argv[4], 34, false)) {
    std::fprintf(stderr, "art: cannot open the fonts\n");
    return 1;
  }
  for (const char* f : {"people.txt", "creatures.txt"})
    ctx.ok &= art::LoadGrids(ctx.assets + "/" + f, art::GridLibrary());
  ctx.ok &= art::LoadFigures(ctx.assets + "/figures.txt", ctx.figures);
  if (!ctx.ok) return 1;
  art::MakeTiles(ctx);
  art::MakeCharacters(ctx);
  art::MakeIcons(ctx);
  art::MakeEnemies(ctx);
  art::MakeInterface(ctx);
  if (!ctx.icons.empty()) art::MakeAppIcon(ctx);
  return ctx.ok ? 0 : 1;
}
