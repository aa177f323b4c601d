#!/usr/bin/env bash
# Builds the Windows zip (scripts/build-windows.sh) and checks it under Wine
# with Xvfb, as a player on Windows would meet it:
#   - the programs unpack from the zip and say their version;
#   - the replay's frame hashes equal the Linux build's, picture for picture,
#     on the whole game played through and on a wandering script through the
#     menus, panels and pause (text included: both shape it with HarfBuzz);
#   - the game opens its window under a user name with an umlaut, shows the
#     title promptly, keeps its settings in %APPDATA%\Yulehop\ there, and ends
#     with status 0 after Escape twice;
#   - there it reads the player's settings.ini and the gamecontrollerdb.txt
#     beside it, writes his own lines back, and --import installs a pack in
#     %APPDATA%\Yulehop\packs\;
#   - without sound it says so in a Windows message box and ends with status 1;
#   - with Windows set to English it speaks English from the zip's catalogue,
#     as the Linux build does (once po/en.po is there).
# Wine is set to German for every run but that one, as a German player's
# Windows would be; by itself it would say English.
# Needs the Linux build in build/ (the README's build) for the reference hashes.
#   scripts/test-windows.sh [--keep DIR]   DIR keeps the screenshots
#   scripts/test-windows.sh --tools        only install the tools it and the build need
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
keep=""
[ "${1:-}" = "--keep" ] && keep=$2

only_tools=0
[ "${1:-}" = "--tools" ] && only_tools=1
if [ "$only_tools" -eq 1 ]; then "$root/scripts/build-windows.sh" --tools; else "$root/scripts/build-windows.sh"; fi

tools=(wine wine64 xvfb xdotool imagemagick unzip python3 locales)
"$root/scripts/install-missing.sh" "${tools[@]}"
[ "$only_tools" -eq 1 ] && exit 0
for program in yulehop-replay yulehop-autoplay; do
  [ -x "$root/build/$program" ] || { echo "test-windows: build/$program is missing: run the README's build first" >&2; exit 1; }
done

