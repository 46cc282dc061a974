#!/bin/sh
# Runs one Windows test program under Wine, in a Wine prefix of its own made
# for it and ended with it; the caller's display, buses and home stay out.
# Usage: run.sh PROGRAM.exe [QtTest arguments]
set -u
exe="$1"
shift
work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" HOME="$work" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
trap 'wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; rm -rf "$work"' EXIT INT TERM
wineboot -i >/dev/null 2>&1
# A program without a console sends QtTest's text to the debugger, and Wine
# gives its stdout nothing: the report goes to a file. The exit status is the
# number of failed tests.
wine "$exe" -o "$work/report.txt,txt" "$@" 2>"$work/wine.err"
status=$?
cat "$work/report.txt" 2>/dev/null || echo "FAIL: $exe wrote no report"
grep -v 'wine32 is missing\|multiarch\|dpkg --add-architecture\|apt-get install\|ntlm_auth\|^it looks like' "$work/wine.err" >&2
exit $status
