#!/usr/bin/env bash
# Installs what is missing, builds the editor and san8roster, and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh run
cmake --preset app >/dev/null
cmake --build build/app --target san8editor san8roster -j"$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "The editor is built: build/app/bin/san8editor"
  echo "There is no display here to show its window; run it from a desktop session."
  exit 0
fi
exec build/app/bin/san8editor
