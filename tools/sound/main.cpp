// hoshi_sound: renders a score into a WAV file.
//   hoshi_sound sfx   SCORE OUT.wav            one-shot effect, mono, peak -1 dBFS
//   hoshi_sound music SCORE OUT.wav LOOP_MS EXTRA
//                                              looping track, stereo, followed
//                                              by EXTRA samples of its continuation
//   hoshi_sound pad   FILE.mp3 EXTRA           hides those samples from gapless
//                                              decoders (LAME tag padding)
//
// A looping track is laid out as [intro][body], the intro exactly
// floor(44100 * LOOP_MS / 1000) samples long, so that a player that jumps
// from the last sample back to the loop point hears one continuous piece.
// To make the jump seamless the body is rendered twice in a row and the
// second pass is kept: it begins with the release tails and echoes of its own
// end.  The last moments of the intro cross-fade into the audio that comes
// just before the second pass, so the intro also flows into the body.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "tools/sound/synth.h"

using namespace hsound;

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

double Peak(const std::vector<float>& l, const std::vector<float>& r) {
  double p = 0;
  for (size_t i = 0; i < l.size(); ++i) p = std::max({p, (double)std::fabs(l[i]), (double)std::fabs(r[i])});
  return p;
}

double Rms(const std::vector<float>& l, const std::vector<float>& r) {
  double e = 0;
  for (size_t i = 0; i < l.size(); ++i) e += (double)l[i] * l[i] + (double)r[i] * r[i];
  return l.empty() ? 0 : std::sqrt(e / (2.0 * l.size()));
}

void Scale(std::vector<float>& v, double g) {
  for (auto& x : v) x = (float)(x * g);
}

int Sfx(const std::string& in, const std::string& out) {
  Song song = ParseSong(ReadText(in));
  size_t frames = (size_t)std::ceil(song.total_sec * kRate) + kRate;  // room for echoes
  Mix mix(frames);
  RenderNotes(song, 0, 1e9, 0, mix);
  ApplyEcho(song, mix);
  // Trim the silent tail (below -60 dB under the peak), then fade
  // the last 3 ms.
  double peak = Peak(mix.l, mix.r);
  if (peak <= 0) throw std::runtime_error(in + ": silent");
  size_t end = frames;
  while (end > 1 && std::fabs(mix.l[end - 1]) < peak * 1e-3 && std::fabs(mix.r[end - 1]) < peak * 1e-3) --end;
  mix.l.resize(end);
  mix.r.resize(end);
  size_t fade = std::min<size_t>(end, kRate * 3 / 1000);
  for (size_t i = 0; i < fade; ++i) {
    double g = (double)i / fade;
    mix.l[end - 1 - i] = (float)(mix.l[end - 1 - i] * g);
    mix.r[end - 1 - i] = (float)(mix.r[end - 1 - i] * g);
  }
  // Mono fold-down, normalised to a peak of -1 dBFS.
  std::vector<float> mono(end);
  for (size_t i = 0; i < end; ++i) mono[i] = 0.5f * (mix.l[i] + mix.r[i]);
  double p = Peak(mono, mono);
  Scale(mono, std::pow(10.0, -1.0 / 20) / p);
  if (!WriteWav(out, mono, mono, false)) throw std::runtime_error("cannot write " + out);
  std::printf("%s: %.3f s\n", out.c_str(), (double)end / kRate);
  return 0;
}

int Music(const std::string& in, const std::string& out, int loopMs, int extra) {
  Song song = ParseSong(ReadText(in));
  const long L = (long)((long long)kRate * loopMs / 1000);
  const long B = std::lround(song.body_sec * kRate);
  if (B < kRate) throw std::runtime_error(in + ": body shorter than a second");
  if (std::fabs(song.intro_sec - loopMs / 1000.0) > 0.02 && song.intro_sec > 0)
    std::fprintf(stderr, "%s: warning: intro lasts %.3f s, loop point %d ms\n", in.c_str(),
                 song.intro_sec, loopMs);
  const double Ls = (double)L / kRate;
  Mix mix((size_t)(L + 2 * B + 4 * kRate));
  // intro notes end exactly at the loop point
  RenderNotes(song, 0, song.intro_sec, Ls - song.intro_sec, mix);
  // two passes of the body
  RenderNotes(song, song.intro_sec, song.intro_sec + song.body_sec, Ls, mix);
  RenderNotes(song, song.intro_sec, song.intro_sec + song.body_sec, (double)(L + B) / kRate, mix);
  ApplyEcho(song, mix);

  std::vector<float> l(L + B), r(L + B);
  for (long i = 0; i < B; ++i) {
    l[L + i] = mix.l[L + B + i];
    r[L + i] = mix.r[L + B + i];
  }
  // intro, cross-faded over its last 40 ms (or all of it) into the audio
  // that precedes the second pass
  long x = std::min<long>(L, kRate * 40 / 1000);
  for (long i = 0; i < L; ++i) {
    double w = 0;
    if (i >= L - x) {
      double u = (double)(i - (L - x) + 1) / x;
      w = 0.5 - 0.5 * std::cos(3.14159265358979 * u);
    }
    l[i] = (float)(mix.l[i] * (1 - w) + mix.l[B + i] * w);
    r[i] = (float)(mix.r[i] * (1 - w) + mix.r[B + i] * w);
  }
  // Loudness: aim at an RMS of -16 dBFS with peaks no higher than -1 dBFS.
  double peak = Peak(l, r), rms = Rms(l, r);
  if (peak <= 0) throw std::runtime_error(in + ": silent");
  double g = std::min(std::pow(10.0, -16.0 / 20) / rms, std::pow(10.0, -1.0 / 20) / peak);
  g *= std::pow(10.0, song.gain_db / 20);
  g = std::min(g, std::pow(10.0, -1.0 / 20) / peak);
  Scale(l, g);
  Scale(r, g);
  // the continuation past the end, for the encoder only (see PatchPadding)
  for (long i = 0; i < extra; ++i) {
    l.push_back(l[L + i]);
    r.push_back(r[L + i]);
  }
  if (!WriteWav(out, l, r, true)) throw std::runtime_error("cannot write " + out);
  std::printf("%s: intro %ld + body %ld samples (%.2f s), rms %.1f dBFS, peak %.1f dBFS\n",
              out.c_str(), L, B, (double)(L + B) / kRate, 20 * std::log10(rms * g),
              20 * std::log10(peak * g));
  return 0;
}

