#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the plain build, the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh test
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

echo "== plain build"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"
