// Song synthesiser: reads a small text score (tempo, instruments, chord
// patterns, note lines per voice) and renders it into stereo floating-point
// samples at 44.1 kHz.  Used for both the sound effects and the music.
#pragma once

#include <string>
#include <vector>

namespace hsound {

constexpr int kRate = 44100;

enum class Wave { Pulse, Triangle, Saw, Sine, Noise, Kit };

struct Instrument {
  std::string name;
  Wave wave = Wave::Pulse;
  double duty = 0.5;        // pulse width 0..1
  double pwm_rate = 0;      // Hz of the duty sweep
  double pwm_depth = 0;     // duty swing
  double vol = 0.3;
  double pan = 0;           // -1 left .. 1 right
  double a = 0.005, d = 0.1, s = 0.7, r = 0.08;  // envelope, seconds / level
  double gate = 1.0;        // fraction of the written length held before release
  double vib_rate = 0, vib_depth = 0, vib_delay = 0;  // Hz, semitones, seconds
  double detune = 0;        // cents; adds a second oscillator
  double sweep = 0;         // semitones added at the onset, decaying away
  double sweep_time = 0.05; // time constant of that decay
  double slide = 0;         // semitones per second, linear
  double lp = 0, hp = 0;    // one-pole filters (Hz), 0 = off
  double lp_track = 0;      // noise: low-pass cutoff = note frequency * lp_track
  double echo = 0;          // send to the echo line
  int steps = 0;            // triangle quantisation (e.g. 16), 0 = smooth
  int octave = 0;           // transposition in octaves
};

struct Note {
  double start = 0;   // seconds
  double len = 0;     // seconds held (before the release)
  double pitch = 60;  // MIDI note number
  double vel = 1;
  int inst = 0;
  char drum = 0;      // kit instrument: drum letter
};

struct Song {
  double tempo = 120;
  int meter = 4;          // beats (quarters) per bar
  double swing = 0;       // off-beat eighths move from 0.5 to 0.5 + swing
  double echo_beats = 0.75, echo_fb = 0.35, echo_mix = 1.0;
  double gain_db = 0;     // extra gain after normalisation (music only)
  std::vector<Instrument> insts;
  std::vector<Note> notes;   // intro notes and one pass of the body
  double intro_sec = 0;      // musical length of the intro sections
  double body_sec = 0;       // musical length of one pass of the body
  double total_sec = 0;      // for one-shot sounds: end of the last note
};

// Parses a score. Throws std::runtime_error with "line N: ..." on mistakes,
// including voices whose length does not fill their section exactly.
Song ParseSong(const std::string& text);

// A stereo mix: the dry signal and the send to the echo line.
struct Mix {
  std::vector<float> l, r, el, er;
  explicit Mix(size_t frames) : l(frames), r(frames), el(frames), er(frames) {}
  size_t frames() const { return l.size(); }
};

// Renders the notes that start in [from, to) seconds of the score at
// `offset` seconds of the mix (tails run on past `to`).
void RenderNotes(const Song& song, double from, double to, double offset, Mix& mix);

// Feeds the echo send through the song's ping-pong delay into the dry mix.
void ApplyEcho(const Song& song, Mix& mix);

bool WriteWav(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, bool stereo);

}  // namespace hsound
