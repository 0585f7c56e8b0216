#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the plain build, the web page
# (built with Emscripten and driven in headless Chromium), the Debian
# package (built, unpacked and checked, never installed), the portable download for Linux (run
# in a minimal Debian with nothing installed), the same tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, the Windows programs with their tests under Wine and their zip,
# and a bounded run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh test
jobs="$(nproc)"

echo "== plain build"
# The configurations are CMakePresets.json's.
cmake --preset plain >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"

echo "== web page (Emscripten, driven in headless Chromium)"
web_start=$SECONDS
cmake --preset web >/dev/null
cmake --build build/web -j"$jobs"
# The players' flows come from the plain build, the same table the desktop windows' tests run.
# Debian's python3, which has Selenium, whatever python3 comes first on the PATH.
/usr/bin/python3 tests/web/page_test.py --page build/web/san8editor-web/index.html \
  --flows build/test/bin/web_flow_table
echo "Web page: built and driven in $((SECONDS - web_start)) s"

echo "== Debian package"
deb_start=$SECONDS
# Made from the plain build just tested: the package's layout is what is checked, and a second,
# optimised build of the window would cost more than all the checks.
bash tools/deb.sh build/test
bash tools/check-deb.sh build/test/san8editor_*.deb
echo "Debian package: built and checked in $((SECONDS - deb_start)) s"

echo "== portable download for Linux"
portable_start=$SECONDS
# From the plain build as well, and checked in a minimal Debian 12 made once and kept in
# build/portable-root: chroot and mounts need root.
bash tools/portable.sh build/test
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo bash tools/check-portable.sh build/test/san8editor-*-linux-x86_64.tar.gz \
  build/test/bin/make_sample_file
echo "Portable download: built and checked in $((SECONDS - portable_start)) s"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Each test program runs as one process: the sanitizers' start-up, paid once per process, would
# otherwise cost more than the tests.
cmake --preset sanitizers >/dev/null
cmake --build build/asan -j"$jobs"
ctest --test-dir build/asan --output-on-failure -j"$jobs"

echo "== Windows (MinGW-w64, under Wine)"
# The Windows window, san8roster.exe and the tests; the toolchain file alone leaves the Qt window
# out. No debug information: statically linked, it would triple the programs' size and linking.
cmake --preset windows >/dev/null
cmake --build build/windows -j"$jobs"
ctest --test-dir build/windows --output-on-failure -j"$jobs"
# The download for Windows players, unpacked into a folder named in Chinese and started there.
(cd build/windows && cpack -G ZIP >/dev/null)
bash tools/check-windows-zip.sh build/windows build/test/bin/make_sample_file

echo "== fuzzing (${SAN8_FUZZ_SECONDS:=20} s per target)"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j"$jobs" --target fuzzers
fuzz_failed=0
fuzz_passed=0
for seeds in tests/fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  work="build/fuzz/corpus/$name"
  mkdir -p "$work"
  if build/fuzz/bin/fuzz_"$name" -max_total_time="$SAN8_FUZZ_SECONDS" -max_len=20000 \
      -artifact_prefix="build/fuzz/$name-" -print_final_stats=0 "$work" "$seeds" \
      >"build/fuzz/$name.log" 2>&1; then
    echo "fuzz_$name: no crash in ${SAN8_FUZZ_SECONDS} s (corpus: $(ls "$work" | wc -l) inputs)"
    fuzz_passed=$((fuzz_passed + 1))
  else
    echo "fuzz_$name: FAILED, see build/fuzz/$name.log"
    tail -n 40 "build/fuzz/$name.log"
    fuzz_failed=$((fuzz_failed + 1))
  fi
done
echo "fuzz: $fuzz_passed passed, $fuzz_failed failed"
[ "$fuzz_failed" -eq 0 ]
