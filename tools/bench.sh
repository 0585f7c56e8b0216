#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them: the editor's own work, then start-up to the
# first paint beside an empty window and a window with one line of Chinese text.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh bench
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DSAN8_BENCH=ON -DSAN8_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench -j"$(nproc)" --target san8_bench san8_startup_bench
build/bench/bin/san8_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
QT_QPA_PLATFORM=offscreen build/bench/bin/san8_startup_bench \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null
