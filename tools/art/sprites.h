// Pixel-art grids read from the text sources, and the walking figures built
// from them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/art/canvas.h"

namespace art {

struct Grid {
  int w = 0, h = 0;
  std::vector<std::string> rows;
  char At(int x, int y) const { return (y < h && x < (int)rows[y].size()) ? rows[y][x] : '.'; }
};

using Palette = std::map<char, Rgba>;

// Reads every "grid NAME" block of a source file into the library; returns
// false (with a message on stderr) on a missing file or a malformed block.
bool LoadGrids(const std::string& path, std::map<std::string, Grid>& lib);
const Grid* FindGrid(const std::string& name);
std::map<std::string, Grid>& GridLibrary();

// Paints a grid with a palette; letters missing from the palette are skipped.
void Paint(Canvas& c, const Grid& g, const Palette& pal, int x, int y, bool flip = false);

// A walking figure: species head, body cut and extras, all coloured by roles.
struct Figure {
  std::string head = "human";   // cat, dog, human, skull
  std::string body = "tunic";   // tunic, dress, robe
  std::vector<std::string> extras;  // cape, tail, beard, helmet, apron, ribbon, ears
  bool kid = false;              // two rows shorter
  Palette pal;
};

// Parses "key=value" words: head=, body=, extras=a,b, kid=1 and role colours
// such as F=#rrggbb.
Figure ParseFigure(const std::vector<std::string>& words);
// Reads "figure NAME words..." lines of a source file.
bool LoadFigures(const std::string& path, std::map<std::string, Figure>& out);

// Twelve 16x16 cells in one row: up, down, left, right; standing, step, step.
Canvas FigureSheet(const Figure& f);
Canvas FigureCell(const Figure& f, int dir, int step);

}  // namespace art
