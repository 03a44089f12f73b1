# Helpers of the desktop tests (sourced): an X server of their own with a
# window manager, the game started in it, keys sent to its window, and its
# picture read back from the screen.
#
# Waits poll for what they wait for and give up after a generous bound; no
# test reads the clock for a result.
set -euo pipefail

WORK=$(mktemp -d "${TMPDIR:-/tmp}/hoshikuzu_desktop.XXXXXX")
XPID="" WMPID="" GPID="" WIN=""

cleanup() {
  local rc=$?
  for pid in $GPID $WMPID $XPID; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if { [ $rc -ne 0 ] && [ $rc -ne 77 ]; } || [ -n "${KEEP_PICTURES:-}" ]; then
    echo "pictures and logs kept in $WORK" >&2
  else
    rm -rf "$WORK"
  fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$WORK/game.log" ] && { echo "--- game's output:" >&2; cat "$WORK/game.log" >&2; }
  exit 1
}
pass() { echo "ok: $*"; }

# need COMMAND PACKAGE
need() { command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2): run scripts/setup.sh"; }

# wait_for WHAT CONDITION [TENTHS]: polls the shell condition every 0.1 s.
wait_for() {
  local i
  for ((i = 0; i < ${3:-600}; i++)); do
    if eval "$2"; then return 0; fi
    sleep 0.1
  done
  fail "gave up waiting for $1"
}

