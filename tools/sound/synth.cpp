/*
 * Turns a text score into a Song of timed notes, renders those notes into a stereo Mix, and writes
 * the result as a WAV file. ParseSong first keeps the non-blank, non-'#' lines with their source
 * line numbers. It then feeds each statement to a Parser, which builds instruments, patterns and
 * sections whose notes are measured in beats. Assemble lays the intro and body sections end to end
 * and converts beats to seconds, applying swing. RenderNotes draws each note whose start falls in
 * a time window, through RenderDrum or RenderTone, adding to the dry l/r buffers and the echo
 * sends el/er. ApplyEcho reads the sends in one pass, so it must run after every RenderNotes call.
 */
#include "tools/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

namespace hsound {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Tolerance for beat comparisons, so that a sum of steps such as 0.5 + 0.5 + ... landing a hair
// short of a bar or window edge still counts as reaching it.
constexpr double kEps = 1e-6;

// Every parse error carries the 1-based line number in the source text, counting blank and comment
// lines too.
[[noreturn]] void Fail(int line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// strtod must consume the whole word, so "3x" and "" are rejected; for example "0.5" gives 0.5.
double ToNumber(const std::string& s, int line) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end != 0) Fail(line, "not a number: '" + s + "'");
  return v;
}

// ---- chords -------------------------------------------------------------------

struct Chord {
  // 0..11 with C = 0.
  int root = 0;               // pitch class
  int bass = 0;               // pitch class of the lowest note
  // Semitones above the root, in the order of the quality table. DegreeInterval reads index 1 as
  // the third, 2 as the fifth and 3 as the seventh.
  std::vector<int> iv{0, 4, 7};
};

int PitchClass(char letter) {
  // Index is letter - 'A', so only uppercase A..G are valid; ParseMml uppercases note letters
  // before calling. For example 'C' gives 0 and 'A' gives 9.
  static const int pcs[7] = {9, 11, 0, 2, 4, 5, 7};  // a..g
  return pcs[letter - 'A'];
}

// "C", "F#m7", "Bbmaj7/D", "Gsus4", ...
Chord ParseChord(const std::string& sym, int line) {
  // Keyed by the text after the root and its accidental and before any '/'; 14 is a ninth above
  // the root.
  static const std::map<std::string, std::vector<int>> qualities = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},    {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},     {"sus4", {0, 5, 7}},      {"sus2", {0, 2, 7}},
      {"7sus4", {0, 5, 7, 10}}, {"dim", {0, 3, 6}},       {"dim7", {0, 3, 6, 9}},
      {"m7b5", {0, 3, 6, 10}},  {"aug", {0, 4, 8}},       {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}}, {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}},
      {"maj9", {0, 4, 7, 11, 14}}, {"5", {0, 7}},          {"mmaj7", {0, 3, 7, 11}},
  };
  if (sym.empty() || sym[0] < 'A' || sym[0] > 'G') Fail(line, "bad chord '" + sym + "'");
  Chord c;
  size_t i = 1;
  c.root = PitchClass(sym[0]);
  // Only one accidental is read; (x + 11) % 12 steps down one semitone without going negative, so
  // "Cb" gives 11.
  if (i < sym.size() && sym[i] == '#') { c.root = (c.root + 1) % 12; ++i; }
  else if (i < sym.size() && sym[i] == 'b') { c.root = (c.root + 11) % 12; ++i; }
  std::string rest = sym.substr(i), slash;
  size_t sl = rest.find('/');
  // "Bbmaj7/D" splits into rest "maj7" and slash "D".
  if (sl != std::string::npos) { slash = rest.substr(sl + 1); rest = rest.substr(0, sl); }
  auto q = qualities.find(rest);
  if (q == qualities.end()) Fail(line, "unknown chord quality in '" + sym + "'");
  c.iv = q->second;
  c.bass = c.root;
  // Only the slash's first letter and one following accidental are read.
  if (!slash.empty()) {
    if (slash[0] < 'A' || slash[0] > 'G') Fail(line, "bad bass note in '" + sym + "'");
    c.bass = PitchClass(slash[0]);
    if (slash.size() > 1 && slash[1] == '#') c.bass = (c.bass + 1) % 12;
    if (slash.size() > 1 && slash[1] == 'b') c.bass = (c.bass + 11) % 12;
  }
  return c;
}

// Interval above the root for a chord degree written 1..9.
int DegreeInterval(const Chord& c, int degree) {
  // The third and fifth follow the chord's quality, so m7b5 gives 3 and 6, and sus4 gives 5 for
  // degree 3. The seventh is used only when it lies below the octave, so add9 (fourth interval 14)
  // gives 12. Degrees 2, 4, 6 and 8 are fixed, and 9 or any other value gives 14.
  const auto& iv = c.iv;
  switch (degree) {
    case 1: return 0;
    case 2: return 2;
    case 3: return iv.size() > 1 ? iv[1] : 4;
    case 4: return 5;
    case 5: return iv.size() > 2 ? iv[2] : 7;
    case 6: return 9;
    case 7: return (iv.size() > 3 && iv[3] < 12) ? iv[3] : 12;
    case 8: return 12;
    default: return 14;
  }
}

// Root (or bass) placed in the octave around octave `oct`: C..G# sit in the
// octave itself, A..B just below it, so bass lines stay within a ninth.
int PlaceLow(int pc, int oct) {
  // C of octave oct is MIDI (oct + 1) * 12, so octave 4 C is 60. For oct 3, pc 0 gives 48 and A
  // (pc 9) gives 57 - 12 = 45.
  int base = (oct + 1) * 12 + pc;
  if (pc >= 9) base -= 12;
  return base;
}

