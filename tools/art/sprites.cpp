/*
 * Loads named character grids from text files into one process-wide library, reads figure
 * descriptions, and composites grids into 16x16 walking-figure cells. LoadGrids fills a map,
 * normally GridLibrary(); FindGrid and Layer look names up only in GridLibrary(). ParseFigure
 * turns key=value words into a Figure whose palette is completed with role defaults. FigureCell
 * stacks grids chosen from the figure's head, body, extras, direction and step, and FigureSheet
 * lays twelve cells side by side. Grids must be loaded into GridLibrary() before cells are built,
 * because a missing grid name is skipped without any message.
 */
#include "tools/art/sprites.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace art {

// Function-local static, built on the first call and shared by every caller for the rest of the
// program.
std::map<std::string, Grid>& GridLibrary() {
  static std::map<std::string, Grid> lib;
  return lib;
}

const Grid* FindGrid(const std::string& name) {
  auto it = GridLibrary().find(name);
  // The returned pointer survives later insertions because std::map never moves its elements, but
  // reloading the same name overwrites the Grid it points to.
  return it == GridLibrary().end() ? nullptr : &it->second;
}

// A "grid NAME" line opens a block. Each following line that is neither empty nor starting with
// '#' becomes a row, and an empty or '#' line closes the block. Lines outside a block are ignored,
// and a repeated name replaces the earlier grid. A block with ragged rows is still stored, but the
// function then returns false.
bool LoadGrids(const std::string& path, std::map<std::string, Grid>& lib) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "art: cannot read %s\n", path.c_str());
    return false;
  }
  std::string line, name;
  Grid cur;
  int lineno = 0;
  bool ok = true;
  // Width is the longest row. For example, rows "ab" and "abc" give h=2 and w=3, print one message
  // and clear ok. A header followed directly by a blank line stores an empty 0x0 grid.
  auto flush = [&]() {
    if (name.empty()) return;
    cur.h = (int)cur.rows.size();
    for (auto& r : cur.rows) cur.w = std::max(cur.w, (int)r.size());
    for (auto& r : cur.rows)
      if ((int)r.size() != cur.w) {
        std::fprintf(stderr, "%s: grid %s has rows of different lengths\n", path.c_str(), name.c_str());
        ok = false;
        break;
      }
    lib[name] = cur;
    name.clear();
    cur = Grid();
  };
  while (std::getline(in, line)) {
    ++lineno;
    // Dropping a trailing CR keeps row widths equal for files saved with CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // rfind with position 0 is a prefix test. The name is everything after "grid ", including any
    // trailing spaces.
    if (line.rfind("grid ", 0) == 0) {
      flush();
      name = line.substr(5);
      continue;
    }
    if (line.empty() || line[0] == '#') {
      flush();
      continue;
    }
    if (!name.empty()) cur.rows.push_back(line);
  }
  // Stores the last block when the file ends without a closing blank line.
  flush();
  return ok;
}

// '.' and space are transparent, as is any letter absent from the palette. With flip, column i
// lands at x+w-1-i, mirroring within the grid's own width. Blend is used so palette alpha
// composites over layers already drawn.
void Paint(Canvas& c, const Grid& g, const Palette& pal, int x, int y, bool flip) {
  for (int j = 0; j < g.h; ++j)
    for (int i = 0; i < g.w; ++i) {
      char ch = g.At(i, j);
      if (ch == '.' || ch == ' ') continue;
      auto it = pal.find(ch);
      if (it == pal.end()) continue;
      c.Blend(x + (flip ? g.w - 1 - i : i), y + j, it->second);
    }
}

// Only fills a missing role, so colours given in the figure's words always win.
static void Default(Palette& p, char key, Rgba value) {
  if (!p.count(key)) p[key] = value;
}

// Words without '=' and unknown multi-letter keys are ignored, and kid is set only by exactly "1".
// Defaults run in order because later roles derive from earlier ones; for example, 's' is a shade
// of 'S', whether 'S' was given or defaulted.
Figure ParseFigure(const std::vector<std::string>& words) {
  Figure f;
  for (const std::string& w : words) {
    size_t eq = w.find('=');
    if (eq == std::string::npos) continue;
    std::string k = w.substr(0, eq), v = w.substr(eq + 1);
    if (k == "head") f.head = v;
    else if (k == "body") f.body = v;
    else if (k == "kid") f.kid = v == "1";
    else if (k == "extras") {
      // Splits on commas. "a,,b" yields an empty extra, which matches no grid name.
      std::stringstream ss(v);
      std::string e;
      while (std::getline(ss, e, ',')) f.extras.push_back(e);
    } else if (k.size() == 1) f.pal[k[0]] = Hex(v.c_str());
  }
  Palette& p = f.pal;
  // For cat and dog heads, skin ('S'), hair-related 'T' and 'W' follow the fur colour 'F'.
  bool animal = f.head == "cat" || f.head == "dog";
  Default(p, 'o', Rgb(42, 30, 36));
  Default(p, 'E', Rgb(28, 20, 24));
  Default(p, 'N', Rgb(236, 150, 160));
  Default(p, 'F', Rgb(200, 160, 110));
  Default(p, 'S', animal ? p['F'] : Rgb(250, 214, 182));
  Default(p, 'H', Rgb(110, 70, 40));
  Default(p, 'W', animal ? Shade(p['F'], 1.55) : Rgb(240, 236, 226));
  Default(p, 'f', Shade(p['F'], 0.82));
  // Only dogs get a darker 'G' (fur scaled by 0.7); every other head uses 'F' unchanged.
  Default(p, 'G', animal && f.head == "dog" ? Shade(p['F'], 0.7) : p['F']);
  Default(p, 's', Shade(p['S'], 0.86));
  Default(p, 'h', Shade(p['H'], 0.8));
  Default(p, 'I', Shade(p['H'], 1.25));
  Default(p, 'C', Rgb(90, 120, 180));
  Default(p, 'c', Shade(p['C'], 0.78));
  Default(p, 'D', p['c']);
  Default(p, 'd', Shade(p['D'], 0.8));
  Default(p, 'L', p['S']);
  Default(p, 'B', Rgb(92, 60, 40));
  Default(p, 'K', Rgb(200, 40, 48));
  Default(p, 'k', Shade(p['K'], 0.75));
  Default(p, 'A', Rgb(240, 236, 226));
  Default(p, 'X', Rgb(244, 244, 240));
  Default(p, 'M', Rgb(170, 178, 190));
  Default(p, 'm', Shade(p['M'], 0.72));
  Default(p, 'T', animal ? p['F'] : p['H']);
  Default(p, 'R', Rgb(230, 70, 110));
  return f;
}

