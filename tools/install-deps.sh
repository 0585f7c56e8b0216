#!/usr/bin/env bash
# Installs the Debian packages this project needs, and only those that are missing, so a second
# run costs nothing. Usage: install-deps.sh run|deb|bench|portable|web|test
set -euo pipefail

run_packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  fonts-arphic-uming fonts-arphic-ukai
  qt6-translations-l10n
)
# Building the Debian package: dpkg-shlibdeps, and file, which CPack uses to find programs.
deb_packages=(
  dpkg-dev file
)
# The benchmarks and the screenshots: a virtual display to drive the window in.
bench_packages=(
  libbenchmark-dev
  xvfb imagemagick xdotool
)
# The portable download: the plugins it carries (Wayland, fcitx5's input method; IBus's comes with
# Qt), patchelf to point the programs at the libraries beside them, and, to test it, a minimal
# Debian made with mmdebstrap.
portable_packages=(
  patchelf
  qt6-wayland fcitx5-frontend-qt6
  mmdebstrap
)
test_packages=(
  libgtest-dev
  libopencc-dev
  clang libclang-rt-14-dev
  openbox x11-utils
  desktop-file-utils appstream
)
# The programs built for Windows, their tests run under Wine, and their zip unpacked; the
# window's tests draw in a virtual display, with the Chinese fonts (the run list's) set up in the
# prefix and Wine's own fonts (the title bar's buttons).
windows_packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  googletest
  wine wine64 fonts-wine
  xvfb
  unzip
  # localedef and the locales' sources: Wine takes the interface language from the locale it is
  # started with, which must exist; the tests make the Chinese ones in the build folder.
  locales
)

# The web page: Debian's Emscripten builds it (and brings python3 and node, which it runs); its
# tests drive it in headless Chromium through Selenium.
web_packages=(
  emscripten
  chromium chromium-driver python3-selenium
)

packages=("${run_packages[@]}")
case "${1:-run}" in
  deb) packages+=("${deb_packages[@]}") ;;
  bench) packages+=("${bench_packages[@]}") ;;
  portable) packages+=("${portable_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  test)
    packages+=("${deb_packages[@]}" "${bench_packages[@]}" "${test_packages[@]}"
      "${portable_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}")
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -q
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