// ---- score model --------------------------------------------------------------

struct NoteB {  // a note in beats, relative to its section
  // beat and len are in beats, pitch is a MIDI number, vel is a gain multiplier.
  double beat, len, pitch, vel;
  int inst;
  // Kit letter that RenderDrum dispatches on; 0 for pitched notes.
  char drum;
  double gate = -1;  // fraction held before the release; -1 = the instrument's
};

struct Pattern {
  std::string name;
  int inst = 0;
  // The "step=N" key stores 4 / N, so step=8 gives 0.5 beats.
  double step = 0.5;     // beats
  int oct = 3;
  // Negative means ApplyPattern derives the centre from oct.
  int center = -1;       // MIDI pitch the chord voicing centres on
  double vel = 1;
  // Cycled through one per step, so a four-token pattern repeats every four steps.
  std::vector<std::string> tokens;
};

struct Section {
  std::string name;
  int bars = 1;
  double beats = 4;   // length; whole bars unless the section is free
  std::vector<NoteB> notes;
};

// State shared across statements. Instruments, patterns and sections are looked up while later
// lines are parsed, so each must be defined above its first use.
struct Parser {
  Song song;
  std::map<std::string, int> inst_index;
  std::map<std::string, Pattern> patterns;
  std::map<std::string, Section> sections;
  // Section names in play order, as given by the intro and body statements.
  std::vector<std::string> intro, body;

  int Inst(const std::string& name, int line) {
    auto it = inst_index.find(name);
    if (it == inst_index.end()) Fail(line, "unknown instrument '" + name + "'");
    return it->second;
  }

  // w[1] is the name and w[2] the wave; every later word is key=value applied over the Instrument
  // defaults. steps and oct are truncated to integers.
  void ParseInst(const std::vector<std::string>& w, int line) {
    if (w.size() < 3) Fail(line, "inst NAME WAVE key=value...");
    Instrument in;
    in.name = w[1];
    static const std::map<std::string, Wave> waves = {
        {"pulse", Wave::Pulse}, {"tri", Wave::Triangle}, {"saw", Wave::Saw},
        {"sine", Wave::Sine},   {"noise", Wave::Noise},  {"kit", Wave::Kit}};
    auto wv = waves.find(w[2]);
    if (wv == waves.end()) Fail(line, "unknown wave '" + w[2] + "'");
    in.wave = wv->second;
    // Pointers into the local `in`, so each assignment edits this instrument before it is copied
    // into song.insts.
    std::map<std::string, double*> keys = {
        {"duty", &in.duty},   {"vol", &in.vol},         {"pan", &in.pan},
        {"a", &in.a},         {"d", &in.d},             {"s", &in.s},
        {"r", &in.r},         {"gate", &in.gate},       {"vibrate", &in.vib_rate},
        {"vibdepth", &in.vib_depth}, {"vibdelay", &in.vib_delay}, {"detune", &in.detune},
        {"sweep", &in.sweep}, {"sweeptime", &in.sweep_time}, {"slide", &in.slide},
        {"lp", &in.lp},       {"hp", &in.hp},           {"lptrack", &in.lp_track},
        {"echo", &in.echo},   {"pwmrate", &in.pwm_rate}, {"pwmdepth", &in.pwm_depth}};
    for (size_t i = 3; i < w.size(); ++i) {
      size_t eq = w[i].find('=');
      if (eq == std::string::npos) Fail(line, "expected key=value, got '" + w[i] + "'");
      std::string k = w[i].substr(0, eq);
      double v = ToNumber(w[i].substr(eq + 1), line);
      if (k == "steps") in.steps = (int)v;
      else if (k == "oct") in.octave = (int)v;
      else {
        auto it = keys.find(k);
        if (it == keys.end()) Fail(line, "unknown instrument key '" + k + "'");
        *it->second = v;
      }
    }
    if (inst_index.count(in.name)) Fail(line, "instrument defined twice: " + in.name);
    // Notes refer to instruments by this position in song.insts.
    inst_index[in.name] = (int)song.insts.size();
    song.insts.push_back(in);
  }

  // pattern NAME INST key=value... : tokens
  void ParsePattern(const std::string& text, int line) {
    // Keys come before the colon and tokens after it.
    size_t colon = text.find(':');
    if (colon == std::string::npos) Fail(line, "pattern needs ': tokens'");
    auto w = Words(text.substr(0, colon));
    if (w.size() < 3) Fail(line, "pattern NAME INST ... : tokens");
    Pattern p;
    p.name = w[1];
    p.inst = Inst(w[2], line);
    for (size_t i = 3; i < w.size(); ++i) {
      size_t eq = w[i].find('=');
      if (eq == std::string::npos) Fail(line, "expected key=value, got '" + w[i] + "'");
      std::string k = w[i].substr(0, eq);
      double v = ToNumber(w[i].substr(eq + 1), line);
      if (k == "step") p.step = 4.0 / v;
      else if (k == "oct") p.oct = (int)v;
      else if (k == "center") p.center = (int)v;
      else if (k == "vel") p.vel = v;
      else Fail(line, "unknown pattern key '" + k + "'");
    }
    std::string body = text.substr(colon + 1);
    // On a kit every non-blank character is its own step, so "k.h." is four steps; other
    // instruments use whitespace-separated words. A "|" is dropped in both cases.
    if (song.insts[p.inst].wave == Wave::Kit) {
      for (char ch : body)
        if (ch != ' ' && ch != '\t' && ch != '|') p.tokens.push_back(std::string(1, ch));
    } else {
      for (auto& t : Words(body))
        if (t != "|") p.tokens.push_back(t);
    }
    if (p.tokens.empty()) Fail(line, "empty pattern");
    // A second pattern with the same name replaces the first without error, unlike instruments and
    // sections.
    patterns[p.name] = p;
  }