// Only lines whose first word is "figure" count. The second word is the name and the rest go to
// ParseFigure. A repeated name overwrites the earlier figure, and an open failure is the only
// false result.
bool LoadFigures(const std::string& path, std::map<std::string, Figure>& out) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "art: cannot read %s\n", path.c_str());
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    std::stringstream ss(line);
    std::string word, name;
    ss >> word;
    if (word != "figure") continue;
    ss >> name;
    std::vector<std::string> words;
    while (ss >> word) words.push_back(word);
    out[name] = ParseFigure(words);
  }
  return true;
}

static bool Has(const Figure& f, const char* e) {
  for (auto& x : f.extras)
    if (x == e) return true;
  return false;
}

// Always paints at x=0. An unknown grid name draws nothing, so a figure missing a layer still
// renders.
static void Layer(Canvas& c, const Figure& f, const std::string& name, bool flip, int dy = 0) {
  const Grid* g = FindGrid(name);
  if (g) Paint(c, *g, f.pal, 0, dy, flip);
}

// dir is 0 up, 1 down, 2 left, 3 right; right reuses the left grids mirrored. Layers go back to
// front: capes and tails behind, then legs, body, apron and hood, then an up-facing tail or cape
// over the back, then the head and head extras.
Canvas FigureCell(const Figure& f, int dir, int step) {
  Canvas c(16, 16);
  const char* view = dir == 0 ? "up" : dir == 1 ? "down" : "left";
  bool flip = dir == 3;
  bool front = dir <= 1;
  // For example, a robe facing left on step 1 uses "robefeet.side.1". Legs get no bob, so only the
  // upper body moves.
  std::string legs = (f.body == "robe" ? "robefeet." : "legs.") + std::string(front ? "front." : "side.") + std::to_string(step);
  // Walking bob: the upper body rises one pixel on a side step.
  int bob = (!front && step == 1) ? -1 : 0;
  // Bodies come in two views; an up-facing figure reuses the "down" body under its "up" head.
  std::string body = "body." + f.body + "." + (front ? "down" : "left");
  std::string head = "head." + f.head + "." + view;

  if (dir == 1 && Has(f, "cape")) Layer(c, f, "cape.down", flip, bob);
  if (dir >= 2 && Has(f, "tail")) Layer(c, f, "tail.left", flip, bob);
  if (dir >= 2 && Has(f, "cape")) Layer(c, f, "cape.left", flip, bob);
  Layer(c, f, legs, flip);
  Layer(c, f, body, flip, bob);
  if (Has(f, "apron") && dir != 0) Layer(c, f, std::string("apron.") + (dir == 1 ? "down" : "left"), flip, bob);
  if (Has(f, "hood") && dir != 0) Layer(c, f, std::string("hood.") + (dir == 1 ? "down" : "left"), flip, bob);
  if (dir == 0 && Has(f, "tail")) Layer(c, f, "tail.up", flip, bob);
  if (dir == 0 && Has(f, "cape")) Layer(c, f, "cape.up", flip, bob);
  Layer(c, f, head, flip, bob);
  if (Has(f, "ears")) Layer(c, f, std::string("ears.cat.") + view, flip, bob);
  if (Has(f, "beard") && dir != 0) Layer(c, f, std::string("beard.") + (dir == 1 ? "down" : "left"), flip, bob);
  if (Has(f, "helmet")) Layer(c, f, std::string("helmet.") + view, flip, bob);
  if (Has(f, "ribbon")) Layer(c, f, std::string("ribbon.") + view, flip, bob);
  if (f.kid) {
    // Children: drop two rows of the torso so the head sits lower.
    Canvas k(16, 16);
    for (int y = 0; y < 16; ++y) {
      // Trace: y=5 reads source row 3 and y=13 reads row 13. Rows 0 and 1 map to negative rows and
      // stay empty, and source rows 10..11 are dropped.
      int sy = y < 12 ? y - 2 : y;
      if (y >= 10 && y < 12) sy = y - 2;
      if (sy < 0) continue;
      for (int x = 0; x < 16; ++x) k.Set(x, y, c.Get(x, sy));
    }
    // Rows 10..11 repeat rows 8..9 of the head; keep the torso rows 12.. as they are.
    c = k;
  }
  return c;
}

Canvas FigureSheet(const Figure& f) {
  Canvas sheet(192, 16);
  for (int d = 0; d < 4; ++d)
    for (int s = 0; s < 3; ++s) sheet.Draw(FigureCell(f, d, s), (d * 3 + s) * 16, 0);
  return sheet;
}

}  // namespace art