version=$(sed -n 's/^project(yulehop VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
unzip -q "$root/build-windows/yulehop-$version-windows-x64.zip" -d "$work"
game="$work/yulehop-$version-windows-x64"
shots=${keep:-$work/shots}
mkdir -p "$shots"

# Wine's desktop process keeps the display it was first started with: the
# X server comes first.
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# A Wine of our own whose user is called Jürgen, so %APPDATA% holds an umlaut;
# without Mono and Gecko, which nothing here needs.
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" USER=Jürgen
started=$SECONDS
wineboot -i >/dev/null 2>&1
echo "test-windows: Wine prepared in $((SECONDS - started)) s"
# Wine takes Windows' language from LC_ALL, and from the same locale the
# encoding of Linux's file names: where the machine lacks the locale, Wine
# falls back to ASCII and loses the folders named Jürgen. So the two locales
# are made here, for the programs run under Wine alone (LOCPATH): the tools
# that measure the screenshots keep the machine's own numbers' format.
mkdir -p "$work/locales"
for locale in de_DE en_US; do localedef -i "$locale" -f UTF-8 "$work/locales/$locale.UTF-8"; done
german=(env LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8)
english=(env LOCPATH="$work/locales" LC_ALL=en_US.UTF-8)
appdata="$WINEPREFIX/drive_c/users/Jürgen/AppData/Roaming/Yulehop"

failures=0
check() {  # check WHAT CONDITION...
  local what=$1
  shift
  if "$@"; then echo "ok - $what"; else echo "FAIL - $what"; failures=$((failures + 1)); fi
}
windows_path() { echo "Z:${1//\//\\}"; }

# --- Version --------------------------------------------------------------------
said=$("${german[@]}" wine "$game/yulehop.exe" --version 2>/dev/null | tr -d '\r')
check "yulehop.exe --version says 'yulehop $version'" test "$said" = "yulehop $version"

# --- The same pictures as on Linux --------------------------------------------------
"$root/build/yulehop-autoplay" --keys-out "$work/all.keys" >/dev/null
python3 - "$work/wander.keys" <<'PY'
import random, sys
r = random.Random(5)
letters = ["", "L", "R", "S", "U", "D", "N", "+", "-", "P", "LS", "RS"]
weights = [30, 12, 14, 10, 4, 3, 8, 2, 2, 3, 5, 5]
lines = []
while len(lines) < 6000:
    lines += [r.choices(letters, weights)[0]] * r.randint(1, 40)
open(sys.argv[1], "w").write("\n".join(lines[:6000]) + "\n")
PY
same_hashes() {  # same_hashes SCRIPT SEED
  local script=$1 seed=$2 name
  name=$(basename "$script" .keys)-$seed
  (cd "$root" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=/nonexistent XDG_CONFIG_HOME=/nonexistent \
    build/yulehop-replay "$script" --seed "$seed" --frame-hashes "$work/linux-$name" >/dev/null)
  (cd "$game" && "${german[@]}" wine ./yulehop-replay.exe "$(windows_path "$script")" --seed "$seed" \
    --frame-hashes "$(windows_path "$work/windows-$name")" >/dev/null 2>&1)
  local frames differing
  frames=$(wc -l <"$work/linux-$name")
  differing=$(diff "$work/linux-$name" "$work/windows-$name" | grep -c '^>' || true)
  echo "test-windows: $name: $frames frames on Linux, $(wc -l <"$work/windows-$name") under Wine, $differing differ"
  [ "$frames" -gt 0 ] && cmp -s "$work/linux-$name" "$work/windows-$name"
}
check "the whole game played through gives Linux's frames (seed 42)" same_hashes "$work/all.keys" 42
check "a wandering script through menus, panels and pause gives Linux's frames (seed 77)" same_hashes "$work/wander.keys" 77

# --- 60 frames a second ---------------------------------------------------------------
# 20 s of the wandering script at the game's own pace: Windows' timers must
# neither let frames run early nor oversleep them.
head -n 1200 "$work/wander.keys" >"$work/paced.keys"
paced=$(cd "$game" && "${german[@]}" wine ./yulehop-replay.exe "$(windows_path "$work/paced.keys")" --seed 3 --paced 2>&1 >/dev/null |
        grep "frames a second" | tr -d '\r')
echo "test-windows: ${paced#yulehop-replay: }"
rate=$(echo "$paced" | sed -n 's/.*: \([0-9.]*\) frames a second.*/\1/p')
check "the game keeps 60 frames a second (got ${rate:-none})" \
  python3 -c "import sys; sys.exit(0 if abs(float('${rate:-0}') - 60) < 0.6 else 1)"

# --- The window -----------------------------------------------------------------------

window_of() {  # window_of NAME SECONDS: the id of the first window so named, waited for
  local tries=$(($2 * 10))
  for _ in $(seq "$tries"); do
    xdotool search --name "^$1\$" 2>/dev/null | head -n1 && return 0
    sleep 0.1
  done
  return 1
}
brightness() { convert "$1" -format "%[fx:int(mean*1000)]" info:; }
wait_for() {  # wait_for PID SECONDS: sets status to the one it ended with (124: killed)
  local tries=$(($2 * 10))
  for _ in $(seq "$tries"); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then kill "$1"; wait "$1" 2>/dev/null || true; status=124; return; fi
  status=0
  wait "$1" || status=$?
}
# There is no window manager: the key goes to the window given the focus.
press() {  # press WINDOW KEY
  xdotool windowfocus "$1" 2>/dev/null || true
  sleep 0.2
  xdotool key "$2"
}

# The picture's share that differs between two screenshots (0 to 1), colours
# within 20% taken as the same.
differing() {  # compare ends with status 1 when the pictures differ at all
  { compare -metric AE -fuzz 20% "$1" "$2" null: 2>&1 || true; } | awk -v n=$((1024 * 768)) '{printf "%.3f", $1 / n}'
}
# The share of Santa's red in a part of a screenshot (W x H + X + Y).
red_share() { convert "$1" -crop "$2" +repage -fx '(r > 0.6 && g < 0.3 && b < 0.3) ? 1 : 0' -format "%[fx:mean]" info:; }
shoot() { sleep "${2:-0.8}"; import -window root "$shots/$1.png" 2>/dev/null; }
at_least() { python3 -c "import sys; sys.exit(0 if float('$1') >= float('$2') else 1)"; }
below() { python3 -c "import sys; sys.exit(0 if float('$1') < float('$2') else 1)"; }

# Linux's title under the same X server, to compare with the Windows one.
(cd "$root" && SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/linux-config" XDG_DATA_HOME="$work/linux-data" \
  exec build/yulehop >"$work/linux.out" 2>&1) &
linux_pid=$!
linux_window=$(window_of Yulehop 30 || true)
if [ -n "$linux_window" ]; then
  shoot linux-title 2
  press "$linux_window" Escape
fi
wait_for "$linux_pid" 15

# The player Jürgen's own files in %APPDATA%\Yulehop\ before the game first
# runs: settings with a line of his (kept) and one the game tells about, and
# controller mappings beside them, one of them for Windows.
mkdir -p "$appdata"
printf '# Jürgens Einstellungen\n[keys]\nfly = F\n\n[notes]\nfrom = Jürgen\n' >"$appdata/settings.ini"
printf '03000000de1a0000cafe000000000000,Yulehop Test Pad,a:b0,b:b1,start:b7,platform:Windows,\n' \
  >"$appdata/gamecontrollerdb.txt"

# The machine may have no sound card: the dummy driver stands in for one.
(cd "$work" && SDL_AUDIODRIVER=dummy exec "${german[@]}" wine "$game/yulehop.exe" >"$work/game.out" 2>&1) &
game_pid=$!
launched=$(date +%s%N)
window=$(window_of Yulehop 30 || true)
check "the game opens a window named Yulehop" test -n "$window"
[ -n "$window" ] || { echo "test-windows: the game said:"; grep -v "^ALSA" "$work/game.out" || true; }
shown=""
if [ -n "$window" ]; then
  for _ in $(seq 100); do
    import -window root "$shots/title.png" 2>/dev/null || true
    if [ -f "$shots/title.png" ] && [ "$(brightness "$shots/title.png")" -gt 50 ]; then shown=$(date +%s%N); break; fi
    sleep 0.1
  done
fi
check "the title shows within 10 s of the start" test -n "$shown"
if [ -n "$shown" ]; then
  echo "test-windows: first picture $(((shown - launched) / 1000000)) ms after the start"
  shoot title 1.5
  if [ -f "$shots/linux-title.png" ]; then
    share=$(differing "$shots/linux-title.png" "$shots/title.png")
    check "the title looks as on Linux (${share} of the picture differs: the falling snow)" below "$share" 0.03
  fi
fi
if [ -n "$window" ]; then
  press "$window" m                    # sound off: a setting to keep
  press "$window" Return; shoot packs   # the pack choice, the ten levels first
  press "$window" Return; shoot panel   # level 1 and its story
  press "$window" Return; shoot play 1.5
  # Santa starts on the ground left of the first hill (game x 160-184); held Right walks him to its foot.
  xdotool keydown Right; sleep 1; xdotool keyup Right
  shoot walked 0.5
  before=$(red_share "$shots/play.png" 50x56+196+570)
  after=$(red_share "$shots/walked.png" 50x56+196+570)
  check "Return, Return, Return and holding Right walk Santa away (red where he stood: $before, then $after)" \
    at_least "$before" "$(python3 -c "print(max(0.01, 3 * $after))")"
  press "$window" p; shoot pause
  share=$(differing "$shots/walked.png" "$shots/pause.png")
  check "P pauses with the pause picture over the level (${share} differs)" at_least "$share" 0.3
  press "$window" p
  press "$window" Escape; sleep 0.5
  press "$window" Escape
fi
wait_for "$game_pid" 15
check "Escape twice ends the game with status 0 (got $status)" test "$status" = 0
check "the settings are kept in %APPDATA%\\Yulehop\\ under the user Jürgen" \
  grep -q "^muted *= *yes" "$appdata/settings.ini"
check "Jürgen's settings.ini was read there: its [keys] line is told, naming the file" \
  grep -aiqF 'users\Jürgen\AppData\Roaming\Yulehop\settings.ini: [keys] line 3' "$work/game.out"
check "Jürgen's own lines are written back with the game's" grep -q "^from = Jürgen" "$appdata/settings.ini"
check "gamecontrollerdb.txt beside settings.ini is read (its Windows mapping counted)" \
  grep -aiqF 'users\Jürgen\AppData\Roaming\Yulehop\gamecontrollerdb.txt: 1 controller mappings read' \
  "$work/game.out"
[ "$failures" -eq 0 ] || { echo "test-windows: the game said:"; grep -av "^ALSA" "$work/game.out" || true; }

# --- A player whose Windows is in English -------------------------------------------
# Wine set to English (its languages say en-US): the game speaks English from
# locale\en\LC_MESSAGES\yulehop.mo beside it. The pack choice's heading shows
# it: it is not the German one shot above, and it is the Linux build's English
# heading. Without settings.ini, so the system's language decides.
pack_choice() {  # pack_choice NAME FOLDER COMMAND...: the pack choice of the game COMMAND starts, shot as NAME
  local name=$1 folder=$2 pid window
  shift 2
  (cd "$folder" && SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/$name-config" XDG_DATA_HOME="$work/$name-data" \
    exec "$@" >"$work/$name.out" 2>&1) &
  pid=$!
  window=$(window_of Yulehop 30 || true)
  if [ -n "$window" ]; then
    shoot "$name-title" 2
    press "$window" Return; shoot "$name"
    press "$window" Escape; sleep 0.5
    press "$window" Escape
  fi
  wait_for "$pid" 15
}
# The heading across the parchment: the picture's y 80 to 132, x 100 to 700,
# scaled from 800x600 to the screen's 1024x768.
heading=768x67+128+102
differing_in() {  # differing_in AREA A B: the share of AREA (WxH+X+Y) that differs
  local w=${1%%x*} rest=${1#*x}
  convert "$2" -crop "$1" +repage "$work/area-a.png"
  convert "$3" -crop "$1" +repage "$work/area-b.png"
  { compare -metric AE -fuzz 20% "$work/area-a.png" "$work/area-b.png" null: 2>&1 || true; } |
    awk -v n=$((w * ${rest%%+*})) '{printf "%.3f", $1 / n}'
}
if [ -f "$root/po/en.po" ]; then
  check "the zip holds the English catalogue locale\\en\\LC_MESSAGES\\yulehop.mo" \
    test -f "$game/locale/en/LC_MESSAGES/yulehop.mo"
  check "the Linux build has its English catalogue (build/locale/en/LC_MESSAGES/yulehop.mo)" \
    test -f "$root/build/locale/en/LC_MESSAGES/yulehop.mo"
  rm -f "$appdata/settings.ini"
  pack_choice packs-english "$work" "${english[@]}" wine "$game/yulehop.exe"
  pack_choice linux-packs-english "$root" "${english[@]}" build/yulehop
  if [ -f "$shots/packs.png" ] && [ -f "$shots/packs-english.png" ] && [ -f "$shots/linux-packs-english.png" ]; then
    share=$(differing_in "$heading" "$shots/packs.png" "$shots/packs-english.png")
    check "in English the pack choice's heading is not the German one (${share} of it differs)" at_least "$share" 0.05
    share=$(differing_in "$heading" "$shots/linux-packs-english.png" "$shots/packs-english.png")
    check "the English heading is the Linux build's (${share} of it differs)" below "$share" 0.01
  else
    check "the pack choice was shot in German, in English and on Linux in English" false
  fi
else
  echo "skip - the game in English: po/en.po is not there yet"
fi

# --- A pack imported into Jürgen's folder ---------------------------------------------------
mkdir -p "$work/pack/wald"
cp "$game/dat/Santa.map0" "$work/pack/wald/a.map"
printf '[pack]\nname = Wald\nauthor = Jürgen\n[levels]\nlevel1 = a.map\n' >"$work/pack/wald/pack.ini"
(cd "$work/pack" && python3 -c "import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for name in sys.argv[2:]: z.write(name)" "$work/wald.yulehop" wald/pack.ini wald/a.map)
imported=$("${german[@]}" wine "$game/yulehop.exe" --import="$(windows_path "$work/wald.yulehop")" 2>&1 | tr -d '\r' || true)
echo "test-windows: ${imported}"
check "--import installs a pack in %APPDATA%\\Yulehop\\packs\\ under the user Jürgen" \
  cmp -s "$work/pack/wald/a.map" "$appdata/packs/wald/a.map"
check "the imported pack is whole and nothing else is left beside it" \
  test "$(ls -A "$appdata/packs")" = wald -a "$(ls -A "$appdata/packs/wald" | tr '\n' ' ')" = "a.map pack.ini "

# --- A missing level: the error panel in the window ------------------------------------------
cp -r "$game" "$work/broken"
rm "$work/broken/dat/Santa.map0"
(cd "$work" && SDL_AUDIODRIVER=dummy exec "${german[@]}" wine "$work/broken/yulehop.exe" >"$work/broken.out" 2>&1) &
broken_pid=$!
window=$(window_of Yulehop 30 || true)
if [ -n "$window" ]; then
  shoot broken-title 2
  press "$window" Return; sleep 0.5
  press "$window" Return; shoot level-error
  share=$(differing "$shots/broken-title.png" "$shots/level-error.png")
  check "a missing level file shows the level error in the window (${share} differs from the title)" \
    at_least "$share" 0.3
  press "$window" Return; sleep 0.5
  press "$window" Escape
fi
wait_for "$broken_pid" 15
check "after the level error the title's Escape ends the game (status $status)" test "$status" = 0

# --- The editor ----------------------------------------------------------------------------------
(cd "$work" && SDL_AUDIODRIVER=dummy exec "${german[@]}" wine "$game/yulehop-editor.exe" >"$work/editor.out" 2>&1) &
editor_pid=$!
editor=""
for _ in $(seq 300); do
  editor=$(xdotool search --name "^Yulehop Level-Editor" 2>/dev/null | head -n1 || true)
  [ -n "$editor" ] && break
  sleep 0.1
done
check "the editor opens its window" test -n "$editor"
if [ -n "$editor" ]; then
  shoot editor 2
  check "the editor shows a level" at_least "$(brightness "$shots/editor.png")" 50
fi
# The editor asks before it drops a level; the test ends it outright.
kill "$editor_pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wait "$editor_pid" 2>/dev/null || true

# --- No sound: the message box ---------------------------------------------------------------
(cd "$work" && SDL_AUDIODRIVER=nosuchdriver exec "${german[@]}" wine "$game/yulehop.exe" >"$work/box.out" 2>&1) &
box_pid=$!
box=$(window_of "Yulehop - Sound Error" 30 || true)
check "without sound a message box says 'Yulehop - Sound Error'" test -n "$box"
if [ -n "$box" ]; then
  sleep 0.5
  import -window root "$shots/sound-error.png" 2>/dev/null || true
  press "$box" Return
fi
wait_for "$box_pid" 15
check "after the box the game ends with status 1 (got $status)" test "$status" = 1
check "the box's text also goes to stderr" grep -q "Sorry cant Initialize Sound System" "$work/box.out"

echo "test-windows: $failures failed"
[ -n "$keep" ] && echo "test-windows: screenshots in $keep"
[ "$failures" -eq 0 ]
