#!/usr/bin/env bash
# Makes docs/screenshot.png: the editor in a virtual X display, with a sample svd_sys.sav opened
# by its open button. Needs Xvfb, xdotool and ImageMagick (bash tools/install-deps.sh bench).
# Usage: screenshot.sh [main] [about] [error] [refused] [restore] [windows] [zh_TW]
# [windows-zh_TW]; without names only
# main. about makes docs/about.png (the About box), error docs/error.png (the error box of a save
# whose 武力 box holds no number), refused docs/refused.png (the tool tip of a name box that
# refuses a character with no Big5 form), restore docs/restore.png (文件 → 恢复备份… after saves
# in two sessions), windows docs/screenshot-windows.png (the Windows window, san8editor.exe
# cross-built, under Wine in its own virtual desktop, with the sample opened from its command
# line), zh_TW docs/screenshot-zh_TW.png and windows-zh_TW docs/screenshot-windows-zh_TW.png (the
# two windows in traditional Chinese, the Windows one under a traditional-Chinese locale).
# SCREENSHOT_BUILD names another build folder to take the editor from.
set -euo pipefail
cd "$(dirname "$0")/.."

shots=("$@")
[ ${#shots[@]} -eq 0 ] && shots=(main)
for shot in "${shots[@]}"; do
  case "$shot" in
    main | about | error | refused | restore | windows | zh_TW | windows-zh_TW) ;;
    *) echo "screenshot.sh: no picture called $shot (main, about, error, refused, restore, windows, zh_TW, windows-zh_TW)" >&2
      exit 2 ;;
  esac
done

