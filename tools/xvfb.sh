# Sourced by the scripts that drive the window in a virtual display.

# start_xvfb SIZE FOLDER: starts Xvfb on a free display with one screen of SIZE (such as
# 1024x768x24), keeping its log and display number in FOLDER; sets DISPLAY and xvfb_pid. Fails,
# with Xvfb's log, when the display does not come up.
start_xvfb() {
  local size="$1" folder="$2"
  # Xvfb picks a free display and tells which.
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$folder/display" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    echo "Xvfb did not start" >&2
    cat "$folder/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$folder/display")"
}
