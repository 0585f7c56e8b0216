#!/usr/bin/env bash
# Checks the portable download made by tools/portable.sh where nothing is installed: a minimal
# Debian 12 (mmdebstrap, variant minbase) holding only what the download leaves to the system
# (the C library, OpenGL and EGL, the X11 core, fontconfig, D-Bus), made once and kept in
# build/portable-root/. The download is unpacked there into a folder named in Chinese with
# spaces and signs, which the player running it cannot write, and started as that player:
# --version, san8roster export, the window under this machine's Xvfb showing its Chinese text
# with the carried font (not as empty boxes), opening a sample file and saving a change, byte
# for byte what san8roster saves for the same change. Before that, on this machine: the files
# it holds, the C library version it needs, and the menu entry script.
# Must run as root (chroot and mounts, in a mount namespace of its own, so nothing stays mounted
# whatever happens). Usage: check-portable.sh DOWNLOAD SAMPLE_MAKER
#   DOWNLOAD      san8editor-<version>-linux-x86_64.tar.gz
#   SAMPLE_MAKER  make_sample_file of a build for this machine
set -euo pipefail
download="$(realpath "$1")"
sample_maker="$(realpath "$2")"
cd "$(dirname "$0")/.."
source tools/xvfb.sh

version="$(sed -n 's/^project(san8editor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="san8editor-$version-linux-x86_64"
id=io.github.san8editor.San8Editor
# The newest C library and C++ runtime the download may need: Ubuntu 22.04's (README).
glibc_floor=2.35
glibcxx_floor=3.4.30
# Only what every desktop has, as the issue of the download names it.
include=libx11-6,libxcb1,libgl1,libegl1,libfontconfig1,libdbus-1-3
# A folder a player might choose, with the signs a desktop entry must escape.
folder_name='三国志 8 工具 ($5 100%)'

failed=0
fail() {
  echo "check-portable: $*" >&2
  failed=1
}
[ "$(basename "$download")" = "$name.tar.gz" ] || fail "the download is called $(basename "$download")"
[ "$(id -u)" -eq 0 ] || { echo "check-portable: must run as root (chroot)" >&2; exit 1; }

