#!/bin/sh
# Runs one Windows test program under Wine, in a Wine prefix and on an X
# server (Xvfb) of its own, made for it and ended with it; the caller's
# display, buses and home stay out.
# Usage: run.sh PROGRAM.exe [QtTest arguments]
set -u
exe="$1"
shift
work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" HOME="$work" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
# Wine 10 aborts at its start ("free(): invalid pointer") when TMPDIR is set.
unset TMPDIR
xvfb=""
end() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap end EXIT
trap 'exit 130' INT TERM
# Wine's windows are X11 windows: the Windows platform plugin needs a display.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
wineboot -i >/dev/null 2>&1
# A program without a console sends QtTest's text to the debugger, and Wine
# gives its stdout nothing: the report goes to a file. The exit status is the
# number of failed tests.
# Wine keeps the QT_* variables from Windows programs: the platform comes
# as Qt's own option, from QUARZEL_QT_PLATFORM (unset for a QtCore test).
platform=""
[ -n "${QUARZEL_QT_PLATFORM:-}" ] && platform="-platform $QUARZEL_QT_PLATFORM"
# shellcheck disable=SC2086
wine "$exe" $platform -o "$work/report.txt,txt" "$@" 2>"$work/wine.err"
status=$?
if ! cat "$work/report.txt" 2>/dev/null; then
    echo "FAIL: $exe wrote no report (exit status $status)"
    tail -20 "$work/wine.err"
    [ "$status" -ne 0 ] || status=1
fi
grep -v 'wine32 is missing\|multiarch\|dpkg --add-architecture\|apt-get install\|ntlm_auth\|^it looks like' "$work/wine.err" >&2
exit $status
