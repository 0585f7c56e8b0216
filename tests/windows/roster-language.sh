#!/bin/sh
# san8roster.exe speaks the language of the user's interface, which Wine takes from the locale it
# is started with: traditional Chinese for Taiwan and Hong Kong, simplified for the others.
# Usage: roster-language.sh LOCALES PROGRAM EMULATOR...
# LOCALES holds the Chinese locales the build made (Wine cannot set up one the system lacks).
set -u
locales="$1"
program="$2"
shift 2
if [ ! -d "$locales/zh_TW.UTF-8" ]; then
  echo "no Chinese locale was made for Wine (localedef missing): skipped"
  exit 77
fi
failed=0
for case in "zh_TW.UTF-8 無法辨識的指令「frob」" "zh_HK.UTF-8 無法辨識的指令「frob」" \
    "zh_CN.UTF-8 不认识的命令“frob”" "C.UTF-8 不认识的命令“frob”"; do
  locale="${case%% *}"
  expected="san8roster：${case#* }"
  said="$(env -u LC_ALL -u LC_MESSAGES LOCPATH="$locales" LANG="$locale" "$@" "$program" frob 2>&1)"
  case "$said" in
    "$expected"*) echo "$locale: $expected" ;;
    *)
      echo "$locale: expected \"$expected\", the program said:"
      echo "$said"
      failed=1
      ;;
  esac
done
exit "$failed"
