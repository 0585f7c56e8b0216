#!/usr/bin/env bash
# Builds the portable download for Linux players on any distribution:
# BUILD/san8editor-<version>-linux-x86_64.tar.gz, one folder to unpack anywhere. It holds the
# install tree (CMake's install rules, the same as the Debian package's) and what only it needs:
# Qt's libraries and every library they load that the system does not provide
# (packaging/portable/system-libraries, and what those load), found with ldd from what the
# programs and the carried plugins load; the platform plugins for X11 and Wayland, the input
# method plugins of fcitx5 and IBus, Qt's Chinese translations, a Chinese font for systems that
# have none, and the licence of each package taken. The programs and libraries find each other
# relative to themselves (RUNPATH $ORIGIN, set with patchelf).
# Usage: portable.sh [BUILD]. Given the folder of a build already configured (the test command
# gives its own), it packages what that build makes instead, and leaves the download there.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh portable
source tools/package-build.sh
package_build build/portable "${1:-}"
build="$(cd "$build" && pwd)"
cmake --build "$build" --target san8editor san8roster san8_icons -j"$(nproc)"

version="$(sed -n 's/^project(san8editor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="san8editor-$version-linux-x86_64"
work="$build/portable"
tree="$work/$name"
rm -rf "$tree" "$build/$name.tar.gz"
mkdir -p "$work"

# The install tree, without debug information, and the download's own files.
cmake --install "$build" --prefix "$tree" --strip >/dev/null
cmake --install "$build" --prefix "$tree" --component portable >/dev/null

# Where the programs look for what is carried (qt.conf beside them, and the font folder the
# editor is built to look in: SAN8_FONTS_INSTALL_DIR).
plugins="$tree/plugins"
translations="$tree/share/qt6/translations"
fonts="$tree/share/san8editor/fonts"
libs="$tree/lib"
mkdir -p "$plugins" "$translations" "$fonts" "$libs"
qt_plugins="$(qtpaths6 --query QT_INSTALL_PLUGINS)"
qt_translations="$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)"

# Every file taken from this system, for the licences of the packages it came from.
taken=()

# The plugins a player's desktop needs: X11 and Wayland (with its window decorations and
# shells), the input methods of fcitx5 and IBus (and Compose), and OpenGL on X11.
plugin_patterns=(
  platforms/libqxcb.so
  platforms/libqwayland-generic.so
  platforms/libqwayland-egl.so
  xcbglintegrations/'*.so'
  wayland-shell-integration/'*.so'
  wayland-decoration-client/'*.so'
  wayland-graphics-integration-client/libqt-plugin-wayland-egl.so
  platforminputcontexts/'*.so'
)
for pattern in "${plugin_patterns[@]}"; do
  found=0
  for plugin in "$qt_plugins"/$pattern; do
    [ -f "$plugin" ] || continue
    kind="$(basename "$(dirname "$plugin")")"
    mkdir -p "$plugins/$kind"
    cp "$plugin" "$plugins/$kind/"
    taken+=("$plugin")
    found=1
  done
  [ "$found" -eq 1 ] || { echo "portable: no Qt plugin $qt_plugins/$pattern" >&2; exit 1; }
done
for plugin in platforminputcontexts/libfcitx5platforminputcontextplugin.so \
  platforminputcontexts/libibusplatforminputcontextplugin.so; do
  [ -f "$plugins/$plugin" ] || { echo "portable: no input method plugin $plugin" >&2; exit 1; }
done

# Qt's own texts in Chinese, every form this system has (simplified, traditional).
chinese=("$qt_translations"/qt_zh_*.qm "$qt_translations"/qtbase_zh_*.qm)
for texts in "${chinese[@]}"; do
  [ -f "$texts" ] || { echo "portable: no Qt translation $texts" >&2; exit 1; }
  cp "$texts" "$translations/"
  taken+=("$texts")
done

