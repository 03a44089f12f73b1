#!/usr/bin/env bash
# The installed game, tried as a new user would: `cmake --install` into a
# temporary prefix; the files in their places, the desktop entry and the
# AppStream metadata valid; the program finding its data from wherever the
# tree lies, and saying where it looked when it cannot; then started from the
# desktop entry's command with an empty home, played, saved and quit, started
# again and continued, the save in the XDG data folder and nowhere else.
#   desktop_install_test.sh BUILD_DIR SOURCE_DIR CMAKE APP_ID VERSION
set -euo pipefail
BUILD=$(cd "$1" && pwd) SOURCE=$(cd "$2" && pwd) CMAKE=$3 ID=$4 VERSION=$5
. "$SOURCE/tests/desktop_lib.sh"
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need identify imagemagick

PREFIX="$WORK/prefix"
# The build's install_manifest.txt lists what the player installed (README:
# how to uninstall); this install leaves it as it was.
MANIFEST="$BUILD/install_manifest.txt"
[ ! -f "$MANIFEST" ] || cp "$MANIFEST" "$WORK/manifest"
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  { cat "$WORK/install.log"; fail "cmake --install"; }
if [ -f "$WORK/manifest" ]; then mv "$WORK/manifest" "$MANIFEST"; else rm -f "$MANIFEST"; fi

# ---- the files ------------------------------------------------------------------
BIN="$PREFIX/bin/hoshikuzu"
DESKTOP="$PREFIX/share/applications/$ID.desktop"
METAINFO="$PREFIX/share/metainfo/$ID.metainfo.xml"
[ -x "$BIN" ] || fail "no program at $BIN"
diff -r --exclude='*.tmp*' "$SOURCE/data" "$PREFIX/share/hoshikuzu/data" >"$WORK/data.diff" ||
  fail "the installed data differs from data/: $(head -5 "$WORK/data.diff")"
for f in level/level.csv map/0/map.dat img/common/titleFrame.png img/char/0.png wav/0.wav music/1.mp3; do
  [ -s "$PREFIX/share/hoshikuzu/data/$f" ] || fail "data/$f not installed"
done
for size in 32 64 128 256; do
  icon="$PREFIX/share/icons/hicolor/${size}x$size/apps/$ID.png"
  [ -f "$icon" ] || fail "no icon $icon"
  got=$(identify -format '%m %wx%h %[channels]' "$icon")
  [ "$got" = "PNG ${size}x$size srgba" ] || fail "icon $icon is $got"
done
pass "program, data, icons installed"

