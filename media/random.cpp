// GetRandom: one MT19937 generator with the classic seeding; the result is the
// upper half of the 64-bit product of one output and n + 1.
#include "media/core.h"

namespace media {

namespace {
constexpr int kN = 624, kM = 397;
uint32_t g_mt[kN];
int g_mti = kN + 1;  // kN + 1: never seeded

uint32_t Next() {
  static const uint32_t kMag01[2] = {0u, 0x9908b0dfu};
  if (g_mti >= kN) {
    if (g_mti == kN + 1) SeedRandom(4357);
    int k = 0;
    for (; k < kN - kM; ++k) {
      uint32_t y = (g_mt[k] & 0x80000000u) | (g_mt[k + 1] & 0x7fffffffu);
      g_mt[k] = g_mt[k + kM] ^ (y >> 1) ^ kMag01[y & 1];
    }
    for (; k < kN - 1; ++k) {
      uint32_t y = (g_mt[k] & 0x80000000u) | (g_mt[k + 1] & 0x7fffffffu);
      g_mt[k] = g_mt[k + (kM - kN)] ^ (y >> 1) ^ kMag01[y & 1];
    }
    uint32_t y = (g_mt[kN - 1] & 0x80000000u) | (g_mt[0] & 0x7fffffffu);
    g_mt[kN - 1] = g_mt[kM - 1] ^ (y >> 1) ^ kMag01[y & 1];
    g_mti = 0;
  }
  uint32_t y = g_mt[g_mti++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}
}  // namespace

// The classic seeding: the seed, then each state word 69069 times the one
// before. It gives the published reference sequence for seed 4357.
// A seed of 0 would make every state word 0 and every output 0, so it takes
// the generator's default seed instead.
void SeedRandom(uint32_t seed) {
  MEDIA_LOCK;
  if (seed == 0) seed = 4357;
  g_mt[0] = seed;
  for (int i = 1; i < kN; ++i) g_mt[i] = 69069u * g_mt[i - 1];
  g_mti = kN;
}

// Back to the never-seeded state (tests of the reference sequence).
void UnseedRandom() {
  MEDIA_LOCK;
  g_mti = kN + 1;
}

uint32_t RandomWord() {
  MEDIA_LOCK;
  return Next();
}

}  // namespace media

int GetRandom(int n) {
  MEDIA_LOCK;
  uint32_t r = media::Next();
  if (n <= 0) return 0;  // n < 0 has no range; 0 keeps callers' indices safe
  return (int)(((uint64_t)r * ((uint64_t)n + 1)) >> 32);
}
