# Sourced by the scripts that package the programs (deb.sh, portable.sh).

# package_build FOLDER [BUILD]: sets `build` to BUILD, the folder of a build already configured
# (the test command gives its own), or else configures a release build in FOLDER in which only
# what is packaged gets built: installing it then builds nothing else.
package_build() {
  build="${2:-}"
  if [ -z "$build" ]; then
    build="$1"
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSAN8_BUILD_TESTS=OFF \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
  fi
}
