#!/bin/sh
# Fails when a library calls a function that takes a path in the narrow code page: such a call
# cannot name a folder like 三国志8 on a system whose code page lacks those characters. Only
# the wide-character calls may touch a path.
#   wide-paths-only.sh NM LIBRARY...
set -eu
nm="$1"
shift
narrow='^(fopen|fopen64|freopen|_open|_sopen|open|_stat|_stat64|_stati64|stat|_access|access|remove|rename|_unlink|unlink|_mkdir|_rmdir|_chdir|_findfirst|_findfirst64|_fullpath|CreateFileA|MoveFileA|MoveFileExA|ReplaceFileA|CopyFileA|CopyFileExA|DeleteFileA|GetFileAttributesA|GetFileAttributesExA|SetFileAttributesA|FindFirstFileA|FindFirstFileExA|CreateDirectoryA|RemoveDirectoryA|GetFullPathNameA|GetModuleFileNameA)$'
found=0
for lib in "$@"; do
  # Undefined symbols, as "U name" (an import may carry __imp_ in front).
  calls=$("$nm" -u "$lib" | awk '{print $NF}' | sed 's/^__imp_//' | grep -E "$narrow" || true)
  if [ -n "$calls" ]; then
    echo "$(basename "$lib") calls narrow path functions:" $calls
    found=1
  fi
done
[ "$found" -eq 0 ] && echo "only wide-character calls take paths in: $*"
exit "$found"
