#!/usr/bin/env bash
# The window as a player sees it, on an X server with a window manager:
# 640x480 by default; F10 steps through the window scales that fit the screen
# (x2, x3, x4 on 1920x1080); Alt+Enter fills the screen with the picture at
# x4 and black bars; the choice is remembered in settings.ini and --scale
# overrides it. In every mode the picture is the same 320x240 picture, every
# pixel of it a sharp block on the screen, and the keys still reach the game.
#   desktop_window_test.sh PROGRAM SOURCE_DIR
set -euo pipefail
GAME=$(realpath "$1") SOURCE=$(cd "$2" && pwd)
. "$SOURCE/tests/desktop_lib.sh"
if [ ! -f "$SOURCE/data/img/common/titleFrame.png" ]; then
  echo "data/img not generated (configure with HOSHI_DATA=ON): nothing to show"
  exit 77
fi

start_x 1920 1080
RUN="$WORK/run"  # the game's working folder, as the source folder is
mkdir -p "$RUN"
ln -s "$SOURCE/data" "$RUN/data"

# keys_reach_game NAME: Down moves the title's cursor (the picture changes),
# Up brings it back (the picture is NAME's again).
keys_reach_game() {
  local ref=$1
  key Down
  wait_for "the cursor to move" 'grab moved; [ "$(differing moved "$ref" "$BELOW_CONSOLE")" != 0 ]' 100
  key Up
  wait_for "the cursor to come back" 'grab back; [ "$(differing back "$ref" "$BELOW_CONSOLE")" = 0 ]' 100
}

# check_mode NAME W H SCALE: the window is W x H, the picture x SCALE, the same
# as the default window's, sharp, black around it, and the keys work.
check_mode() {
  local name=$1 w=$2 h=$3 scale=$4
  wait_window "$w" "$h"
  settle "$name"
  [ "$PS" = "$scale" ] || fail "$name: picture at x$PS, not x$scale"
  same_picture "$name" title
  sharp "$name"
  bars_black "$name"
  keys_reach_game "$name"
  pass "$name: ${w}x$h, picture x$scale, sharp, black bars, keys reach the game"
}

setting() { grep -x "$1" "$RUN/settings.ini" >/dev/null || fail "settings.ini lacks $1: $(cat "$RUN/settings.ini")"; }

start_game "$RUN" "$GAME"
wait_window 640 480
settle title
[ ! -e "$RUN/settings.ini" ] || fail "settings.ini written though nothing was chosen"
check_mode title 640 480 2

key F10
check_mode x3 960 720 3
setting scale=3
key F10
check_mode x4 1280 960 4
setting scale=4
key F10  # x5 (1600x1200) does not fit: back to x2
check_mode x2 640 480 2
setting scale=2

key alt+Return
check_mode fullscreen 1920 1080 4
setting fullscreen=1
key F10  # no window scales in fullscreen
check_mode fullscreen_f10 1920 1080 4
setting scale=2
quit_game

# The next start remembers fullscreen; Alt+Enter goes back to the window.
start_game "$RUN" "$GAME"
check_mode again_fullscreen 1920 1080 4
key alt+Return
check_mode again_window 640 480 2
setting fullscreen=0
quit_game

# The command line wins over the file, and is remembered.
start_game "$RUN" "$GAME" --scale 3
check_mode option_x3 960 720 3
setting scale=3
quit_game
start_game "$RUN" "$GAME" --fullscreen
check_mode option_fullscreen 1920 1080 4
quit_game
setting fullscreen=1
echo "window test passed"
