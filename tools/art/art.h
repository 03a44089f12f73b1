// The picture generator: one function per family of pictures.
#pragma once

#include <string>

#include "tools/art/canvas.h"
#include "tools/art/sprites.h"

namespace art {

struct Context {
  std::string assets;   // assets/art
  std::string out;      // data/img
  std::string icons;    // the program's icons (none when empty)
  Font small;           // 8-pixel pixel font (kana and kanji)
  Font label;           // 12-pixel font
  Font big;             // large font for the title
  std::map<std::string, Figure> figures;
  bool ok = true;
  void Save(const std::string& rel, const Canvas& c, bool alpha = true);
  void SaveJpeg(const std::string& rel, const Canvas& c);
  void SaveIcon(const std::string& name, const Canvas& c);
};

void MakeInterface(Context& ctx);   // data/img/common
void MakeCharacters(Context& ctx);  // data/img/char/0.png and data/img/events
void MakeIcons(Context& ctx);       // equipment and item icons
void MakeEnemies(Context& ctx);     // data/img/enemy and data/img/enemy_shot
void MakeTiles(Context& ctx);       // data/img/map
void MakeAppIcon(Context& ctx);     // icon-32.png .. icon-256.png in ctx.icons

// The chicken of the villages (an event sheet drawn like the creatures).
Canvas ChickenSheet();

// Shared by several families: a figure by name from figures.txt.
const Figure& NamedFigure(Context& ctx, const std::string& name);

}  // namespace art
