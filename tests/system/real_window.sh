#!/usr/bin/env bash
# The game in a real window on a virtual X display, played by a window manager's clicks and
# keys: the launcher's Play, a walk in the city, then the window closed as a user closes it.
# Holds when the game quits by itself with status 0 and has written its save.
#   real_window.sh GAME [PICTURES]
# Exit 77 (skipped) when there is no X server to run.
set -u
game="$1"
pictures="${2:-}"
for tool in Xvfb xdotool openbox wmctrl; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (./check installs it from packages.txt)"
    exit 77
  fi
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  echo "--- the game's output ---"
  tail -n 40 "$work/game.log"
  exit 1
}

# A display number nobody uses.
display=""
for n in $(seq $((100 + RANDOM % 400)) 600); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free display number"
env -u LD_PRELOAD Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || { cat "$work/xvfb.log"; echo "skipped: Xvfb would not start"; exit 77; }
# A window manager, so the window can be closed the way a user closes it.
env -u LD_PRELOAD openbox --sm-disable >"$work/wm.log" 2>&1 &
pids+=($!)
sleep 0.5

mkdir -p "$work/data"
(
  unset SDL_VIDEODRIVER
  export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
  exec "$game"
) >"$work/game.log" 2>&1 &
gamepid=$!
pids+=("$gamepid")

waitlog() {  # waitlog TEXT SECONDS
  for _ in $(seq $(($2 * 10))); do
    grep -q "$1" "$work/game.log" && return 0
    kill -0 "$gamepid" 2>/dev/null || fail "the game ended early, waiting for \"$1\""
    sleep 0.1
  done
  fail "nothing logged \"$1\" within $2 s"
}
picture() {
  [ -n "$pictures" ] && command -v import >/dev/null && mkdir -p "$pictures" &&
    import -window "${win:-root}" "$pictures/$1" 2>/dev/null
  return 0
}
# Clicks a point given from the top left of a 1280x720 window.
click() {
  xdotool mousemove --window "$win" "$1" "$2" sleep 0.1 mousedown 1 sleep 0.15 mouseup 1
}

win=""
for _ in $(seq 300); do
  win="$(xdotool search --name '^Khanpura$' 2>/dev/null | head -1)"
  [ -n "$win" ] && break
  kill -0 "$gamepid" 2>/dev/null || fail "the game ended before its window showed"
  sleep 0.1
done
[ -n "$win" ] || fail "no window named Khanpura within 30 s"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"

# The launcher: the news comes up, and an advertisement over it. Close both, then Play.
waitlog "news. <3" 180
sleep 3
picture window-launcher.png
for attempt in 1 2 3 4 5 6; do
  click 1088 132  # the advertisement's close button
  sleep 1
  click 640 480   # the news's "Got it"
  sleep 1
  click 640 548   # Play
  sleep 3
  grep -q "New Game" "$work/game.log" && break
done
waitlog "New Game" 180
sleep 8
picture window-city.png
# The gift from home, then a walk: forward, a turn, and forward again.
click 640 472
sleep 1
xdotool keydown w sleep 3 keyup w
xdotool keydown a sleep 1 keyup a
xdotool keydown w sleep 2 keyup w
picture window-walk.png

# Closed as a user closes it: the window manager asks the window to close.
wmctrl -c Khanpura || xdotool windowclose "$win"
for _ in $(seq 300); do kill -0 "$gamepid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$gamepid" 2>/dev/null; then fail "the game was still running 30 s after its window was closed"; fi
wait "$gamepid"
status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status"
save="$(find "$work/data" -name savegame.json | head -1)"
[ -n "$save" ] || fail "no save file was written"
# The gift lasts the visit only: the file keeps the field's default.
grep -q '"GiftClaimed": false' "$save" || fail "the save holds the visit's gift: $(head -c 600 "$save")"
# Hunger drains as time passes: below full, the file was written at the quit, after the walk.
grep -qE '"hunger": 100(\.0)?,' "$save" && fail "the save was not written at the quit: $(grep hunger "$save")"
echo "the game quit cleanly and left its save in $save"
