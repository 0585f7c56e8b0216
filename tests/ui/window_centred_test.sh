#!/usr/bin/env bash
# The editor in a real X display with a window manager that draws a title bar and borders: the
# window as the player sees it, frame included, stands in the middle of the screen.
# Usage: window_centred_test.sh <san8editor>. Skips (77) where Xvfb or a window manager is missing.
set -euo pipefail
editor="$(realpath "$1")"
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb 1280x1024x24 "$work"
pids+=("$xvfb_pid")
openbox >"$work/wm.log" 2>&1 &
pids+=($!)
sleep 1

mkdir -p "$work/home"
(cd "$work" && HOME="$work/home" WINEPREFIX="$work/none" QT_QPA_PLATFORM=xcb exec "$editor") &
pids+=($!)
window="$(timeout 20 xdotool search --sync --onlyvisible --class san8editor | head -n1)"

# The window manager frames the window, then the editor moves it once more: wait until it has
# a frame and has stood still for a second.
last=""
still=0
for _ in $(seq 100); do
  sleep 0.2
  now="$(xwininfo -id "$window" | grep -E 'Absolute|Width|Height' | tr -s ' ' | tr '\n' ' ')"
  extents="$(xprop -id "$window" _NET_FRAME_EXTENTS)"
  if [[ "$extents" == *=* ]] && [ "$now$extents" = "$last" ]; then
    still=$((still + 1))
    [ "$still" -ge 5 ] && break
  else
    still=0
  fi
  last="$now$extents"
done

read -r x y w h < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
  /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[ "$top" -gt 0 ] || { echo "FAIL: the window manager drew no title bar"; exit 1; }

frame_x=$((x - left)); frame_y=$((y - top))
frame_w=$((w + left + right)); frame_h=$((h + top + bottom))
# Twice the centres, so halves stay whole numbers.
dx=$((2 * frame_x + frame_w - 1280)); dy=$((2 * frame_y + frame_h - 1024))
echo "frame ${frame_w}x${frame_h} at ${frame_x},${frame_y}; off centre by $((dx / 2)),$((dy / 2)) px"
if [ "${dx#-}" -gt 2 ] || [ "${dy#-}" -gt 2 ]; then
  echo "FAIL: the frame is not centred on the screen"
  exit 1
fi