# start_x WIDTH HEIGHT: an X server on a free display, with a window manager
# (fullscreen and window sizes are the window manager's to grant).
start_x() {
  need Xvfb xvfb; need openbox openbox; need xdotool xdotool; need xwininfo x11-utils
  need xprop x11-utils; need import imagemagick
  Xvfb -displayfd 9 -screen 0 "${1}x${2}x24" -nolisten tcp 9>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XPID=$!
  wait_for "the X server" 'test -s "$WORK/display"'
  export DISPLAY=":$(head -n1 "$WORK/display")"
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  WMPID=$!
  wait_for "the window manager" 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

# Under the sanitizers the leak check also knows the system libraries that a
# program on a real display leaves allocated (desktop_lsan.supp beside this).
LEAK_RULES="$WORK/lsan.supp"
{
  rules=$(sed -n 's/.*suppressions=\([^:]*\).*/\1/p' <<<"${LSAN_OPTIONS:-}")
  [ -z "$rules" ] || cat "$rules"
  cat "$(dirname "${BASH_SOURCE[0]}")/desktop_lsan.supp"
} >"$LEAK_RULES"

# start_game FOLDER COMMAND...: the game started in FOLDER, its window in WIN.
start_game() {
  local dir=$1
  shift
  (cd "$dir" && export SDL_AUDIODRIVER=dummy LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$LEAK_RULES" &&
   exec "$@") >"$WORK/game.log" 2>&1 &
  GPID=$!
  WIN=""
  wait_for "the game's window" \
    'kill -0 $GPID 2>/dev/null || fail "the game ended at start"; WIN=$(xdotool search --pid $GPID 2>/dev/null | head -n1); [ -n "$WIN" ]'
}

# quit_game: Escape, then the exit code must be 0.
quit_game() {
  key Escape
  local rc=0
  wait_for "the game to end" '! kill -0 $GPID 2>/dev/null'
  wait "$GPID" || rc=$?
  GPID=""
  [ $rc -eq 0 ] || fail "the game ended with exit code $rc"
}

# key NAME: pressed and released in the game's window (alt+Return for chords).
key() {
  xdotool windowfocus --sync "$WIN"
  xdotool keydown "$1"
  sleep 0.2
  xdotool keyup "$1"
  sleep 0.2
}

# geometry: the window's client area on the screen into WX WY WW WH.
geometry() {
  local info
  info=$(xwininfo -id "$WIN")
  WX=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  WY=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WW=$(sed -n 's/.*Width: *//p' <<<"$info")
  WH=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# wait_window W H: until the window's client area is W x H.
wait_window() {
  local want_w=$1 want_h=$2
  wait_for "a window of ${want_w}x$want_h" 'geometry; [ "$WW" = "$want_w" ] && [ "$WH" = "$want_h" ]' 300
}

# grab NAME: the screen into $WORK/NAME.screen.png, the picture at its scale
# into NAME.full.png and the 320x240 picture it shows into NAME.png. The
# picture's place in the window is the largest whole-number multiple of
# 320x240 that fits, centred: into PX PY (on the screen) and PS.
grab() {
  geometry
  import -window root "$WORK/$1.screen.png"
  PS=$((WW / 320 < WH / 240 ? WW / 320 : WH / 240))
  PX=$((WX + (WW - 320 * PS) / 2))
  PY=$((WY + (WH - 240 * PS) / 2))
  convert "$WORK/$1.screen.png" -crop "$((320 * PS))x$((240 * PS))+$PX+$PY" +repage "$WORK/$1.full.png"
  convert "$WORK/$1.full.png" -sample '320x240!' "$WORK/$1.png"
}

# differing A B [GEOMETRY]: how many pixels of two pictures differ (in a crop).
differing() {
  local a="$WORK/$1.png" b="$WORK/$2.png"
  if [ -n "${3:-}" ]; then
    convert "$a" -crop "$3" +repage "$WORK/cmp_a.png"
    convert "$b" -crop "$3" +repage "$WORK/cmp_b.png"
    a="$WORK/cmp_a.png" b="$WORK/cmp_b.png"
  fi
  compare -metric AE "$a" "$b" null: 2>&1 || true
}

# The screen console's line (16-pixel text with an edge, drawn on the 640x480
# frame rather than the picture) covers the first 9 rows of the 320x240
# picture; comparisons of pictures leave the first 10 out.
CONSOLE_ROWS=10
BELOW_CONSOLE=320x$((240 - CONSOLE_ROWS))+0+$CONSOLE_ROWS

# mean NAME GEOMETRY: mean brightness (0..1) of a part of a 320x240 picture.
mean() { convert "$WORK/$1.png" -crop "$2" +repage -format '%[fx:mean]' info:; }

# settle NAME: grabs until two grabs in a row agree (the picture has stopped
# changing, e.g. the title after its fade) and it is not black.
settle() {
  local name=$1
  grab "$name.prev"
  wait_for "a still picture ($name)" \
    'grab "$name"; [ "$(differing "$name" "$name.prev")" = 0 ] && brighter "$name" 320x240+0+0 0.05 ||
     { cp "$WORK/$name.png" "$WORK/$name.prev.png"; false; }' 300
}

# brighter NAME GEOMETRY LEVEL: true when that part's mean brightness is above LEVEL.
brighter() { awk -v m="$(mean "$1" "$2")" -v l="$3" 'BEGIN { exit !(m > l) }'; }

# sharp NAME: every pixel of the picture below the console line is a PS x PS
# block of one colour on the screen (nearest neighbour, nothing blurred).
sharp() {
  local w=$((320 * PS)) h=$(((240 - CONSOLE_ROWS) * PS))
  convert "$WORK/$1.full.png" -crop "${w}x${h}+0+$((CONSOLE_ROWS * PS))" +repage "$WORK/sharp_a.png"
  convert "$WORK/sharp_a.png" -sample "320x$((240 - CONSOLE_ROWS))!" -sample "${w}x${h}!" "$WORK/sharp_b.png"
  local n
  n=$(compare -metric AE "$WORK/sharp_a.png" "$WORK/sharp_b.png" null: 2>&1 || true)
  [ "$n" = 0 ] || fail "$1: $n screen pixels differ from the blocks of x$PS pixels"
}

# bars_black NAME: everything in the window outside the picture is black.
bars_black() {
  local max x=$((PX - WX)) y=$((PY - WY))
  max=$(convert "$WORK/$1.screen.png" -crop "${WW}x$WH+$WX+$WY" +repage -fill black \
        -draw "rectangle $x,$y $((x + 320 * PS - 1)),$((y + 240 * PS - 1))" -format '%[max]' info:)
  [ "$max" = 0 ] || fail "$1: the bars around the picture are not black (max $max)"
}

# same_picture A B: the 320x240 pictures agree below the console line.
same_picture() {
  local n
  n=$(differing "$1" "$2" "$BELOW_CONSOLE")
  [ "$n" = 0 ] || fail "$1 and $2 differ in $n pixels"
}
