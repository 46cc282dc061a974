#!/bin/sh
# The count's tick lateness with the program's timer kind beside the other
# kind, both counts at once on the offscreen platform: on Linux from BUILD,
# or with --wine, the Windows build under Wine (a prefix and an Xvfb of its
# own, ended afterwards).
# Usage: tick_lateness.sh BUILD [SECONDS]   |   tick_lateness.sh --wine BUILD_WIN [SECONDS]
set -eu
wine=""
[ "$1" = "--wine" ] && { wine=1; shift; }
build="$(cd "$1" && pwd)"
seconds="${2:-60}"
work="$(mktemp -d)"
xvfb=""
end() {
    [ -n "$wine" ] && { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap end EXIT
mkdir -p "$work/config" "$work/idiomas" "$work/bin"
cp "$build/config/interface.conf" "$work/config/" 2>/dev/null || cp "$(dirname "$0")/../data/config/interface.conf" "$work/config/"
cp "$(dirname "$0")"/../data/idiomas/*.idioma "$work/idiomas/"
echo "| timer | ticks | median ms | maximum ms | first / last quarter ms | alarm tick ms |"
echo "|---|---|---|---|---|---|"
if [ -z "$wine" ]; then
    cd "$work/bin"
    for kind in program other; do
        [ "$kind" = other ] && kind=coarse
        QT_QPA_PLATFORM=offscreen "$build/bin/tick_lateness" "$kind" "$seconds" >"$work/$kind.out" 2>/dev/null &
    done
    wait
    cat "$work/program.out" "$work/coarse.out"
    exit 0
fi
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME="$work"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
wineboot -i >/dev/null 2>&1
cd "$work/bin"
pids=""
for kind in program precise; do
    wine "$build/bin/tick_lateness.exe" -platform offscreen "$kind" "$seconds" >"$work/$kind.out" 2>"$work/$kind.err" &
    pids="$pids $!"
done
# shellcheck disable=SC2086
wait $pids
cat "$work/program.out" "$work/precise.out"
grep -hv "ALSA\|^$" "$work/program.err" "$work/precise.err" | tail -5 >&2