  // Expands [ ... ]N repetitions.
  static std::string ExpandRepeats(const std::string& s, int line) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == ']') Fail(line, "unmatched ]");
      if (s[i] != '[') { out += s[i]; continue; }
      int depth = 1;
      size_t j = i + 1;
      // On exit j is one past the matching ']', so the inner text spans j - i - 2 characters.
      for (; j < s.size() && depth > 0; ++j) {
        if (s[j] == '[') ++depth;
        if (s[j] == ']') --depth;
      }
      if (depth != 0) Fail(line, "unmatched [");
      std::string inner = ExpandRepeats(s.substr(i + 1, j - i - 2), line);
      int n = 0;
      while (j < s.size() && isdigit((unsigned char)s[j])) n = n * 10 + (s[j++] - '0');
      if (n == 0) n = 2;
      for (int k = 0; k < n; ++k) out += inner + " ";
      i = j - 1;
    }
    return out;
  }

  // One voice line in MML: o4 l8 c d e4. r8 > c& c16 ...
  double ParseMml(const std::string& raw, int inst, double start, Section& sec, int line) {
    std::string s = ExpandRepeats(raw, line);
    int oct = 4;
    double deflen = 1, vel = 1, gate = -1;
    int transpose = 0;
    double t = start;
    bool tie = false;
    bool last = false;
    size_t lastIndex = 0;
    size_t i = 0;
    auto number = [&](double fallback) {
      if (i >= s.size() || !isdigit((unsigned char)s[i])) return fallback;
      double v = 0;
      while (i < s.size() && isdigit((unsigned char)s[i])) v = v * 10 + (s[i++] - '0');
      return v;
    };
    auto length = [&]() {
      double len = deflen;
      if (i < s.size() && isdigit((unsigned char)s[i])) {
        double n = number(4);
        if (n <= 0) Fail(line, "note length 0");
        // Lengths are in beats: "4" is 1 beat and "8" is 0.5. The default deflen of 1 is a quarter
        // note.
        len = 4.0 / n;
      }
      double add = len / 2;
      // Each dot adds half the previous addition, so "4." is 1.5 beats and "4.." is 1.75.
      while (i < s.size() && s[i] == '.') { len += add; add /= 2; ++i; }
      return len;
    };
    // "-3" gives -3, "+2" gives 2, and no digits gives 0.
    auto signedNumber = [&]() {
      int sign = 1;
      if (i < s.size() && s[i] == '-') { sign = -1; ++i; }
      if (i < s.size() && s[i] == '+') ++i;
      return sign * (int)number(0);
    };
    while (i < s.size()) {
      char c = (char)tolower((unsigned char)s[i]);
      if (c == ' ' || c == '\t' || c == '|') { ++i; continue; }
      ++i;
      if (c >= 'a' && c <= 'g') {
        // With o4, c is 60; the k transpose is added on top.
        int p = (oct + 1) * 12 + PitchClass((char)(c - 'a' + 'A')) + transpose;
        // Accidentals can repeat: "c++" is two semitones up.
        while (i < s.size() && (s[i] == '+' || s[i] == '#' || s[i] == '-')) {
          p += s[i] == '-' ? -1 : 1;
          ++i;
        }
        double len = length();
        // A tie merges only into a note of the same pitch with no rest in between, because a rest
        // clears `last`. Otherwise the next note starts fresh.
        if (tie && last && (int)sec.notes[lastIndex].pitch == p) {
          sec.notes[lastIndex].len += len;
        } else {
          sec.notes.push_back({t, len, (double)p, vel, inst, 0, gate});
          lastIndex = sec.notes.size() - 1;
          last = true;
        }
        tie = false;
        if (i < s.size() && s[i] == '&') { tie = true; ++i; }
        t += len;
      } else if (c == 'r') {
        t += length();
        last = false;
      } else if (c == '^') {
        double len = length();
        if (last) sec.notes[lastIndex].len += len;
        t += len;
      } else if (c == 'o') {
        oct = (int)number(4);
      } else if (c == 'l') {
        deflen = length();
      } else if (c == 'v') {
        // v12 is full velocity and v6 is half; a bare "v" gives 12.
        vel = number(12) / 12.0;
      } else if (c == '<') {
        --oct;
      } else if (c == '>') {
        ++oct;
      } else if (c == 'k') {
        transpose = signedNumber();
      } else if (c == 'q') {
        double q = number(8);
        // q8 or more falls back to the instrument's gate; q4 holds half of each note.
        gate = q >= 8 ? -1 : q / 8.0;
      } else {
        Fail(line, std::string("unexpected '") + c + "' in note line");
      }
    }
    return t;
  }

  // Plays pattern p over beats [from, to) of the section. Steps that fall in
  // a bar where a fill replaces this instrument are skipped.
  void ApplyPattern(const Pattern& p, const std::vector<std::pair<double, Chord>>& chords,
                    Section& sec, int line, double from, double to,
                    const std::vector<std::pair<int, int>>& fills) {
    // k advances on every step, including skipped ones, so tokens stay aligned with the bar grid.
    // held lists the notes started at the last sounding step. A "-" lengthens them, while a rest,
    // a new note or a replaced bar clears the list, so a following "-" adds nothing.
    const Instrument& in = song.insts[p.inst];
    std::vector<size_t> held;
    size_t k = 0;
    for (double b = from; b < to - kEps; b += p.step, ++k) {
      const std::string& tok = p.tokens[k % p.tokens.size()];
      // kEps keeps a step at 3.9999999 beats in 4/4 from being counted in bar 0.
      int bar = (int)std::floor(b / song.meter + kEps);
      bool replaced = false;
      for (auto& f : fills) replaced = replaced || (f.first == bar && f.second == p.inst);
      if (replaced) { held.clear(); continue; }
      if (tok == "-") {
        for (size_t h : held) sec.notes[h].len += p.step;
        continue;
      }
      held.clear();
      if (tok == ".") continue;
      double vel = p.vel;
      std::string t = tok;
      // Accents stack from the right: "1!!" multiplies the velocity by 1.69 and "1?" by 0.6.
      while (!t.empty() && (t.back() == '!' || t.back() == '?')) {
        vel *= t.back() == '!' ? 1.3 : 0.6;
        t.pop_back();
      }
      if (in.wave == Wave::Kit) {
        // RenderDrum reads only the drum letter, not the fixed pitch 60.
        sec.notes.push_back({b, p.step, 60, vel, p.inst, t[0]});
        held.push_back(sec.notes.size() - 1);
        continue;
      }
      if (chords.empty()) Fail(line, "pattern " + p.name + " used in a section without chords");
      const Chord* ch = &chords[0].second;
      // Takes the last chord starting at or before this step; steps before the first chord use the
      // first chord.
      for (auto& c : chords)
        if (c.first <= b + kEps) ch = &c.second;
      if (t == "C") {
        int center = p.center >= 0 ? p.center : (p.oct + 1) * 12 + 7;
        for (int iv : ch->iv) {
          int pc = (ch->root + iv) % 12;
          // Every chord tone goes into the twelve pitches from center - 6 to center + 5. With the
          // default centre of G3 (55) and C major, C, E and G become 60, 52 and 55.
          int pitch = center - 6 + (((pc - (center - 6)) % 12) + 12) % 12;
          sec.notes.push_back({b, p.step, (double)pitch, vel, p.inst, 0});
          held.push_back(sec.notes.size() - 1);
        }
        continue;
      }
      int pitch;
      size_t j = 1;
      // 'B' plays the slash bass, or the root when there is none; a digit is that degree above the
      // root. Then ' raises an octave and , lowers one. With oct 3 over Am7, "5'" gives 45 + 7 +
      // 12 = 64.
      if (t[0] == 'B') {
        pitch = PlaceLow(ch->bass, p.oct);
      } else if (t[0] >= '1' && t[0] <= '9') {
        pitch = PlaceLow(ch->root, p.oct) + DegreeInterval(*ch, t[0] - '0');
      } else {
        Fail(line, "bad pattern token '" + tok + "' in " + p.name);
      }
      for (; j < t.size(); ++j) {
        if (t[j] == '\'') pitch += 12;
        else if (t[j] == ',') pitch -= 12;
        else Fail(line, "bad pattern token '" + tok + "' in " + p.name);
      }
      sec.notes.push_back({b, p.step, (double)pitch, vel, p.inst, 0});
      held.push_back(sec.notes.size() - 1);
    }
  }

  // Leaves li on the "end" line, so the caller's ++li continues after the section.
  void ParseSection(const std::vector<std::pair<int, std::string>>& lines, size_t& li) {
    int line0 = lines[li].first;
    auto w = Words(lines[li].second);
    if (w.size() != 3) Fail(line0, "section NAME BARS");
    Section sec;
    sec.name = w[1];
    // "*" lets the voices run as long as they like (sound effects)
    bool free = w[2] == "*";
    sec.bars = free ? 1 : (int)ToNumber(w[2], line0);
    // Uses the meter in effect when this section is parsed; a later meter statement does not
    // change it.
    double total = sec.bars * song.meter;
    std::vector<std::string> uses;
    std::vector<std::pair<int, std::string>> fillUses;  // bar (0-based), pattern
    std::vector<std::pair<double, Chord>> chords;
    int chordLine = 0;
    std::map<int, double> voiceEnd;
    std::map<int, int> voiceLine;
    for (++li; li < lines.size(); ++li) {
      int line = lines[li].first;
      const std::string& text = lines[li].second;
      auto ww = Words(text);
      if (ww[0] == "end") break;
      if (ww[0] == "use") {
        for (size_t i = 1; i < ww.size(); ++i) {
          if (!patterns.count(ww[i])) Fail(line, "unknown pattern '" + ww[i] + "'");
          uses.push_back(ww[i]);
        }
      } else if (ww[0] == "fill") {
        // fill BAR PATTERN...: these patterns replace, in that bar only, the
        // patterns of the same instruments
        if (ww.size() < 3) Fail(line, "fill BAR PATTERN...");
        int bar = (int)ToNumber(ww[1], line) - 1;
        if (bar < 0 || bar >= sec.bars) Fail(line, "fill bar out of range");
        for (size_t i = 2; i < ww.size(); ++i) {
          if (!patterns.count(ww[i])) Fail(line, "unknown pattern '" + ww[i] + "'");
          fillUses.push_back({bar, ww[i]});
        }
      } else if (ww[0] == "chords") {
        chordLine = line;
        std::vector<std::string> bars;
        for (size_t i = 1; i < ww.size(); ++i)
          if (ww[i] != "|") bars.push_back(ww[i]);
        // One token per bar, with "|" ignored; a "-" bar keeps the chord already sounding.
        if ((int)bars.size() != sec.bars)
          Fail(line, "section " + sec.name + " has " + std::to_string(sec.bars) +
                         " bars but " + std::to_string(bars.size()) + " chord bars");
        for (int b = 0; b < sec.bars; ++b) {
          if (bars[b] == "-") continue;
          std::vector<std::string> parts;
          std::string cur;
          for (char ch : bars[b] + ",") {
            if (ch == ',') { parts.push_back(cur); cur.clear(); }
            else cur += ch;
          }
          for (size_t k = 0; k < parts.size(); ++k) {
            if (parts[k] == "-" || parts[k].empty()) continue;
            // Commas split a bar evenly. In 4/4, bar 2 written "Am,F,G" puts chords at beats 4,
            // 5.333 and 6.667.
            double at = b * song.meter + k * (double)song.meter / parts.size();
            chords.push_back({at, ParseChord(parts[k], line)});
          }
        }
      } else {
        size_t colon = text.find(':');
        if (colon == std::string::npos) Fail(line, "expected 'voice: notes'");
        std::string name = Trim(text.substr(0, colon));
        int inst = Inst(name, line);
        // voiceEnd defaults to 0, so a voice's first line starts at beat 0 and its later lines
        // continue from where the previous one stopped.
        voiceEnd[inst] = ParseMml(text.substr(colon + 1), inst, voiceEnd[inst], sec, line);
        voiceLine[inst] = line;
      }
    }
    if (li >= lines.size()) Fail(line0, "section without end");
    // A free section lasts as long as its longest voice, and the shorter voices are treated as
    // ending there, so the length check below passes.
    if (free) {
      double longest = 0;
      for (auto& v : voiceEnd) longest = std::max(longest, v.second);
      total = longest;
      for (auto& v : voiceEnd) v.second = total;
    }
    // All voices must end within 1e-3 beats of the section length.
    for (auto& v : voiceEnd)
      if (std::fabs(v.second - total) > 1e-3)
        Fail(voiceLine[v.first], "voice " + song.insts[v.first].name + " in section " +
                                     sec.name + " lasts " + std::to_string(v.second) +
                                     " beats, the section " + std::to_string(total));
    sec.beats = total;
    // Pattern errors point at the chords line, because chords are what patterns depend on.
    int pline = chordLine ? chordLine : line0;
    // Pairs of (bar, instrument). A `use` pattern for a filled instrument is silent in that bar,
    // and the fill pattern then plays from its first token over that bar alone.
    std::vector<std::pair<int, int>> replaced;
    for (auto& f : fillUses) replaced.push_back({f.first, patterns[f.second].inst});
    for (auto& u : uses) ApplyPattern(patterns[u], chords, sec, pline, 0, total, replaced);
    for (auto& f : fillUses)
      ApplyPattern(patterns[f.second], chords, sec, pline, f.first * song.meter,
                   (f.first + 1) * song.meter, {});
    if (sections.count(sec.name)) Fail(line0, "section defined twice: " + sec.name);
    sections[sec.name] = sec;
  }

  // Beats to seconds, with the swing of off-beat eighths.
  double Seconds(double beat) const {
    // Swing stretches the first half of each beat to 0.5 + swing and squeezes the second half.
    // With swing 0.1 at tempo 120, beat 2.5 maps to 2.6 beats, or 1.3 s. The kEps in floor can put
    // the whole part just above beat, hence the clamp of f to 0.
    double whole = std::floor(beat + kEps);
    double f = beat - whole;
    if (f < 0) f = 0;
    double sw = song.swing;
    double g = f < 0.5 ? f * (0.5 + sw) / 0.5 : 0.5 + sw + (f - 0.5) * (0.5 - sw) / 0.5;
    return (whole + g) * 60.0 / song.tempo;
  }

  // `beat` runs on from the intro into the body. intro_sec is the end time of the intro, and
  // body_sec is the difference between the body's end and that time.
  void Assemble() {
    double beat = 0;
    auto place = [&](const std::vector<std::string>& names) {
      for (auto& n : names) {
        const Section& sec = sections.at(n);
        for (const NoteB& nb : sec.notes) {
          Note note;
          note.start = Seconds(beat + nb.beat);
          note.len = Seconds(beat + nb.beat + nb.len) - note.start;
          // The gate scales the length in seconds, after swing; it shortens only the held part,
          // since the release is added later.
          note.len *= nb.gate > 0 ? nb.gate : song.insts[nb.inst].gate;
          note.pitch = nb.pitch;
          note.vel = nb.vel;
          note.inst = nb.inst;
          note.drum = nb.drum;
          song.notes.push_back(note);
        }
        beat += sec.beats;
      }
      return Seconds(beat);
    };
    song.intro_sec = place(intro);
    song.body_sec = place(body) - song.intro_sec;
    // A stable sort keeps parse order for equal starts. This matters because RenderNotes seeds
    // noise from each note's index.
    std::stable_sort(song.notes.begin(), song.notes.end(),
                     [](const Note& a, const Note& b) { return a.start < b.start; });
    song.total_sec = 0;
    for (auto& n : song.notes) {
      const Instrument& in = song.insts[n.inst];
      // Pitched notes end after their release; kit notes are given a fixed 2 s, which covers the
      // longest drum (1.8 s).
      double end = n.start + n.len + in.r;
      if (in.wave == Wave::Kit) end = n.start + 2.0;
      song.total_sec = std::max(song.total_sec, end);
    }
  }
};

}  // namespace