// CRC-16 (polynomial 0x8005, bit-reversed, initial value 0) as the LAME
// info tag uses it for its own first 190 bytes.
uint16_t Crc16(const uint8_t* p, size_t n) {
  uint16_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int b = 0; b < 8; ++b) crc = (crc & 1) ? (uint16_t)((crc >> 1) ^ 0xA001) : (uint16_t)(crc >> 1);
  }
  return crc;
}

// Adds `extra` samples to the encoder padding recorded in the LAME info tag,
// so that a gapless decoder drops the last `extra` samples of the stream.
// The music is encoded with a little of its own continuation after the end
// (the audio that follows the loop point), which keeps the coding of the
// final samples as clean as anywhere else, and the continuation is then
// hidden this way.
int PatchPadding(const std::string& path, int extra) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  size_t frame = 0;
  if (b.size() > 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
    frame = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
  if (b.size() < frame + 200 || b[frame] != 0xff || (b[frame + 1] & 0xe0) != 0xe0)
    throw std::runtime_error(path + ": no MPEG frame at the start");
  bool mpeg1 = (b[frame + 1] & 0x18) == 0x18;
  bool mono = (b[frame + 3] >> 6) == 3;
  size_t xing = frame + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
  if (std::string(b.begin() + xing, b.begin() + xing + 4) != "Info" &&
      std::string(b.begin() + xing, b.begin() + xing + 4) != "Xing")
    throw std::runtime_error(path + ": no info tag");
  uint32_t flags = b[xing + 4] << 24 | b[xing + 5] << 16 | b[xing + 6] << 8 | b[xing + 7];
  size_t lame = xing + 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) +
                ((flags & 8) ? 4 : 0);
  if (lame + 36 > b.size() || std::string(b.begin() + lame, b.begin() + lame + 4) != "LAME")
    throw std::runtime_error(path + ": no LAME tag");
  size_t crcAt = lame + 34;
  if (crcAt - frame != 190) throw std::runtime_error(path + ": unexpected tag layout");
  uint16_t stored = (uint16_t)(b[crcAt] << 8 | b[crcAt + 1]);
  if (Crc16(&b[frame], 190) != stored) throw std::runtime_error(path + ": tag CRC mismatch");
  size_t dp = lame + 21;
  int delay = b[dp] << 4 | b[dp + 1] >> 4;
  int padding = (b[dp + 1] & 0x0f) << 8 | b[dp + 2];
  padding += extra;
  if (padding > 4095) throw std::runtime_error(path + ": padding too large");
  b[dp] = (uint8_t)(delay >> 4);
  b[dp + 1] = (uint8_t)((delay & 0x0f) << 4 | padding >> 8);
  b[dp + 2] = (uint8_t)(padding & 0xff);
  uint16_t crc = Crc16(&b[frame], 190);
  b[crcAt] = (uint8_t)(crc >> 8);
  b[crcAt + 1] = (uint8_t)(crc & 0xff);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write((const char*)b.data(), (std::streamsize)b.size());
  if (!out) throw std::runtime_error("cannot write " + path);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "sfx" && argc == 4) return Sfx(argv[2], argv[3]);
    if (mode == "music" && argc == 6)
      return Music(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    if (mode == "pad" && argc == 4) return PatchPadding(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr,
                 "usage: hoshi_sound sfx SCORE OUT.wav\n"
                 "       hoshi_sound music SCORE OUT.wav LOOP_MS EXTRA\n"
                 "       hoshi_sound pad FILE.mp3 EXTRA\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argc > 2 ? argv[2] : "hoshi_sound", e.what());
    return 1;
  }
}
