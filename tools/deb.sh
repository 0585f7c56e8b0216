#!/usr/bin/env bash
# Builds the Debian package from a release build: build/deb/san8editor_<version>_<arch>.deb.
# Install it with: sudo apt install ./build/deb/san8editor_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh deb
# Only what the package holds is built; cpack then installs it without building the rest.
cmake -S . -B build/deb -DCMAKE_BUILD_TYPE=Release -DSAN8_BUILD_TESTS=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build/deb --target san8editor san8roster san8_icons -j"$(nproc)"
rm -f build/deb/san8editor_*.deb
(cd build/deb && cpack -G DEB >/dev/null)
ls build/deb/san8editor_*.deb
