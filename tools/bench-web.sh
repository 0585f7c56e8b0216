#!/usr/bin/env bash
# Builds the web page and measures it in headless Chromium: its size, its first paint, and
# opening a full file (128 characters) to the paint that lists them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh web
cmake --preset web >/dev/null
cmake --build build/web -j"$(nproc)"
sample="$(mktemp -d)/svd_sys.sav"
cmake --preset plain >/dev/null
cmake --build build/test -j"$(nproc)" --target make_sample_file
build/test/bin/make_sample_file "$sample"
/usr/bin/python3 bench/page_bench.py build/web/san8editor-web/index.html "$sample" "${1:-7}"