// Works in two passes: the first collects trimmed, non-comment lines with their original numbers,
// and the second runs the statements in order. Only meter must come before the sections that use
// it; tempo and swing are read later, in Assemble.
Song ParseSong(const std::string& text) {
  Parser p;
  std::vector<std::pair<int, std::string>> lines;
  {
    std::istringstream in(text);
    std::string l;
    int n = 0;
    while (std::getline(in, l)) {
      ++n;
      l = Trim(l);
      if (l.empty() || l[0] == '#') continue;
      lines.push_back({n, l});
    }
  }
  for (size_t li = 0; li < lines.size(); ++li) {
    int line = lines[li].first;
    const std::string& l = lines[li].second;
    auto w = Words(l);
    const std::string& k = w[0];
    auto arg = [&](size_t i) {
      if (w.size() <= i) Fail(line, k + " needs an argument");
      return ToNumber(w[i], line);
    };
    if (k == "tempo") p.song.tempo = arg(1);
    else if (k == "meter") p.song.meter = (int)arg(1);
    else if (k == "swing") p.song.swing = arg(1);
    else if (k == "gain") p.song.gain_db = arg(1);
    else if (k == "echo") {
      p.song.echo_beats = arg(1);
      p.song.echo_fb = arg(2);
      p.song.echo_mix = arg(3);
    } else if (k == "inst") p.ParseInst(w, line);
    else if (k == "pattern") p.ParsePattern(l, line);
    else if (k == "section") p.ParseSection(lines, li);
    else if (k == "intro" || k == "body") {
      for (size_t i = 1; i < w.size(); ++i) {
        if (!p.sections.count(w[i])) Fail(line, "unknown section '" + w[i] + "'");
        (k == "intro" ? p.intro : p.body).push_back(w[i]);
      }
    } else {
      Fail(line, "unknown statement '" + k + "'");
    }
  }
  // The intro may be empty; the body may not.
  if (p.body.empty()) throw std::runtime_error("no body sections");
  p.Assemble();
  return p.song;
}

