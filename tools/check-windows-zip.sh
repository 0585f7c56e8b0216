#!/usr/bin/env bash
# Checks the download for Windows players that `cpack -G ZIP` made in a Windows build folder:
# its files, and the programs started from where a player would unpack them, a folder named in
# Chinese on drive C of the build's Wine prefix.
# Usage: check-windows-zip.sh BUILD_DIR SAMPLE_MAKER
#   BUILD_DIR     the Windows build folder (build/windows), with the zip and the Wine prefix
#   SAMPLE_MAKER  make_sample_file of a build for this machine, for a game file to export
set -euo pipefail
cd "$(dirname "$0")/.."

build="$(cd "$1" && pwd)"
sample_maker="$(realpath "$2")"
version="$(sed -n 's/^project(san8editor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="san8editor-$version-windows-x64"
zip="$build/$name.zip"
failed=0
fail() {
  echo "check-windows-zip: $*" >&2
  failed=1
}

[ -f "$zip" ] || { echo "check-windows-zip: no $zip (cpack -G ZIP in $build)" >&2; exit 1; }

# One folder, holding exactly these.
expected=(LICENSE.txt guide-zh_CN.txt guide-zh_TW.txt pureBig52GBKSbyOrder.txt
  pureGBK2Big5byOrder.txt san8roster.exe)
# The window, once the build has it.
[ -f win/CMakeLists.txt ] && expected+=(san8editor.exe)
listed="$(unzip -Z1 "$zip" | grep -v '/$' | sort)"
wanted="$(printf "$name/%s\n" "${expected[@]}" | sort)"
[ "$listed" == "$wanted" ] || fail "the zip holds"$'\n'"$listed"$'\n'"instead of"$'\n'"$wanted"

# The Wine prefix of the Windows tests (made here if ctest has not), with the player's folder
# on its drive C.
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine hands the programs their Chinese arguments from a UTF-8 locale.
export LANG="${LANG:-C.UTF-8}"
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init >/dev/null 2>&1
fi
# Wine's server, stopped again at the end so nothing outlives the check.
trap 'wineserver -k 2>/dev/null || true' EXIT
folder_name="三国志工具"
player="$WINEPREFIX/drive_c/$folder_name"
rm -rf "$player"
mkdir -p "$player"
unzip -q "$zip" -d "$player"
unpacked="$player/$name"
windows_folder="C:\\$folder_name\\$name"

for table in pureBig52GBKSbyOrder.txt pureGBK2Big5byOrder.txt; do
  cmp -s "data/$table" "$unpacked/$table" || fail "$table differs from data/"
done
# The texts as Notepad reads them: a byte order mark, CRLF line ends, the same words.
for pair in LICENSE:LICENSE.txt docs/guide-zh_CN.md:guide-zh_CN.txt \
  docs/guide-zh_TW.md:guide-zh_TW.txt; do
  source="${pair%%:*}"
  text="$unpacked/${pair#*:}"
  [ -f "$text" ] || continue
  [ "$(head -c3 "$text" | od -An -tx1 | tr -d ' ')" == efbbbf ] || fail "$text: no byte order mark"
  [ "$(tail -c +4 "$text" | tr -d '\r')" == "$(cat "$source")" ] || fail "$text differs from $source"
  [ "$(grep -c $'\r$' "$text")" -eq "$(wc -l <"$text")" ] || fail "$text: not every line ends in CRLF"
done

# Started from elsewhere, the programs find the tables beside themselves.
elsewhere="$WINEPREFIX/drive_c/elsewhere"
mkdir -p "$elsewhere"
if [ -f "$unpacked/san8editor.exe" ]; then
  if answer="$(cd "$elsewhere" && wine "$windows_folder\\san8editor.exe" --version 2>&1)"; then
    answer="${answer//$'\r'/}"
    [[ "$answer" == *"san8editor $version"* ]] || fail "san8editor.exe --version said: $answer"
    [[ "$answer" == *"码表"*"$folder_name"* ]] ||
      fail "san8editor.exe --version does not name the tables beside it: $answer"
    echo "$answer"
  else
    fail "san8editor.exe --version failed: $answer"
  fi
fi
# The sample's 劉備 comes out as 刘备 only through the tables; nothing is said of tables missing.
"$sample_maker" "$player/svd_sys.sav"
if table="$(cd "$elsewhere" && wine "$windows_folder\\san8roster.exe" export \
    "C:\\$folder_name\\svd_sys.sav" 2>"$build/roster.err")"; then
  [ ! -s "$build/roster.err" ] || fail "san8roster.exe export said: $(cat "$build/roster.err")"
  [[ "$table" == *$'\r\n'"0,刘,备,"* ]] || fail "san8roster.exe export did not convert the names"
else
  fail "san8roster.exe export failed: $(cat "$build/roster.err")"
fi

# A game's own Wine prefix, laid out as Steam's Proton lays it out
# (steamapps/compatdata/<game>/pfx/drive_c/...): the window started there with no file named, as
# protontricks-launch, Lutris or Bottles start it, opens the game's file at c:\sango8 by itself.
# The prefix here is the tests' one under that name; the probe reads the window's status line.
probe="$build/bin/status_line_probe.exe"
if [ -f "$unpacked/san8editor.exe" ] && [ -f "$probe" ]; then
  compatdata="$build/proton/steamapps/compatdata/2000"
  mkdir -p "$compatdata"
  ln -sfn "$WINEPREFIX" "$compatdata/pfx"
  game="$compatdata/pfx/drive_c/sango8"
  mkdir -p "$game"
  "$sample_maker" "$game/svd_sys.sav"
  source tools/xvfb.sh
  display_folder="$(mktemp -d)"
  start_xvfb 1024x768x24 "$display_folder"
  trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$display_folder"; wineserver -k 2>/dev/null || true' EXIT
  # The calls above ran with no display; a Wine server still up from them keeps a desktop with
  # no driver, and the window would never show. A new server starts with the display.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  (cd "$elsewhere" && WINEPREFIX="$compatdata/pfx" exec wine "$windows_folder\\san8editor.exe") \
    >"$build/proton-editor.log" 2>&1 &
  editor_pid=$!
  # A window that never opened the file, or waits in a dialog, is ended with Wine's server.
  status="$(WINEPREFIX="$compatdata/pfx" wine "$probe" 60 2>&1)" || wineserver -k 2>/dev/null || true
  status="${status//$'\r'/}"
  wait "$editor_pid" ||
    fail "san8editor.exe in the game's prefix ended with a failure: $(tail -n 20 "$build/proton-editor.log")"
  [[ "$status" == "当前打开文件：svd_sys.sav  (1/"* ]] ||
    fail "san8editor.exe in a Proton prefix did not open c:\\sango8\\svd_sys.sav: its status line is '$status'"
  echo "In a Proton prefix the window opened the game's file by itself: $status"
  rm -rf "$game"
  unset DISPLAY
fi
rm -rf "$player" "$elsewhere"

if [ "$failed" -ne 0 ]; then
  echo "check-windows-zip: $name.zip FAILED" >&2
  exit 1
fi
echo "check-windows-zip: $name.zip holds ${expected[*]}; unpacked into C:\\$folder_name, its programs find their tables"
