#!/usr/bin/env bash
# Install what is missing, build, and start the game. The game reads data/
# and writes savedata.sav in the repository's top folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
exec ./build/hoshikuzu