// ---- rendering ----------------------------------------------------------------

namespace {

// Correction for a step at phase 0, applied within one increment dt on either side of the wrap; it
// is zero elsewhere. It smooths the naive edge to reduce aliasing.
double PolyBlep(double t, double dt) {
  if (t < dt) { t /= dt; return t + t - t * t - 1.0; }
  if (t > 1.0 - dt) { t = (t - 1.0) / dt; return t * t + t + t + 1.0; }
  return 0.0;
}

struct Osc {
  double phase = 0;
  double Next(Wave w, double f, double duty, int steps) {
    double dt = f / kRate;
    // Keeps the step below half a cycle, so each edge correction spans less than one period.
    if (dt > 0.49) dt = 0.49;
    double t = phase;
    double y = 0;
    switch (w) {
      case Wave::Pulse: {
        // The wave is high while phase < duty. It needs two corrections: the rising edge at phase
        // 0 and the falling edge at phase duty.
        y = t < duty ? 1.0 : -1.0;
        y += PolyBlep(t, dt);
        double t2 = t - duty;
        if (t2 < 0) t2 += 1.0;
        y -= PolyBlep(t2, dt);
        // The naive pulse averages 2 * duty - 1; for duty 0.25 that is -0.5, which is removed
        // here.
        y -= 2 * duty - 1;  // keep the average at zero for every width
        break;
      }
      case Wave::Triangle:
        y = t < 0.5 ? 4 * t - 1 : 3 - 4 * t;
        // Quantises to `steps` levels. With steps 4 the output takes only -1, -1/3, 1/3 and 1.
        if (steps > 1) y = (std::floor((y + 1) * 0.5 * (steps - 0.001)) / (steps - 1)) * 2 - 1;
        break;
      case Wave::Saw:
        y = 2 * t - 1 - PolyBlep(t, dt);
        break;
      case Wave::Sine:
        y = std::sin(2 * kPi * t);
        break;
      default:
        break;
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return y;
  }
};

// xorshift32. A state of 0 never changes, which is why callers seed with `| 1`.
struct Rng {
  uint32_t s;
  double Next() {  // -1..1
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s / 4294967295.0) * 2 - 1;
  }
};

// Coefficient a for y += a * (x - y), a one-pole low-pass with cutoff fc in Hz.
double OnePole(double fc) { return 1.0 - std::exp(-2 * kPi * fc / kRate); }

void PanGains(double pan, double& gl, double& gr) {
  pan = std::clamp(pan, -1.0, 1.0);
  double a = (pan + 1) * kPi / 4;
  // Constant-power pan scaled by sqrt(2): centre gives 1 on both sides, and pan -1 gives sqrt(2)
  // left and 0 right.
  gl = std::cos(a) * std::sqrt(2.0);
  gr = std::sin(a) * std::sqrt(2.0);
}

void Add(Mix& mix, long at, double v, double gl, double gr, double send) {
  // Samples before the buffer or past its end are dropped, so a tail running past the mix is cut
  // off.
  if (at < 0 || at >= (long)mix.frames()) return;
  mix.l[at] += (float)(v * gl);
  mix.r[at] += (float)(v * gr);
  if (send > 0) {
    mix.el[at] += (float)(v * gl * send);
    mix.er[at] += (float)(v * gr * send);
  }
}

// The drum letter picks both the duration and the synthesis; letters outside the switch render
// nothing. The seed depends on the note, so the same note always produces the same noise.
void RenderDrum(const Instrument& in, const Note& n, long s0, uint32_t seed, Mix& mix) {
  Rng rng{seed | 1};
  double vel = n.vel * in.vol;
  double gl, gr;
  double pan = in.pan;
  if (n.drum == 'h' || n.drum == 'H' || n.drum == 'o') pan += 0.3;
  if (n.drum == 't') pan -= 0.3;
  if (n.drum == 'T') pan += 0.3;
  PanGains(pan, gl, gr);
  double lpState = 0, hpIn = 0, phase = 0;
  // Subtracts a running one-pole low-pass from the input. hpIn is shared across the note, so
  // highpass must be called once per sample.
  auto highpass = [&](double x, double fc) {
    double a = OnePole(fc);
    hpIn += a * (x - hpIn);
    return x - hpIn;
  };
  double dur = 0.3;
  switch (n.drum) {
    case 'k': dur = 0.35; break;
    case 's': case 'g': dur = 0.3; break;
    case 'h': case 'H': dur = 0.08; break;
    case 'o': dur = 0.4; break;
    case 'c': dur = 1.8; break;
    case 't': case 'm': case 'T': dur = 0.4; break;
    case 'x': dur = 0.25; break;
    case '.': return;
    default: return;
  }
  long len = (long)(dur * kRate);
  for (long i = 0; i < len; ++i) {
    double t = (double)i / kRate;
    double v = 0;
    switch (n.drum) {
      case 'k': {
        // The pitch glides from 155 Hz to 45 Hz with a 30 ms time constant; accumulating phase
        // keeps the sine continuous while it bends.
        double f = 45 + 110 * std::exp(-t / 0.03);
        phase += f / kRate;
        v = std::sin(2 * kPi * phase) * std::exp(-t / 0.13);
        if (t < 0.004) v += rng.Next() * 0.4 * (1 - t / 0.004);
        v *= 1.1;
        break;
      }
      case 's':
      case 'g': {
        double nz = rng.Next();
        lpState += OnePole(5500) * (nz - lpState);
        double noise = highpass(lpState, 400) * std::exp(-t / 0.08);
        phase += (170 + 60 * std::exp(-t / 0.02)) / kRate;
        double tone = std::sin(2 * kPi * phase) * std::exp(-t / 0.045);
        v = (noise * 1.4 + tone * 0.5) * (n.drum == 'g' ? 0.35 : 1.0);
        break;
      }
      case 'h':
      case 'H':
        v = highpass(rng.Next(), 7000) * std::exp(-t / 0.018) * (n.drum == 'H' ? 0.75 : 0.45);
        break;
      case 'o':
        v = highpass(rng.Next(), 6000) * std::exp(-t / 0.11) * 0.5;
        break;
      case 'c':
        lpState += OnePole(11000) * (rng.Next() - lpState);
        v = highpass(lpState, 3500) * std::exp(-t / 0.55) * 0.6;
        break;
      case 't':
      case 'm':
      case 'T': {
        double base = n.drum == 't' ? 90 : n.drum == 'm' ? 130 : 180;
        phase += base * (1 + 0.6 * std::exp(-t / 0.04)) / kRate;
        v = std::sin(2 * kPi * phase) * std::exp(-t / 0.16);
        break;
      }
      case 'x': {
        double env = 0;
        // Three bursts at 0, 11 and 22 ms. The latest burst reached sets the envelope: the first
        // two decay in 6 ms and the last in 70 ms.
        for (double b : {0.0, 0.011, 0.022}) if (t >= b) env = std::exp(-(t - b) / (b < 0.02 ? 0.006 : 0.07));
        lpState += OnePole(2500) * (rng.Next() - lpState);
        v = highpass(lpState, 900) * env * 2.2;
        break;
      }
    }
    // a 1 ms onset ramp and a 5 ms fade at the end: no drum starts or ends
    // on a step
    double fade = std::min({1.0, (double)(len - i) / (0.005 * kRate), (double)i / (0.001 * kRate)});
    // Drums send half the instrument's echo amount.
    Add(mix, s0 + i, v * vel * fade, gl, gr, in.echo * 0.5);
  }
}

// The held part lasts the gated note length and the release lasts in.r seconds, each at least one
// sample. Notes can overlap freely because Add sums into the mix.
void RenderTone(const Instrument& in, const Note& n, long s0, uint32_t seed, Mix& mix) {
  double held = n.len;
  long holdLen = std::max<long>(1, std::lround(held * kRate));
  long relLen = std::max<long>(1, std::lround(in.r * kRate));
  long total = holdLen + relLen;
  double gl, gr;
  PanGains(in.pan, gl, gr);
  Osc o1, o2;
  // The second oscillator starts a quarter cycle ahead, so a detuned pair does not begin in phase.
  o2.phase = 0.25;
  Rng rng{seed | 1};
  double lpA = in.lp > 0 ? OnePole(in.lp) : 0;
  double hpA = in.hp > 0 ? OnePole(in.hp) : 0;
  double lp = 0, hpLow = 0, noiseHold = 0, noisePhase = 1;
  double relLevel = 0, env = 0;
  // Detune is in cents: 10 gives a ratio of 2^(10/1200), about 1.0058.
  double ratio2 = std::pow(2.0, in.detune / 1200.0);
  double basePitch = n.pitch + 12 * in.octave;
  double f = 440, duty = in.duty, trackA = 0, trackLp = 0;
  for (long i = 0; i < total; ++i) {
    double t = (double)i / kRate;
    // envelope
    if (i < holdLen) {
      // A linear attack to 1 over `a`, then an exponential fall toward s with time constant d.
      // With a = 0 the attack branch is never taken.
      if (t < in.a) env = t / in.a;
      else env = in.s + (1 - in.s) * std::exp(-(t - in.a) / std::max(1e-4, in.d));
      relLevel = env;
    } else {
      double u = (double)(i - holdLen) / relLen;
      // Quadratic fall from the level at note-off: from 0.6, halfway through the release gives 0.6
      // * 0.25 = 0.15.
      env = relLevel * (1 - u) * (1 - u);
    }
    // a 2 ms ramp at the very start keeps every onset click-free
    if (i < 88) env *= i / 88.0;
    // pitch, width and the tracking filter move at a control rate of 1/16
    if ((i & 15) == 0) {
      // sweep adds semitones that decay to zero; slide adds semitones per second; vibrato fades in
      // over 150 ms after vib_delay.
      double p = basePitch + in.sweep * std::exp(-t / std::max(1e-4, in.sweep_time)) + in.slide * t;
      if (in.vib_depth > 0 && t > in.vib_delay) {
        double ramp = std::min(1.0, (t - in.vib_delay) / 0.15);
        p += in.vib_depth * ramp * std::sin(2 * kPi * in.vib_rate * (t - in.vib_delay));
      }
      // MIDI pitch to Hz: 69 is 440 Hz and 81 is 880 Hz.
      f = 440.0 * std::pow(2.0, (p - 69) / 12.0);
      duty = in.duty;
      if (in.pwm_depth > 0) duty += in.pwm_depth * std::sin(2 * kPi * in.pwm_rate * t);
      duty = std::clamp(duty, 0.05, 0.95);
      // trackA is used only by the noise branch below.
      if (in.lp_track > 0) trackA = OnePole(std::min(18000.0, f * in.lp_track));
    }
    double y;
    if (in.wave == Wave::Noise) {
      // sample-and-hold noise clocked at a rate that follows the pitch
      double clock = std::min((double)kRate, f * 8);
      noisePhase += clock / kRate;
      if (noisePhase >= 1) { noisePhase -= std::floor(noisePhase); noiseHold = rng.Next(); }
      y = noiseHold;
      if (in.lp_track > 0) {
        trackLp += trackA * (y - trackLp);
        y = trackLp;
      }
    } else {
      y = o1.Next(in.wave, f, duty, in.steps);
      if (in.detune != 0) y = 0.5 * (y + o2.Next(in.wave, f * ratio2, duty, in.steps));
    }
    if (lpA > 0) { lp += lpA * (y - lp); y = lp; }
    // The high-pass subtracts its own low-passed copy of the signal.
    if (hpA > 0) { hpLow += hpA * (y - hpLow); y -= hpLow; }
    Add(mix, s0 + i, y * env * in.vol * n.vel, gl, gr, in.echo);
  }
}

}  // namespace

