#!/usr/bin/env bash
# Checks a Debian package made by tools/deb.sh without installing anything: unpacks it into a
# temporary folder, looks for every file it must hold, validates the desktop entry and the
# AppStream data, and starts the unpacked program with --version from a folder without code
# tables, where it must report the tables of its own tree. Usage: check-deb.sh <package.deb>
set -euo pipefail
deb="$(realpath "$1")"
cd "$(dirname "$0")/.."
[ -f "$deb" ] || { echo "check-deb: no package $1" >&2; exit 1; }
version="$(sed -n 's/^project(san8editor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
arch="$(dpkg --print-architecture)"
id=io.github.san8editor.San8Editor

failed=0
fail() {
  echo "check-deb: $*" >&2
  failed=1
}

[ "$(basename "$deb")" = "san8editor_${version}_${arch}.deb" ] ||
  fail "the package is called $(basename "$deb"), not san8editor_${version}_${arch}.deb"

package="$(dpkg-deb -f "$deb" Package)"
package_version="$(dpkg-deb -f "$deb" Version)"
depends="$(dpkg-deb -f "$deb" Depends)"
recommends="$(dpkg-deb -f "$deb" Recommends)"
description="$(dpkg-deb -f "$deb" Description)"
[ "$package" = san8editor ] || fail "Package is '$package'"
[ "$package_version" = "$version" ] || fail "Version is '$package_version', not $version"
for dependency in fonts-arphic-uming fonts-arphic-ukai libqt6widgets6 libc6; do
  [[ ", $depends," =~ [,\ ]$dependency[\ ,] ]] || fail "Depends lacks $dependency: $depends"
done
[[ "$recommends" == *qt6-translations-l10n* ]] || fail "Recommends lacks qt6-translations-l10n"
# Typing Chinese needs an input method's plugin for Qt 6: fcitx5's, or IBus's (in Qt itself).
suggests="$(dpkg-deb -f "$deb" Suggests)"
[ "$suggests" = "fcitx5-frontend-qt6 | ibus" ] || fail "Suggests is '$suggests'"
[[ "$description" == *三国志* ]] || fail "the description has no Chinese"
[[ "$description" == *"character editor"* ]] || fail "the description has no English"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
dpkg -x "$deb" "$root"

expect_file() {
  [ -f "$root/$1" ] || fail "missing /$1"
}
[ -x "$root/usr/bin/san8editor" ] || fail "missing the program /usr/bin/san8editor"
[ -x "$root/usr/bin/san8roster" ] || fail "missing the program /usr/bin/san8roster"
for table in pureBig52GBKSbyOrder.txt pureGBK2Big5byOrder.txt; do
  expect_file "usr/share/san8editor/$table"
  cmp -s "data/$table" "$root/usr/share/san8editor/$table" || fail "$table differs from data/"
done
expect_file "usr/share/applications/$id.desktop"
expect_file "usr/share/metainfo/$id.metainfo.xml"
expect_file usr/share/doc/san8editor/copyright
for size in 16 32 48 64 128 256; do
  icon="usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  expect_file "$icon"
  if [ -f "$root/$icon" ]; then
    kind="$(file -b "$root/$icon")"
    [[ "$kind" == "PNG image data, $size x $size,"* ]] || fail "$icon is not a $size x $size PNG: $kind"
  fi
done

if [ -f "$root/usr/share/applications/$id.desktop" ]; then
  desktop-file-validate "$root/usr/share/applications/$id.desktop" ||
    fail "the desktop entry does not validate"
  grep -q '^Exec=san8editor %f$' "$root/usr/share/applications/$id.desktop" ||
    fail "the desktop entry does not start the program with %f"
  # The menu speaks both forms of Chinese.
  for language in zh_CN zh_TW zh_HK; do
    for key in Name GenericName Comment Keywords; do
      grep -q "^$key\[$language\]=." "$root/usr/share/applications/$id.desktop" ||
        fail "the desktop entry has no $key[$language]"
    done
  done
fi
if [ -f "$root/usr/share/metainfo/$id.metainfo.xml" ]; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "the AppStream data does not validate"
  grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream data has no release $version"
  for language in zh-CN zh-TW zh-HK; do
    for element in name summary p; do
      grep -q "<$element xml:lang=\"$language\">" "$root/usr/share/metainfo/$id.metainfo.xml" ||
        fail "the AppStream data has no $element in $language"
    done
  done
fi

# No display, and a working folder without tables: the tables must come from the tree itself.
mkdir "$work/elsewhere"
if answer="$(cd "$work/elsewhere" &&
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/san8editor" --version 2>&1)"; then
  expected="$(printf 'san8editor %s\n码表：%s' "$version" "$root/usr/share/san8editor")"
  [ "$answer" = "$expected" ] || fail "--version said: $answer (expected: $expected)"
else
  fail "--version failed: $answer"
fi

# The roster finds the tables of its own tree too: the sample's 劉備 comes out as 刘备, which
# only the tables can do, and nothing is said of tables missing.
"$(dirname "$deb")/bin/make_sample_file" "$work/elsewhere/svd_sys.sav" ||
  fail "no sample file to export (make_sample_file is built beside the package)"
if table="$(cd "$work/elsewhere" && "$root/usr/bin/san8roster" export svd_sys.sav 2>"$work/roster.err")"; then
  [ ! -s "$work/roster.err" ] || fail "san8roster export said: $(cat "$work/roster.err")"
  [[ "$table" == *"slot,姓,名,字,武力"* ]] || fail "san8roster export wrote: $table"
  [[ "$table" == *$'\r\n'"0,刘,备,"* ]] || fail "san8roster export did not convert the names: $table"
else
  fail "san8roster export failed: $(cat "$work/roster.err")"
fi

if [ "$failed" -ne 0 ]; then
  echo "check-deb: $(basename "$deb") FAILED" >&2
  exit 1
fi
echo "check-deb: $(basename "$deb") holds the programs, the tables, the desktop entry, the icons and the AppStream data; it runs from its own tree"
