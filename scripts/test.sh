#!/usr/bin/env bash
# Install what is missing, build, and run the whole test suite twice: once in
# the normal build and once under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
(cd build && ctest --output-on-failure -j "$(nproc)" --timeout 600)
bash scripts/setup.sh build-asan -DHOSHI_SANITIZE=ON -DHOSHI_DATA=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/../scripts/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$(nproc)" --timeout 900)
