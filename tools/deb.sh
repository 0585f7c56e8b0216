#!/usr/bin/env bash
# Builds the Debian package: build/deb/san8editor_<version>_<arch>.deb, from a release build.
# Install it with: sudo apt install ./build/deb/san8editor_<version>_<arch>.deb
# Usage: deb.sh [BUILD]. Given the folder of a build already configured (the test command gives
# its own), it packages what that build makes instead, and leaves the package there.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh deb
source tools/package-build.sh
package_build build/deb "${1:-}"
# The sample-file maker is not packaged: the package check exports a sample file with it.
cmake --build "$build" --target san8editor san8roster san8_icons make_sample_file -j"$(nproc)"
rm -f "$build"/san8editor_*.deb
(cd "$build" && cpack >/dev/null)
ls "$build"/san8editor_*.deb
