#!/usr/bin/env bash
# Start-up of the Windows window under Wine, to its first paint, beside the smallest Win32
# window that shows one line of Chinese text, both started the same number of times in turn in
# one run; then the size of san8editor.exe. Needs the MinGW-w64 toolchain, Wine and Xvfb.
# Usage: bench-windows.sh [RUNS]   (default 15 runs of each)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-15}"

build=build/bench-windows
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DSAN8_BENCH=ON -DSAN8_BUILD_TESTS=OFF -DSAN8_BUILD_GUI=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target san8_win_startup_bench code_tables >/dev/null

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  WINEPREFIX="$work/wine" wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
(unset DISPLAY; wineboot --init >/dev/null 2>&1)
iconv -f UTF-8 -t UTF-16 tests/windows/desktop.reg >"$WINEPREFIX/drive_c/desktop.reg"
source tools/xvfb.sh
start_xvfb 1024x768x24 "$work"
# Wine's server and desktop stay up, so each run is the program's own start-up.
wineserver -p </dev/null >/dev/null 2>&1 &
wine regedit /S 'C:\desktop.reg' </dev/null >/dev/null 2>&1

# One run's wall time in milliseconds.
run_ms() {
  local start end
  start=$(date +%s%N)
  wine "$1" </dev/null >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

editor_times=()
text_times=()
# A first run of each warms the caches and is not counted.
run_ms "$build/bin/startup_win_editor.exe" >/dev/null
run_ms "$build/bin/startup_win_text.exe" >/dev/null
for _ in $(seq "$runs"); do
  editor_times+=("$(run_ms "$build/bin/startup_win_editor.exe")")
  text_times+=("$(run_ms "$build/bin/startup_win_text.exe")")
done
editor=$(printf '%s\n' "${editor_times[@]}" | median)
text=$(printf '%s\n' "${text_times[@]}" | median)
echo "Start-up under Wine to the first paint, median of $runs runs:"
echo "  the editor's Windows window:           ${editor} ms"
echo "  a Win32 window with one Chinese line:  ${text} ms"
echo "  ratio: $(awk -v a="$editor" -v b="$text" 'BEGIN {printf "%.2f", a / b}')"
size=$(stat -c %s "$build/bin/san8editor.exe")
echo "san8editor.exe: $size bytes ($(awk -v s="$size" 'BEGIN {printf "%.2f", s / 1048576}') MiB)"