# The Qt window's traditional picture comes from a run of its own, in that language.
language=()
if [[ " ${shots[*]} " == *" zh_TW "* ]]; then
  others=()
  for shot in "${shots[@]}"; do [ "$shot" = zh_TW ] || others+=("$shot"); done
  [ ${#others[@]} -gt 0 ] && bash "$0" "${others[@]}"
  shots=(main)
  language=(--language zh_TW)
fi

# The build folder and options of tools/run.sh, so the two share one build.
build="${SCREENSHOT_BUILD:-build/app}"
out=docs/screenshot.png
[ ${#language[@]} -gt 0 ] && out=docs/screenshot-zh_TW.png
qt_shots=()
for shot in "${shots[@]}"; do
  [ "$shot" = windows ] || [ "$shot" = windows-zh_TW ] || qt_shots+=("$shot")
done
targets=(make_sample_file)
[ ${#qt_shots[@]} -gt 0 ] && targets+=(san8editor)
[ -n "${SCREENSHOT_BUILD:-}" ] ||
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSAN8_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" -j"$(nproc)" >/dev/null

# The Windows window: a prefix of its own with the test prefix's Chinese fonts, a virtual desktop
# of Wine's (which draws the window's frame), the desktop's picture cut to the window.
# With zh_TW: the window in traditional Chinese, under a traditional-Chinese locale.
windows_shot() {
  local windows_build=build/windows work prefix out=docs/screenshot-windows.png locale=()
  local arguments=()
  if [ "${1:-}" = zh_TW ]; then
    out=docs/screenshot-windows-zh_TW.png
    locale=(LANG=zh_TW.UTF-8 LC_ALL=zh_TW.UTF-8)
    arguments=(--language zh_TW)
  fi
  cmake -S . -B "$windows_build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE= -DSAN8_BUILD_GUI=OFF >/dev/null
  cmake --build "$windows_build" --target san8editor_win -j"$(nproc)" >/dev/null
  work="$(mktemp -d)"
  prefix="$work/wine"
  (
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY
    wineboot --init >/dev/null 2>&1
    iconv -f UTF-8 -t UTF-16 tests/windows/desktop.reg >"$prefix/drive_c/desktop.reg"
    wine regedit /S 'C:\desktop.reg' >/dev/null 2>&1
    mkdir -p "$prefix/drive_c/sango8"
    "$build/bin/make_sample_file" "$prefix/drive_c/sango8/svd_sys.sav"
    # The program alone in a folder: the tables it carries are used.
    cp "$windows_build/bin/san8editor.exe" "$prefix/drive_c/"
    source tools/xvfb.sh
    start_xvfb 1024x768x24 "$work"
    env "${locale[@]}" wine explorer /desktop=san8,1024x768 'C:\san8editor.exe' "${arguments[@]}" \
      'C:\sango8\svd_sys.sav' >/dev/null 2>&1 &
    mkdir -p docs
    # The desktop is one colour around the window: cut to what differs, once the window stands
    # there whole (Wine's first start in a new prefix takes a while).
    for _ in $(seq 60); do
      sleep 2
      import -window root "$work/desktop.png"
      convert "$work/desktop.png" -fuzz 2% -trim +repage "$work/window.png" 2>/dev/null || continue
      [ "$(identify -format '%w' "$work/window.png")" -gt 600 ] && break
    done
    sleep 2
    import -window root "$work/desktop.png"
    convert "$work/desktop.png" -fuzz 2% -trim +repage "$out"
    echo "Wrote $out ($(identify -format '%wx%h' "$out"))"
    wineserver -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
  )
  rm -rf "$work"
}
for shot in "${shots[@]}"; do
  [ "$shot" = windows ] && windows_shot
  [ "$shot" = windows-zh_TW ] && windows_shot zh_TW
done
[ ${#qt_shots[@]} -eq 0 ] && exit 0
shots=("${qt_shots[@]}")

work="$(mktemp -d)"
xvfb_pid=""
editor_pid=""
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A Wine prefix of our own whose c:\sango8\svd_sys.sav is the sample, so the open button finds it
# at once.
prefix="$work/wine"
mkdir -p "$prefix/drive_c/sango8" "$prefix/dosdevices"
ln -s ../drive_c "$prefix/dosdevices/c:"
"$build/bin/make_sample_file" "$prefix/drive_c/sango8/svd_sys.sav"

source tools/xvfb.sh
start_xvfb 1024x768x24 "$work"

# From a folder without tables, so the ones beside the executable are used.
# A home of its own too, so no launcher's prefix of the machine's user is looked into.
(cd "$work" && HOME="$work" WINEPREFIX="$prefix" QT_QPA_PLATFORM=xcb \
  exec "$OLDPWD/$build/bin/san8editor" "${language[@]}") &
editor_pid=$!

window="$(xdotool search --sync --onlyvisible --class san8editor | head -n1)"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# The client area is the window below its menu bar and is 439 pixels high; Load_Button stands at
# 0, 2 in it, 23 × 22.
menu_height=$((HEIGHT - 439))
xdotool mousemove --window "$window" 11 $((menu_height + 13)) click 1
sleep 0.5
# Away from every control, so no hint or hover shows.
xdotool mousemove 1020 760
sleep 0.5

# The picture of one window, without frame (there is no window manager).
grab() {
  local window="$1" out="$2"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
  echo "Wrote $out (${WIDTH}x${HEIGHT})"
}

mkdir -p docs
for shot in "${shots[@]}"; do
  case "$shot" in
    main)
      grab "$window" "$out"
      ;;
    about)
      # 帮助(&H), then 关于(&A).
      xdotool key --window "$window" alt+h
      sleep 0.5
      xdotool key --window "$window" a
      about="$(xdotool search --sync --onlyvisible --name '关于本软件' | head -n1)"
      sleep 0.5
      grab "$about" docs/about.png
      # Its 关闭 button stands at 248, 136, 41 x 22.
      xdotool mousemove --window "$about" 268 147 click 1
      sleep 0.3
      ;;
    error)
      # Edit_wuli stands at 592, 48 in the client area, 41 x 20; Save_Button at 23, 2, 23 x 22.
      xdotool mousemove --window "$window" 612 $((menu_height + 58)) click --repeat 3 1
      xdotool type --delay 100 -- "abc"
      xdotool mousemove --window "$window" 34 $((menu_height + 13)) click 1
      sleep 0.5
      xdotool mousemove 1020 760
      box="$(xdotool search --sync --onlyvisible --name '^San8editor$' | head -n1)"
      sleep 0.5
      grab "$box" docs/error.png
      xdotool windowfocus --sync "$box" key Return
      sleep 0.3
      ;;
    refused)
      # last_name stands at 256, 32 in the client area, 49 x 20; 坂 has no Big5 form.
      xdotool mousemove --window "$window" 280 $((menu_height + 42)) click 1
      xdotool key --window "$window" End BackSpace BackSpace
      xdotool type --delay 100 -- "坂"
      # The pointer stays on the box: leaving it would take the tool tip away.
      sleep 0.5
      grab "$window" docs/refused.png
      ;;
    restore)
      # Two sessions of saves, so there are copies: 武力 of the first character, then, after the
      # open button, of the second. Edit_wuli stands at 592, 48, 41 x 20; Save_Button at 23, 2;
      # the list's second row about 58, 60.
      for row_y in 0 60; do
        if [ "$row_y" -ne 0 ]; then
          xdotool mousemove --window "$window" 11 $((menu_height + 13)) click 1
          sleep 0.5
          xdotool mousemove --window "$window" 58 $((menu_height + row_y)) click 1
          sleep 0.3
        fi
        xdotool mousemove --window "$window" 612 $((menu_height + 58)) click --repeat 3 1
        xdotool type --delay 100 -- "$((row_y == 0 ? 37 : 88))"
        xdotool mousemove --window "$window" 34 $((menu_height + 13)) click 1
        sleep 0.5
      done
      xdotool mousemove 1020 760
      # 文件(&F), then 恢复备份(&R)….
      xdotool key --window "$window" alt+f
      sleep 0.5
      xdotool key --window "$window" r
      dialog="$(xdotool search --sync --onlyvisible --name '^恢复备份$' | head -n1)"
      sleep 0.5
      grab "$dialog" docs/restore.png
      xdotool windowfocus --sync "$dialog" key Escape
      sleep 0.3
      ;;
  esac
done
