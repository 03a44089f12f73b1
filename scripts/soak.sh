#!/usr/bin/env bash
# The whole soak: random buttons for many frames over the real data, first
# under AddressSanitizer and UndefinedBehaviorSanitizer (faults, undefined
# behaviour, and leaks at exit all fail it), then in the normal build, whose
# frame times are the ones to compare with the 1 ms heaviest-frame budget.
# Each run prints its figures: frames, time, frame times, peak memory, and
# what the random player reached. The suite runs a 20,000-frame slice.
#
#   scripts/soak.sh [frames] [seed]        (default 300000 frames, seed 7)
set -euo pipefail
cd "$(dirname "$0")/.."
FRAMES="${1:-300000}"
SEED="${2:-7}"

bash scripts/setup.sh build
bash scripts/setup.sh build-asan -DHOSHI_SANITIZE=ON -DHOSHI_DATA=OFF

run() {
  echo "== $1 build: $FRAMES frames, seed $SEED"
  HOSHI_SOAK_FRAMES="$FRAMES" HOSHI_SOAK_SEED="$SEED" \
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1 \
    /usr/bin/time -f "$1 build: %e s, %U s user, peak %M KB" \
    "$2/tests/hoshikuzu_tests" --gtest_filter='Soak.*'
}
run sanitizer build-asan
run normal build
