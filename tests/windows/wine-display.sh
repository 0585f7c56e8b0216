#!/usr/bin/env bash
# The display the Windows window's tests draw in: a virtual X display of its own.
#   wine-display.sh start FOLDER    starts Xvfb on a free display, noted in FOLDER
#   wine-display.sh stop FOLDER     stops it
#   wine-display.sh run FOLDER PREFIX PROGRAM [ARGUMENT...]
#                                   runs PROGRAM under Wine in PREFIX on that display
set -euo pipefail
action="$1"
folder="$2"

case "$action" in
  start)
    mkdir -p "$folder"
    source "$(dirname "$0")/../../tools/xvfb.sh"
    # Nothing of Xvfb's may hold ctest's output open.
    start_xvfb 1024x768x24 "$folder" </dev/null >/dev/null
    echo "$xvfb_pid" >"$folder/pid"
    echo "Display ready: $DISPLAY"
    ;;
  stop)
    if [ -s "$folder/pid" ]; then
      kill "$(cat "$folder/pid")" 2>/dev/null || true
      rm -f "$folder/pid"
    fi
    ;;
  run)
    export WINEPREFIX="$3"
    shift 3
    export DISPLAY=":$(head -n1 "$folder/display")"
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    exec wine "$@"
    ;;
  *)
    echo "usage: $0 start|stop FOLDER | run FOLDER PREFIX PROGRAM..." >&2
    exit 2
    ;;
esac