out=$(desktop-file-validate "$DESKTOP" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net --strict --pedantic "$METAINFO" >"$WORK/as.log" 2>&1 ||
  { cat "$WORK/as.log"; fail "appstreamcli validate"; }
appstreamcli validate-tree --no-net --strict "$PREFIX" >"$WORK/astree.log" 2>&1 ||
  { cat "$WORK/astree.log"; fail "appstreamcli validate-tree"; }
grep -qx "<release version=\"$VERSION\" date=\"[0-9-]*\"/>" <(sed 's/^ *//' "$METAINFO") ||
  fail "the metadata names no release $VERSION"
EXEC=$(sed -n 's/^Exec=//p' "$DESKTOP")
[ "$EXEC" = "$BIN" ] || fail "the desktop entry starts '$EXEC', not $BIN"
[ "$(sed -n 's/^Icon=//p' "$DESKTOP")" = "$ID" ] || fail "the desktop entry's icon is not $ID"
pass "desktop entry and AppStream metadata valid"

# ---- the program's answers, and where it looks ------------------------------------------
HOME_DIR="$WORK/home"  # a new user's empty home
mkdir -p "$HOME_DIR"
AS_USER=(env -u XDG_DATA_HOME HOME="$HOME_DIR")
as_user() { "${AS_USER[@]}" "$@"; }
[ "$(as_user "$BIN" --version)" = "hoshikuzu (ホシクズノート) $VERSION" ] || fail "--version: $("$BIN" --version)"
help=$(cd "$WORK" && as_user "$BIN" --help) || fail "--help failed"
grep -qx "  data      $PREFIX/share/hoshikuzu/data" <<<"$help" || fail "--help names another data folder: $help"
grep -qx "  save      $HOME_DIR/.local/share/hoshikuzu/savedata.sav" <<<"$help" || fail "--help: $help"
grep -qx "  save      $WORK/xdg/hoshikuzu/savedata.sav" <<<"$(XDG_DATA_HOME="$WORK/xdg" "$BIN" --help)" ||
  fail "--help does not follow XDG_DATA_HOME"
rc=0
"$BIN" --scale 0 2>"$WORK/err" || rc=$?
[ $rc = 2 ] && grep -q -- "--scale" "$WORK/err" || fail "a wrong option gave exit code $rc: $(cat "$WORK/err")"

# The whole tree moved: the program follows.
cp -a "$PREFIX" "$WORK/moved"
grep -qx "  data      $WORK/moved/share/hoshikuzu/data" <<<"$(as_user "$WORK/moved/bin/hoshikuzu" --help)" ||
  fail "the moved program does not find the moved data"
# The program alone: a message that says where it looked, exit code 1, no window.
mkdir -p "$WORK/lonely/bin" "$WORK/empty"
cp "$BIN" "$WORK/lonely/bin/"
rc=0
(cd "$WORK/empty" && env -u DISPLAY -u WAYLAND_DISPLAY "$WORK/lonely/bin/hoshikuzu") 2>"$WORK/err" || rc=$?
[ $rc = 1 ] || fail "without data: exit code $rc, not 1: $(cat "$WORK/err")"
grep -q "$WORK/lonely/share/hoshikuzu/data" "$WORK/err" && grep -q "$WORK/empty/data" "$WORK/err" ||
  fail "without data the message does not say where it looked: $(cat "$WORK/err")"
pass "--version, --help, moved tree, no data"

# ---- played as a new user ------------------------------------------------------------
if [ ! -f "$SOURCE/data/img/common/titleFrame.png" ]; then
  echo "data/img not generated: the game cannot be played"
  exit 77
fi
start_x 1280 1024
SAVE_DIR="$HOME_DIR/.local/share/hoshikuzu"

# in_field NAME: the picture has left the title (differs from NAME) and the
# field's view (inside the frame) is lit and holding still in brightness.
VIEW=288x176+16+16
in_field() {
  local title=$1
  wait_for "the field" \
    'grab field; [ "$(differing field "$title" "$BELOW_CONSOLE")" != 0 ] && brighter field $VIEW 0.2 &&
     sleep 0.3 && grab field2 && [ "$(mean field $VIEW)" = "$(mean field2 $VIEW)" ]' 300
}

cd "$HOME_DIR"  # where a desktop starts programs
start_game "$HOME_DIR" "${AS_USER[@]}" $EXEC
wait_window 640 480
settle title
key z  # a new game
in_field title
pass "new game started from the desktop entry's command"
key x  # the menu: equipment, items, status, save, load
wait_for "the menu" 'grab menu; [ "$(differing menu field 64x56+32+30)" != 0 ]' 100
key Down; key Down; key Down
key z  # save?
key z  # yes
wait_for "the save in $SAVE_DIR" '[ -f "$SAVE_DIR/savedata.sav" ]' 300
key z
[ "$(stat -c %s "$SAVE_DIR/savedata.sav")" = 407048 ] || fail "the save has $(stat -c %s "$SAVE_DIR/savedata.sav") bytes"
quit_game
saves=$(find "$WORK" -name 'savedata.sav*' | sort)
[ "$saves" = "$SAVE_DIR/savedata.sav" ] || fail "saves found: $saves"
[ ! -e "$SAVE_DIR/settings.ini" ] || fail "settings.ini written though nothing was chosen"
pass "saved into $SAVE_DIR and nowhere else"

start_game "$HOME_DIR" "${AS_USER[@]}" $EXEC
settle title2
key Down
wait_for "the cursor on continue" 'grab title3; [ "$(differing title3 title2)" != 0 ]' 100
key z  # continue: refused (the title stays) unless the save was read
in_field title3
quit_game
pass "started again and continued from the save"
echo "install test passed"
