# Sourced by the Windows end-to-end tests: a desk of the test's own under
# Wine and ended with it, also when the test fails: an Xvfb, Openbox, a
# PulseAudio with a null sink as Wine's sound device, a new Wine prefix with
# Windows' Arial and the program's log turned on; helpers to find windows,
# take pictures, click and type through XTest (Wine's windows are X11
# windows) and read the program's log. Needs $shots set.
work="$(mktemp -d)"
mkdir -p "$shots"
export WINEPREFIX="$work/prefix" HOME="$work" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
# Wine 10 aborts at its start ("free(): invalid pointer") when TMPDIR is set.
unset TMPDIR
xvfb="" openbox="" pulse="" events=""
end() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    [ -n "$events" ] && kill "$events" 2>/dev/null
    [ -n "$pulse" ] && kill "$pulse" 2>/dev/null && wait "$pulse" 2>/dev/null
    [ -n "$openbox" ] && kill "$openbox" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap end EXIT
trap 'exit 130' INT TERM
fail() {
    echo "FAIL: $*"
    [ -f "$work/program.err" ] && grep -a 'OutputDebugString\|err:' "$work/program.err" | tail -20
    timeout 20 import -window root "$shots/windows-failed.png" 2>/dev/null
    for w in $(xdotool search --name '.' 2>/dev/null); do
        printf 'window %s "%s" %s\n' "$w" "$(xdotool getwindowname "$w" 2>/dev/null)" \
            "$(xwininfo -id "$w" 2>/dev/null | grep -o 'Map State: .*')"
    done
    exit 1
}
step() { printf '%s %s\n' "$(date +%T)" "$*"; }

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
openbox=$!
mkdir -p "$work/pulse"
XDG_RUNTIME_DIR="$work/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" \
    --load="module-null-sink sink_name=quarzeltest" >/dev/null 2>"$work/pulse/log" &
pulse=$!
export PULSE_SERVER="unix:$work/pulse/native"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "the sound server did not start"
pactl subscribe >"$work/pulse/events" 2>/dev/null &
events=$!
streams() { grep -c "'new' on sink-input" "$work/pulse/events"; }
wineboot -i >/dev/null 2>&1
# Windows has Arial; a new Wine prefix draws it with a stand-in of its own.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
# Wine hands no QT_* variable to a Windows program: the program's log is
# turned on where Qt looks for it on Windows, and read where Wine prints a
# program's debugger output (a program without a console logs there).
logging="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/QtProject"
mkdir -p "$logging"
printf '[Rules]\nquarzel.*=true\n' >"$logging/qtlogging.ini"
step "Wine prefix ready"

window() { # the first visible window with exactly this title, waiting up to $2 s
    for _ in $(seq $(( $2 * 5 ))); do
        w="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)"
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.2
    done
    return 1
}
shoot() { timeout 20 import -window "$1" "$shots/$2" 2>/dev/null || fail "no picture of $2"; }

# Wine's GDI drops the thin glyphs of its Tahoma ("I", "!") in Qt's default
# font engine on Windows; Qt's FreeType engine draws them. Given to the
# program in $1 by a qt.conf beside it (Wine keeps QT_* variables from it);
# a real Windows draws Tahoma with GDI.
freetypeUnderWine() {
    printf '[Platforms]\nWindowsArguments = fontengine=freetype\n' >"$1/qt.conf"
}
# The buttons the tests press, at their designed places (client pixels).
# "Configurar" in the countdown window $1; waits for the settings window
# titled $2, gives it the keyboard and prints its id.
openSettings() {
    xdotool mousemove --window "$1" 144 151 click 1
    settings="$(window "$2" 10)" || return 1
    xdotool windowactivate --sync "$settings" 2>/dev/null
    sleep 1
    echo "$settings"
}
saveSettings() { xdotool mousemove --window "$1" 245 435 click 1; }
# "Iniciar" in the countdown window $1, once it has the keyboard.
pressStart() {
    xdotool windowactivate --sync "$1" 2>/dev/null
    xdotool mousemove --window "$1" 88 151 click 1
}
# Types a count into the settings window: the keyboard starts in the hours.
typeCount() {
    xdotool type --delay 80 "$1"; xdotool key Tab; xdotool type --delay 80 "$2"; xdotool key Tab
    xdotool type --delay 80 "$3"
}
# A window other than $1 titled $2 (the alarm box has the program's title).
otherWindow() {
    for _ in $(seq $(( $3 * 5 ))); do
        for w in $(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null); do
            [ "$w" != "$1" ] && { echo "$w"; return 0; }
        done
        sleep 0.2
    done
    return 1
}
# Wine 10 prints each message twice, as OutputDebugStringW passes it on to
# OutputDebugStringA; Wine 8 prints the A form alone: that one is read.
said() { grep -a 'OutputDebugStringA .*quarzel' "$work/program.err" | sed 's/.*OutputDebugStringA //'; }
# Whether Quarzel.exe runs in this test's Wine prefix.
programRunning() {
    for p in $(pgrep -f 'Quarzel\.exe'); do
        tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" && return 0
    done
    return 1
}
# Presses Return on box $1 until it is gone (a loaded machine may take the
# first key before the box has the keyboard); fails after 15 s.
answerBox() {
    for _ in 1 2 3 4 5; do
        xdotool windowactivate --sync "$1" key Return 2>/dev/null
        for _ in $(seq 15); do
            xdotool search --onlyvisible --name '^Quarzel$' 2>/dev/null | grep -qx "$1" || return 0
            sleep 0.2
        done
    done
    fail "the box $1 stayed after Return"
}
closeProgram() {
    # Alt+F4 to the countdown window, once it has the keyboard (Openbox may
    # leave it with another of the program's windows after a box closed).
    for _ in 1 2 3; do
        xdotool windowactivate --sync "$1" 2>/dev/null
        sleep 0.3
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && xdotool key alt+F4
        for _ in $(seq 25); do programRunning || return 0; sleep 0.2; done
    done
    fail "the program did not end when its countdown window closed"
}
