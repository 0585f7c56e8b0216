#!/bin/sh
# The Wine prefix the Windows tests run in: a throwaway one inside the build folder, without the
# Mono and Gecko installers. Only the window's tests are given a display (wine-display.sh).
#   wine-prefix.sh setup PREFIX DRIVE_D SETTINGS DISPLAY_FOLDER
#                                          makes the prefix (first time only), puts in the font
#                                          stand-ins and display settings of SETTINGS (a .reg
#                                          file in UTF-8), gives it a drive d: in DRIVE_D,
#                                          empties the game's four places and keeps Wine's
#                                          server and desktop running for the tests, the desktop
#                                          on the window tests' display (wine-display.sh): a
#                                          desktop started without one makes no windows
#   wine-prefix.sh cleanup PREFIX DRIVE_D  stops that server
set -eu
action="$1"
export WINEPREFIX="$2"
drive_d="$3"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

case "$action" in
  setup)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot --init >/dev/null 2>&1
      wineserver -w
    fi
    # Chinese fonts for 宋体 and the system's fonts, as a Chinese Windows has them (regedit
    # reads a Unicode file as UTF-16); again each time, so a prefix made before has them too.
    iconv -f UTF-8 -t UTF-16 "$4" >"$WINEPREFIX/drive_c/san8-desktop.reg"
    mkdir -p "$drive_d"
    ln -sfn "$drive_d" "$WINEPREFIX/dosdevices/d:"
    # Left over by a run that was stopped half-way.
    rm -rf "$WINEPREFIX/drive_c/sango8" "$WINEPREFIX/drive_c/san8" \
      "$drive_d/sango8" "$drive_d/san8"
    # Wine's server and services, kept up between the test programs so each one starts
    # quickly, and started here with no tie to ctest's output. The server ends by itself a
    # minute after the last program if the cleanup does not run.
    wineserver -p60 </dev/null >/dev/null 2>&1 &
    if [ -s "$5/display" ]; then
      DISPLAY=":$(head -n1 "$5/display")"
      export DISPLAY
    fi
    wine regedit /S 'C:\san8-desktop.reg' </dev/null >/dev/null 2>&1
    echo "Wine prefix ready: $WINEPREFIX (d: is $drive_d)"
    ;;
  cleanup)
    wineserver -k 2>/dev/null || true
    ;;
  *)
    echo "usage: $0 setup PREFIX DRIVE_D SETTINGS DISPLAY_FOLDER | cleanup PREFIX DRIVE_D" >&2
    exit 2
    ;;
esac