void RenderNotes(const Song& song, double from, double to, double offset, Mix& mix) {
  // Notes starting in [from, to) are shifted so that `from` lands at sample offset * kRate. Main
  // uses this to render the body twice at different offsets.
  long base = std::lround(offset * kRate);
  for (size_t k = 0; k < song.notes.size(); ++k) {
    const Note& n = song.notes[k];
    if (n.start < from - kEps || n.start >= to - kEps) continue;
    long s0 = base + std::lround((n.start - from) * kRate);
    // The seed depends only on the note's index, so both body passes produce identical noise and
    // drums.
    uint32_t seed = (uint32_t)(k * 2654435761u) ^ 0x9e3779b9u;
    const Instrument& in = song.insts[n.inst];
    if (in.wave == Wave::Kit) RenderDrum(in, n, s0, seed, mix);
    else RenderTone(in, n, s0, seed, mix);
  }
}

void ApplyEcho(const Song& song, Mix& mix) {
  // Delay in samples: 0.75 beats at 120 bpm is 0.375 s.
  long d = std::lround(song.echo_beats * 60.0 / song.tempo * kRate);
  if (d <= 0 || song.echo_mix <= 0) return;
  size_t n = mix.frames();
  std::vector<float> dl(n), dr(n);
  double damp = OnePole(4500), sl = 0, sr = 0;
  for (size_t i = 0; i < n; ++i) {
    // A send from the left returns first on the right after d samples, then on the left after 2d.
    // Each repeat passes the 4.5 kHz low-pass and is scaled by echo_fb.
    double fl = i >= (size_t)d ? dr[i - d] : 0;  // ping-pong: each side feeds the other
    double fr = i >= (size_t)d ? dl[i - d] : 0;
    sl += damp * (fl - sl);
    sr += damp * (fr - sr);
    dl[i] = (float)(mix.el[i] + song.echo_fb * sl);
    dr[i] = (float)(mix.er[i] + song.echo_fb * sr);
    mix.l[i] += (float)(song.echo_mix * sl);
    mix.r[i] += (float)(song.echo_mix * sr);
  }
}