# The Chinese font: WenQuanYi Micro Hei (Apache 2.0 or GPL 3 with the font exception), about
# 5 MB. Taken from Debian's package, downloaded once, not installed: installed, it would change
# the fonts every other window of this machine draws with.
font_package=fonts-wqy-microhei
debs="$work/debs"
mkdir -p "$debs"
font_deb="$(ls "$debs"/"$font_package"_*.deb 2>/dev/null | head -n1 || true)"
if [ -z "$font_deb" ]; then
  (cd "$debs" && { apt-get download -q "$font_package" 2>/dev/null ||
    { apt-get update -q >/dev/null && apt-get download -q "$font_package"; }; })
  font_deb="$(ls "$debs"/"$font_package"_*.deb | head -n1)"
fi
font_root="$work/font-package"
rm -rf "$font_root"
dpkg-deb -x "$font_deb" "$font_root"
cp "$font_root"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$fonts/"
mkdir -p "$tree/share/doc/$font_package"
cp "$font_root/usr/share/doc/$font_package/copyright" "$tree/share/doc/$font_package/"
rm -rf "$font_root"

# The libraries: whatever the programs and the plugins load, less what the system provides.
system="$(mktemp)"
trap 'rm -f "$system" "$system.names"' EXIT
# The named libraries and everything they load, as this system resolves them.
ldconfig -p >"$system"
grep -v -e '^#' -e '^$' packaging/portable/system-libraries | while read -r soname; do
  echo "$soname"
  path="$(awk -v n="$soname" '$1 == n && /x86-64/ && !found { print $NF; found = 1 }' "$system")"
  [ -n "$path" ] && ldd "$path" | awk '$2 == "=>" { print $1 } $1 ~ /^\// { n = split($1, p, "/"); print p[n] }'
done | sort -u >"$system.names"
mv "$system.names" "$system"

elves=("$tree"/bin/san8editor "$tree"/bin/san8roster)
while IFS= read -r -d '' plugin; do elves+=("$plugin"); done < <(find "$plugins" -name '*.so' -print0)
missing=0
while read -r soname path; do
  if [ "$path" = "not" ]; then
    echo "portable: $soname is not found on this system" >&2
    missing=1
    continue
  fi
  grep -qxF "$soname" "$system" && continue
  [ -f "$libs/$soname" ] && continue
  cp -L "$path" "$libs/$soname"
  taken+=("$(realpath "$path")")
done < <(for elf in "${elves[@]}"; do ldd "$elf"; done | awk '$2 == "=>" { print $1, $3 }' | sort -u)
[ "$missing" -eq 0 ] || exit 1
chmod 644 "$libs"/*

# Each finds what it loads relative to itself. RUNPATH, unlike an environment variable, is
# the program's own and reaches none of the player's other programs.
for program in "$tree"/bin/san8editor "$tree"/bin/san8roster; do
  patchelf --set-rpath '$ORIGIN/../lib' "$program"
done
for lib in "$libs"/*; do patchelf --set-rpath '$ORIGIN' "$lib"; done
while IFS= read -r -d '' plugin; do
  patchelf --set-rpath '$ORIGIN/../../lib' "$plugin"
done < <(find "$plugins" -name '*.so' -print0)

# The licence of every package a file was taken from, where Debian keeps it. One question to
# dpkg for all of them, each path also without /usr, as a merged /usr lists some files there.
variants=()
for path in "${taken[@]}"; do variants+=("$path" "${path#/usr}"); done
for package in $(dpkg -S "${variants[@]}" 2>/dev/null | sed 's/: .*//; s/:[a-z0-9]*//g; s/, /\n/g' |
  sort -u); do
  if [ -f "/usr/share/doc/$package/copyright" ]; then
    mkdir -p "$tree/share/doc/$package"
    cp "/usr/share/doc/$package/copyright" "$tree/share/doc/$package/"
  fi
done

# One folder, owned by nobody in particular, in name order.
tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner -czf "$build/$name.tar.gz" "$name"
echo "$build/$name.tar.gz: $(du -m "$build/$name.tar.gz" | cut -f1) MB, $(ls "$libs" | wc -l) libraries"
