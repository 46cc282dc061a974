#!/bin/sh
# End to end under Wine: the cross-built program from the build tree, as a
# portable copy, on an Xvfb with Openbox, a Wine prefix of the test's own;
# keys and clicks through XTest (Wine's windows are X11 windows). A 3-second
# count set in the settings window, Save, Start: the alarm box comes up in
# front, the error sound is asked of Windows; OK ends it. Then a custom MP3
# in the settings file, read back at the next start: what Wine does with it.
# A PulseAudio of the test's own (a null sink) is Wine's sound device: what
# reaches it is what Wine played. Last, the copy without Qt's media backend:
# Start says so and the program goes on. Pictures of the windows go to SHOTS.
# Usage: e2e.sh BUILD_DIR SHOTS_DIR
set -u
build="$(cd "$1" && pwd)"
shots="$2"
fixtures="$(cd "$(dirname "$0")/../fixtures" && pwd)"
. "$(dirname "$0")/desk.sh"

# The build tree's bin, config and idiomas, copied: a portable copy.
mkdir -p "$work/Quarzel"
cp -r "$build/bin" "$build/config" "$build/idiomas" "$work/Quarzel/"
rm -f "$work/Quarzel/bin/tst_"*.exe
freetypeUnderWine "$work/Quarzel/bin"

start() {
    (cd "$work/Quarzel/bin" && WINEDEBUG=-all,warn+seh exec wine Quarzel.exe) >"$work/program.out" 2>"$work/program.err" &
}
start
main="$(window Quarzel 60)" || fail "the countdown window did not come"
step "countdown window $main: $(xdotool getwindowname "$main")"
xprop -id "$main" _MOTIF_WM_HINTS _NET_WM_WINDOW_TYPE WM_CLASS
sleep 2
shoot "$main" windows-countdown.png

settings="$(openSettings "$main" 'Quarzel - Configurações')" || fail "the settings window did not come"
step "settings window $settings"
shoot "$settings" windows-settings.png
typeCount 00 00 03
sleep 0.5
saveSettings "$settings"
step "Salvar"
sleep 1
pressStart "$main"
started=$(date +%s)
step "Iniciar"
sleep 1.5
shoot "$main" windows-counting.png
# The user turns to another program while the count runs.
xmessage -geometry +0+0 "another program" &
other=$!
elsewhere="$(window xmessage 10)" || fail "no other program's window"
xdotool windowactivate --sync "$elsewhere" 2>/dev/null
step "another program is active: $(xdotool getactivewindow)"

box="$(otherWindow "$main" Quarzel 10)" || fail "no alarm box within 10 s"
took=$(( $(date +%s) - started ))
step "alarm box $box after about $took s"
[ "$took" -ge 2 ] && [ "$took" -le 7 ] || fail "the alarm came after $took s, not 3"
sleep 1
active="$(xdotool getactivewindow 2>/dev/null)"
step "active window: $active ($(xdotool getwindowname "$active" 2>/dev/null))"
state="$(xprop -id "$main" _NET_WM_STATE | sed 's/.*= //')"
top="$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, //')"
step "the countdown window's state while the box is up: $state; on top: $top (the box: $(printf '0x%x' "$box"))"
# In front with the keyboard, or in front without it, or, where the window
# system keeps another program in front (Windows' foreground lock), asking
# for the user.
if [ "$active" != "$box" ]; then
    [ "$(printf '0x%x' "$box")" = "$top" ] || printf '%s' "$state" | grep -q DEMANDS_ATTENTION \
        || fail "the alarm box is neither in front nor asking for attention"
    step "the box is in front; the keyboard stayed with the other program"
    xdotool windowactivate --sync "$box" 2>/dev/null
fi
timeout 20 import -window root "$shots/windows-alarm.png" 2>/dev/null
step "streams Wine opened on the sound server so far: $(streams)"
xdotool windowactivate --sync "$box" key Return 2>/dev/null
sleep 1
xdotool search --onlyvisible --name '^Quarzel$' 2>/dev/null | grep -qx "$box" && fail "the box stayed after OK"
step "OK: the box is gone"
step "the countdown window's state after OK: $(xprop -id "$main" _NET_WM_STATE | sed 's/.*= //')"
xprop -id "$main" _NET_WM_STATE | grep -q DEMANDS_ATTENTION && fail "the countdown window still asks for attention after OK"
kill "$other" 2>/dev/null
step "the program's log:"
said
# The alarm asked Windows for its error sound, once.
[ "$(said | grep -c 'Asked Windows for its error sound')" -eq 1 ] || fail "the error sound was not asked for exactly once"
# Closing the countdown window ends the program.
sleep 1 # the stop tick, a second after OK
closeProgram "$main"
step "closed: the program ended"
: >"$work/program.err"

# A custom MP3, in the settings file as a user's saved choice: read at the
# next start; Start opens it.
cp "$fixtures/tone.mp3" "$work/Quarzel/tone.mp3"
sound="$(printf 'Z:%s/Quarzel/tone.mp3' "$work" | tr / '\\')"
# Line 10 (from 0) is the sound line; the shipped file ends before it.
[ "$(wc -l <"$work/Quarzel/config/interface.conf")" -eq 10 ] || fail "the shipped settings file changed its lines"
printf '%s\r\n' "$sound" >>"$work/Quarzel/config/interface.conf"
step "second start, the sound line: $(tail -1 "$work/Quarzel/config/interface.conf")"
start
window Quarzel 60 >/dev/null || fail "the countdown window did not come back"
# Half a second in, the start-up load may give the window a new native one.
sleep 2
main="$(window Quarzel 10)" || fail "the countdown window went away"
shoot "$main" windows-countdown-sound.png
settings="$(openSettings "$main" 'Quarzel - Configurações')" || fail "the settings window did not come"
typeCount 00 00 03
saveSettings "$settings"
sleep 1
before="$(streams)"
pressStart "$main"
step "Iniciar with $sound"
box="$(otherWindow "$main" Quarzel 10)" || fail "neither the sound's error nor the alarm came"
sleep 1
timeout 20 import -window root "$shots/windows-sound.png" 2>/dev/null
step "a box after Iniciar; streams opened since: $(( $(streams) - before ))"
step "the program's log:"
said
# The player gave its answer: the file opened (a Windows with its codecs), or
# a reason in the box (Wine 8's Media Foundation opens no file).
said | grep -q 'Opened the sound file\|Cannot open the sound file' || fail "the sound file got no answer"
answerBox "$box"
closeProgram "$main"
: >"$work/program.err"

# The same copy without Qt's media backend (multimedia\), as on a Windows N
# without the Media Feature Pack: Qt would end the program at the first
# player. Start says why in the error box, and the program goes on.
rm -r "$work/Quarzel/bin/multimedia"
start
window Quarzel 60 >/dev/null || fail "the countdown window did not come without multimedia"
sleep 2
main="$(window Quarzel 10)" || fail "the countdown window went away"
settings="$(openSettings "$main" 'Quarzel - Configurações')" || fail "the settings window did not come"
typeCount 00 00 30
saveSettings "$settings"
sleep 1
pressStart "$main"
step "Iniciar without multimedia\\"
box="$(otherWindow "$main" Quarzel 10)" || fail "no box after Iniciar without a media backend"
timeout 20 import -window root "$shots/windows-no-media-backend.png" 2>/dev/null
said | grep 'media backend\|Media Foundation' || fail "the box did not say that the media backend is missing"
sleep 10
programRunning || fail "the program ended without its media backend"
step "10 s later the program still runs"
answerBox "$box"
closeProgram "$main"
echo "PASS"