// Writes a 44-byte header for 16-bit PCM. The frame count comes from left, so right must be at
// least as long. Mono output is the average of both inputs; Sfx passes the same vector twice.
bool WriteWav(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, bool stereo) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  uint32_t frames = (uint32_t)left.size();
  uint16_t channels = stereo ? 2 : 1;
  uint32_t dataBytes = frames * channels * 2;
  auto u32 = [&](uint32_t v) { uint8_t b[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)}; std::fwrite(b, 1, 4, f); };
  auto u16 = [&](uint16_t v) { uint8_t b[2] = {(uint8_t)v, (uint8_t)(v >> 8)}; std::fwrite(b, 1, 2, f); };
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(channels);
  u32(kRate);
  u32(kRate * channels * 2);
  u16((uint16_t)(channels * 2));
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  std::vector<int16_t> pcm;
  pcm.reserve(frames * channels);
  auto conv = [](double v) {
    // Full scale is ±32767; samples beyond ±1 are clipped by the clamp.
    long x = std::lround(v * 32767.0);
    return (int16_t)std::clamp(x, -32768L, 32767L);
  };
  for (uint32_t i = 0; i < frames; ++i) {
    if (stereo) {
      pcm.push_back(conv(left[i]));
      pcm.push_back(conv(right[i]));
    } else {
      pcm.push_back(conv(0.5 * (left[i] + right[i])));
    }
  }
  // little-endian host assumed (x86-64, arm64)
  std::fwrite(pcm.data(), 2, pcm.size(), f);
  // Returns false if the file cannot be opened or if closing it fails.
  return std::fclose(f) == 0;
}

}  // namespace hsound