# Under /tmp, which the minimal system shares, so the game file and the X socket are seen there.
work="$(mktemp -d /tmp/san8-portable.XXXXXX)"
root=""
editor_pid=""
xvfb_pid=""
cleanup() {
  # The editor may still be writing in the folder being removed: it ends first.
  # Nothing that fails here may stop the rest.
  if [ -n "$editor_pid" ]; then
    kill "$editor_pid" 2>/dev/null || true
    wait "$editor_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "$root" ]; then rm -rf "$root/opt/san8-check"; fi
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
tar -C "$work" -xzf "$download"
mv "$work/$name" "$work/$folder_name"
tree="$work/$folder_name"

# == What it holds.
expected=(bin/san8editor bin/san8roster bin/qt.conf LICENSE install-desktop-entry
  remove-desktop-entry share/san8editor/pureBig52GBKSbyOrder.txt
  share/san8editor/pureGBK2Big5byOrder.txt share/san8editor/fonts/wqy-microhei.ttc
  share/doc/fonts-wqy-microhei/copyright share/doc/libqt6core6/copyright
  "share/applications/$id.desktop" "share/icons/hicolor/256x256/apps/$id.png"
  plugins/platforms/libqxcb.so plugins/platforms/libqwayland-generic.so
  plugins/wayland-shell-integration/libxdg-shell.so
  plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so
  plugins/platforminputcontexts/libibusplatforminputcontextplugin.so)
for guide in docs/guide-*.md; do expected+=("$guide"); done
for texts in "$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)"/{qt,qtbase}_zh_*.qm; do
  expected+=("share/qt6/translations/$(basename "$texts")")
done
for file in "${expected[@]}"; do
  [ -f "$tree/$file" ] || fail "missing $file"
done
for table in pureBig52GBKSbyOrder.txt pureGBK2Big5byOrder.txt; do
  cmp -s "data/$table" "$tree/share/san8editor/$table" || fail "$table differs from data/"
done

# Every program and library finds the carried libraries relative to itself, and nothing else.
elves=()
while IFS= read -r -d '' file; do
  [ "$(head -c4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] && elves+=("${file#"$tree/"}")
done < <(find "$tree" -type f -print0)
for elf in "${elves[@]}"; do
  case "$elf" in
    bin/*) want='$ORIGIN/../lib' ;;
    lib/*) want='$ORIGIN' ;;
    plugins/*) want='$ORIGIN/../../lib' ;;
    *) fail "a program or library outside bin, lib and plugins: $elf"; continue ;;
  esac
  runpath="$(readelf -d "$tree/$elf" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')"
  [ "$runpath" = "$want" ] || fail "$elf: RUNPATH is '$runpath', not '$want'"
  readelf -d "$tree/$elf" | grep -q '(RPATH)' && fail "$elf has an RPATH"
done

# == The C library and C++ runtime it needs: the highest version any file asks for.
for elf in "${elves[@]}"; do
  objdump -T "$tree/$elf" | { grep -o 'GLIBC\(XX\)\?_[0-9.]*' || true; } | sort -u |
    sed "s|\$| $elf|"
done >"$work/versions"
# newest PREFIX: the highest PREFIX_ version asked for, and a file that asks for it.
newest() {
  sed -n "s/^$1_//p" "$work/versions" | sort -V -k1,1 -s | tail -n1
}
read -r glibc glibc_file < <(newest GLIBC)
read -r glibcxx glibcxx_file < <(newest GLIBCXX)
[ "$(printf '%s\n%s\n' "$glibc" "$glibc_floor" | sort -V | tail -n1)" = "$glibc_floor" ] ||
  fail "$glibc_file needs GLIBC_$glibc, newer than $glibc_floor"
[ "$(printf '%s\n%s\n' "$glibcxx" "$glibcxx_floor" | sort -V | tail -n1)" = "$glibcxx_floor" ] ||
  fail "$glibcxx_file needs GLIBCXX_$glibcxx, newer than $glibcxx_floor"
echo "check-portable: needs GLIBC_$glibc ($glibc_file), GLIBCXX_$glibcxx ($glibcxx_file)"

# == The menu entry, for this user only, then taken away again.
home="$work/home"
mkdir -p "$home"
entry="$home/.local/share/applications/$id.desktop"
# A folder named with "%" is one GLib's menus cannot start the program from: refused, nothing
# written.
if HOME="$home" XDG_DATA_HOME='' "$tree/install-desktop-entry" >"$work/entry.out" 2>&1; then
  fail "install-desktop-entry wrote an entry for a folder named with %"
fi
grep -q '含有“%”' "$work/entry.out" || fail "install-desktop-entry said: $(cat "$work/entry.out")"
[ ! -e "$entry" ] || fail "install-desktop-entry left $entry for a folder named with %"
# Moved to a name with a dollar and spaces, started by a relative path with CDPATH set and a
# relative XDG_DATA_HOME, which the rules say to ignore.
menu_tree="$work/三国志 8 工具 (\$5)"
mv "$tree" "$menu_tree"
# A folder of the same name where CDPATH looks first.
mkdir -p "$home/$(basename "$menu_tree")"
if (cd "$work" && CDPATH="$home:." HOME="$home" XDG_DATA_HOME=rel/share \
    "$(basename "$menu_tree")/install-desktop-entry") >"$work/entry.out" 2>&1; then
  [ ! -e "$work/rel" ] || fail "install-desktop-entry wrote under a relative XDG_DATA_HOME"
  if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || fail "the installed desktop entry does not validate"
    # The path quoted as one argument: $ escaped inside the quotes and that backslash doubled
    # for the entry's string.
    want="Exec=\"$menu_tree/bin/san8editor\" %f"
    want="${want//\$/\\\\\$}"
    grep -qxF "$want" "$entry" || fail "the entry's Exec is $(grep '^Exec=' "$entry"), not $want"
  else
    fail "install-desktop-entry wrote no $entry"
  fi
  for size in 16 32 48 64 128 256; do
    [ -f "$home/.local/share/icons/hicolor/${size}x$size/apps/$id.png" ] ||
      fail "install-desktop-entry put no ${size}x$size icon"
  done
  HOME="$home" XDG_DATA_HOME=rel/share "$menu_tree/remove-desktop-entry" >/dev/null
  left="$(find "$home/.local/share" -name "$id*")"
  [ -z "$left" ] || fail "remove-desktop-entry left $left"
else
  fail "install-desktop-entry failed: $(cat "$work/entry.out")"
fi
mv "$menu_tree" "$tree"

# == The minimal system, made once for this list and these package sources.
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -s "$file" ] && sources+=("$file")
done
key="$(cat "${sources[@]}" | { echo "bookworm minbase $include"; cat; } | sha256sum | cut -c1-16)"
root="$PWD/build/portable-root/$key"
if [ ! -x "$root/bin/sh" ]; then
  echo "check-portable: making the minimal system (once): $root"
  rm -rf "$root.new"
  mkdir -p "$(dirname "$root")"
  mmdebstrap --quiet --variant=minbase --include="$include" bookworm "$root.new" "${sources[@]}"
  mv "$root.new" "$root"
fi
# No Qt there: what the download carries is what is used. (That it has no Chinese font either
# shows below, in the window without the carried one.)
if ls "$root"/usr/lib/x86_64-linux-gnu/libQt6* >/dev/null 2>&1; then
  fail "the minimal system has Qt"
fi

# The download where the player unpacked it, readable but not writable by them; a second copy
# without its font shows what the window looks like on such a system without it.
inside="/opt/san8-check/$folder_name"
rm -rf "$root/opt/san8-check"
mkdir -p "$root/opt/san8-check/no-font"
cp -a "$tree" "$root/opt/san8-check/"
cp -a "$tree" "$root/opt/san8-check/no-font/"
rm -rf "$root/opt/san8-check/no-font/$folder_name/share/san8editor/fonts"
chmod -R go-w "$root/opt/san8-check"

game="$work/game"
mkdir -p "$game" "$work/runtime"
chmod 777 "$game" "$home"
chmod 700 "$work/runtime"
chown 65534:65534 "$work/runtime"
"$sample_maker" "$game/svd_sys.sav"
cp "$game/svd_sys.sav" "$work/original.sav"
chmod 666 "$game/svd_sys.sav"

# Runs a command in the minimal system as the player (nobody), with /proc and this machine's
# /tmp (the X socket, the game file) shared in, in a mount namespace that ends with it.
bare() {
  unshare --mount --propagation private -- sh -c '
    root="$1"; shift
    mount -t proc proc "$root/proc" && mount --rbind /tmp "$root/tmp" &&
      exec chroot --userspec=65534:65534 "$root" "$@"' sh "$root" \
    env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/runtime" \
    ${DISPLAY:+DISPLAY="$DISPLAY"} "$@"
}

# == The libraries it takes from the system: only those of the list and what they load.
# Worked out inside the minimal system, from the list and the programs and libraries on stdin.
read -r -d '' look_inside <<'EOF' || true
read -r _ names
cache="$(ldconfig -p)"
allowed=""
for soname in $names; do
  allowed="$allowed $soname"
  path="$(printf '%s\n' "$cache" | awk -v n="$soname" '$1 == n && /x86-64/ && !f { print $NF; f = 1 }')"
  [ -n "$path" ] && allowed="$allowed $(ldd "$path" | awk '$2 == "=>" { printf "%s ", $1 }')"
done
while read -r _ elf; do
  ldd "$elf" | while read -r soname arrow path _; do
    [ "$arrow" = "=>" ] || continue
    case "$path" in
      /opt/san8-check/*) ;;
      not) echo "$elf: $soname not found" ;;
      *) case " $allowed " in *" $soname "*) ;; *) echo "$elf: $soname from the system ($path)" ;; esac ;;
    esac
  done
done
EOF
unexpected="$(
  {
    echo "ALLOWED $(grep -v -e '^#' -e '^$' packaging/portable/system-libraries | tr '\n' ' ')"
    for elf in "${elves[@]}"; do echo "ELF $inside/$elf"; done
  } | unshare --mount --propagation private -- sh -c '
    mount -t proc proc "$1/proc" && exec chroot "$1" sh -c "$2"' sh "$root" "$look_inside"
)"
[ -z "$unexpected" ] || fail "libraries taken from the minimal system that are not on the list:"$'\n'"$unexpected"

# == Without a display: --version, and san8roster's export through the carried tables.
if answer="$(bare "$inside/bin/san8editor" --version 2>&1)"; then
  [ "$answer" = "$(printf 'san8editor %s\n码表：%s' "$version" "$inside/share/san8editor")" ] ||
    fail "--version said: $answer"
else
  fail "--version failed: $answer"
fi
if table="$(bare "$inside/bin/san8roster" export "$game/svd_sys.sav" 2>"$work/roster.err")"; then
  [ ! -s "$work/roster.err" ] || fail "san8roster export said: $(cat "$work/roster.err")"
  [[ "$table" == *$'\r\n'"0,刘,备,"* ]] || fail "san8roster export did not convert the names: $table"
else
  fail "san8roster export failed: $(cat "$work/roster.err")"
fi

# == The window, on this machine's Xvfb.
start_xvfb 1024x768x24 "$work"
shots="$PWD/build/portable-check"
mkdir -p "$shots"

# Starts the editor of the tree at $1 on the game file; sets window and menu_height.
start_editor() {
  bare "$1/bin/san8editor" "$game/svd_sys.sav" >"$work/editor.log" 2>&1 &
  editor_pid=$!
  window="$(timeout 60 xdotool search --sync --onlyvisible --class san8editor | head -n1)"
  [ -n "$window" ] || { cat "$work/editor.log" >&2; return 1; }
  # The first paint follows the window's mapping; no event says when it is done.
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # The client area is the window below its menu bar, 439 pixels high.
  menu_height=$((HEIGHT - 439))
  window_x=$X
  window_y=$Y
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
}
stop_editor() {
  kill "$editor_pid" 2>/dev/null || true
  wait "$editor_pid" 2>/dev/null || true
  editor_pid=""
}
# The labels 武力 and 智力 stand at 552, 52 and 552, 76 in the client area, 24 x 15: two
# different characters each, where empty boxes would draw the same.
label_difference() {
  convert "$1" -crop "24x15+552+$((menu_height + 52))" +repage "$work/wuli.png"
  convert "$1" -crop "24x15+552+$((menu_height + 76))" +repage "$work/zhili.png"
  compare -metric AE "$work/wuli.png" "$work/zhili.png" null: 2>&1 || true
}

if start_editor "/opt/san8-check/no-font/$folder_name" "$shots/without-font.png"; then
  boxes="$(label_difference "$shots/without-font.png")"
  stop_editor
  # Without the font the labels are boxes, all alike: so the check below can tell.
  [ "$boxes" = 0 ] || fail "without the carried font the labels differ ($boxes pixels): no boxes?"
else
  fail "the window without the font did not start"
fi

if start_editor "$inside" "$shots/window.png"; then
  drawn="$(label_difference "$shots/window.png")"
  [ "$drawn" -gt 20 ] 2>/dev/null ||
    fail "the labels 武力 and 智力 look alike ($drawn pixels differ): empty boxes, not the font"
  # 武力 of the first character (刘备) becomes 88: Edit_wuli at 592, 48 (41 x 20), then the
  # save button at 23, 2 (23 x 22).
  xdotool mousemove --window "$window" 612 $((menu_height + 58)) click --repeat 3 1
  xdotool type --delay 50 -- 88
  xdotool mousemove --window "$window" 34 $((menu_height + 13)) click 1
  for _ in $(seq 100); do
    cmp -s "$game/svd_sys.sav" "$work/original.sav" || break
    sleep 0.1
  done
  import -window root -crop "${WIDTH}x${HEIGHT}+${window_x}+${window_y}" +repage "$shots/saved.png"
  # 文件 → 退出 closes it as a player would: typed (the pointer is over the window, which so
  # has the keyboard without a window manager), the menu given a moment to open.
  xdotool key alt+f
  sleep 0.3
  xdotool key x
  for _ in $(seq 50); do
    kill -0 "$editor_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$editor_pid" 2>/dev/null && fail "文件 → 退出 did not end the editor"
  stop_editor

  # The same change through san8roster, in the same system: the window's save must be the same
  # bytes.
  cp "$work/original.sav" "$game/expected.sav"
  chmod 666 "$game/expected.sav"
  bare "$inside/bin/san8roster" export "$game/expected.sav" |
    awk -F, 'BEGIN { OFS = "," } $1 == "0" { $5 = 88 } { print }' >"$game/changed.csv"
  if bare "$inside/bin/san8roster" import "$game/expected.sav" "$game/changed.csv" >/dev/null \
      2>"$work/import.err"; then
    cmp -s "$game/expected.sav" "$work/original.sav" && fail "san8roster import changed nothing"
    cmp -s "$game/svd_sys.sav" "$work/original.sav" && fail "the window saved nothing"
    cmp "$game/svd_sys.sav" "$game/expected.sav" ||
      fail "the window's save differs from san8roster's for the same change"
  else
    fail "san8roster import failed: $(cat "$work/import.err")"
  fi
  [ -f "$game/svd_sys.sav.bak" ] || fail "the window's save made no backup"
else
  fail "the window did not start"
fi
if grep -qi 'could not\|cannot\|failed to' "$work/editor.log"; then
  echo "check-portable: the editor said:" >&2
  cat "$work/editor.log" >&2
fi

if [ "$failed" -ne 0 ]; then
  echo "check-portable: $name.tar.gz FAILED (pictures in $shots)" >&2
  exit 1
fi
echo "check-portable: $name.tar.gz runs in a minimal Debian 12 from a folder it cannot write:" \
  "--version, san8roster, the window in the carried font, a save (pictures in $shots)"
