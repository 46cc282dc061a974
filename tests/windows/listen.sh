#!/bin/sh
# Listens to the alarm of the installed Windows build under Wine. The sound
# server's null sink is Wine's sound device; what reaches it is recorded and
# measured with sox against the file itself (decoded by GStreamer): a 3-s
# count with an MP3 and then a WMA as the alarm sound must ring the file's
# tone, its frequency within 2% and its length within 100 ms, and nothing
# may sound after OK. Then a second output device: the default output
# changes between Start and the alarm, and the alarm must ring on the new
# one (a user who plugs in headphones while the count runs).
# Usage: listen.sh BUILD_DIR SHOTS_DIR
set -u
build="$(cd "$1" && pwd)"
shots="$2"
fixtures="$(cd "$(dirname "$0")/../fixtures" && pwd)"
. "$(dirname "$0")/desk.sh"

# Installed as a user's copy is (bin, config, idiomas), from the build's
# own install rules.
cmake --install "$build" --prefix "$work/Quarzel" >"$work/install.log" 2>&1 || fail "cmake --install failed"
freetypeUnderWine "$work/Quarzel/bin"
# The shipped settings file ends before the sound's line (line 11).
[ "$(wc -l <"$work/Quarzel/config/interface.conf")" -eq 10 ] || fail "the shipped settings file changed its lines"
cp "$work/Quarzel/config/interface.conf" "$work/shipped.conf"

# A recorder on the default source moves with the default output: the
# default source is one that nothing plays to.
pactl load-module module-null-sink sink_name=quarzelnothing >/dev/null || fail "no null sink for the recorders"
pactl set-default-source quarzelnothing.monitor
# Recordings are raw, 44.1 kHz, 16 bits, stereo: a second is this many bytes.
second=176400
raw="-t raw -r 44100 -e signed -b 16 -c 2"
record() { # SINK FILE: records the sink's monitor into FILE; prints the recorder's pid
    parec -d "$1.monitor" --format=s16le --rate=44100 --channels=2 --raw >"$2" 2>/dev/null &
    echo $!
}
peak() { # sox input → its peak amplitude (0 to 1)
    # shellcheck disable=SC2086
    sox "$@" -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }'
}
tailPeak() { # FILE SECONDS → the peak of the last SECONDS recorded
    # shellcheck disable=SC2086
    tail -c "$(awk -v s="$2" -v b="$second" 'BEGIN { printf "%d", s * b / 4 * 4 }')" "$1" | peak $raw -
}
size() { stat -c %s "$1"; }
# The sounding part of a sound (sox input), from its first to its last sample
# above 1% of full scale: "FREQUENCY LENGTH PEAK" (Hz, s, 0 to 1).
measure() {
    sox "$@" "$work/sounding.wav" remix - silence 1 0.005 1% reverse silence 1 0.005 1% reverse 2>/dev/null \
        || { echo "0 0 0"; return; }
    stats="$(sox "$work/sounding.wav" -n stat 2>&1)"
    printf '%s %s %s\n' "$(printf '%s\n' "$stats" | awk '/^Rough/ { print $3 }')" \
        "$(printf '%s\n' "$stats" | awk '/^Length/ { print $3 }')" \
        "$(printf '%s\n' "$stats" | awk '/^Maximum amplitude/ { print $3 }')"
}
# Whether "FREQUENCY LENGTH PEAK" $1 is the tone of $2: within 2% and 100 ms.
sameTone() {
    printf '%s %s\n' "$1" "$2" | awk '{ d = $1 - $4; if (d < 0) d = -d; l = $2 - $5; if (l < 0) l = -l
                                         exit !($3 > 0.02 && d <= 0.02 * $4 && l <= 0.1) }'
}
# Waits until FILE has grown by SECONDS of sound, for at most 30 s.
grown() {
    want=$(( $(size "$1") + $2 * second ))
    for _ in $(seq 150); do [ "$(size "$1")" -ge "$want" ] && return 0; sleep 0.2; done
    return 1
}
# Waits until the last 0.3 s recorded in FILE sound (over 2% of full
# scale), for at most $2 s.
sounding() {
    for _ in $(seq $(( $2 * 5 ))); do
        sleep 0.2
        [ "$(size "$1")" -gt "$second" ] || continue
        awk -v p="$(tailPeak "$1" 0.3)" 'BEGIN { exit !(p > 0.02) }' && return 0
    done
    return 1
}
# Waits until the last half second recorded in FILE is silent (under 0.2%),
# for at most $2 s.
ended() {
    for _ in $(seq $(( $2 * 5 ))); do
        sleep 0.2
        awk -v p="$(tailPeak "$1" 0.5)" 'BEGIN { exit !(p < 0.002) }' && return 0
    done
    return 1
}
# The sound server's playback streams, as "STREAM SINK CORKED" lines.
playing() {
    pactl list sink-inputs | awk '/^Sink Input #/ { sub("#", "", $3); n = $3 }
                                  /^[ \t]*Sink:/ { s = $2 } /^[ \t]*Corked:/ { print n, s, $2 }'
}

# A start with FILE as the user's saved alarm sound and a 3-s count saved;
# the countdown window in $main.
startWith() {
    cp "$fixtures/$1" "$work/Quarzel/$1"
    cp "$work/shipped.conf" "$work/Quarzel/config/interface.conf"
    printf '%s\r\n' "$(printf 'Z:%s/Quarzel/%s' "$work" "$1" | tr / '\\')" >>"$work/Quarzel/config/interface.conf"
    : >"$work/program.err"
    (cd "$work/Quarzel/bin" && WINEDEBUG=-all,warn+seh exec wine Quarzel.exe) >"$work/program.out" 2>"$work/program.err" &
    window Quarzel 60 >/dev/null || fail "the countdown window did not come"
    # Half a second in, the start-up load may give the window a new native one.
    sleep 2
    main="$(window Quarzel 10)" || fail "the countdown window went away"
    settings="$(openSettings "$main" 'Quarzel - Configurações')" || fail "the settings window did not come"
    typeCount 00 00 03
    saveSettings "$settings"
    sleep 1
}

# Rings FILE's alarm and checks what SINK heard; OTHER (a second sink, or
# empty) must hear nothing. CHANGE, when given, is run between Start and
# the alarm.
listen() {
    file="$1" sink="$2" other="$3" change="$4"
    gst-launch-1.0 -q filesrc location="$fixtures/$file" ! decodebin ! audioconvert \
        ! audio/x-raw,format=S16LE ! wavenc ! filesink location="$work/reference.wav" \
        || fail "GStreamer cannot decode $file"
    expected="$(measure "$work/reference.wav")"
    step "$file itself: $expected (Hz, s, peak)"
    startWith "$file"
    heard="$work/heard-$file.raw"
    recorder="$(record "$sink" "$heard")"
    elsewhere=""
    [ -n "$other" ] && { elsewhere="$work/elsewhere-$file.raw"; otherRecorder="$(record "$other" "$elsewhere")"; }
    grown "$heard" 1 || fail "nothing recorded from $sink"
    pressStart "$main"
    started=$(date +%s)
    step "Iniciar with $file"
    sleep 0.5
    if [ -n "$change" ]; then
        $change
        step "after Iniciar: $change; streams (stream sink corked): $(playing | tr '\n' ' ')"
        before="$(playing | awk '{ print $1 }')"
    fi
    box="$(otherWindow "$main" Quarzel 15)" || fail "no alarm box within 15 s"
    step "alarm box after about $(( $(date +%s) - started )) s"
    sounding "$heard" 20 || {
        said
        step "peak on $sink: $(peak $raw "$heard")"
        [ -n "$elsewhere" ] && step "peak on $other: $(peak $raw "$elsewhere")"
        fail "$sink heard nothing from $file within 20 s of the alarm"
    }
    if [ -n "$change" ]; then
        # The sound server itself moves a stream that follows its default to
        # the new default: what rings must be a stream opened after the
        # change, not Start's moved there.
        now="$(playing)"
        step "ringing; streams (stream sink corked): $(printf '%s' "$now" | tr '\n' ' ')"
        ringing="$(printf '%s\n' "$now" | awk '$3 == "no" { print $1 }')"
        [ -n "$ringing" ] || fail "no stream plays"
        for s in $before; do
            printf '%s\n' "$ringing" | grep -qx "$s" && fail "the stream opened at Start ($s) plays the alarm"
        done
    fi
    ended "$heard" 20 || fail "the tone of $file did not end within 20 s"
    okAt="$(size "$heard")"
    answerBox "$box"
    step "OK"
    grown "$heard" 1 || fail "the recording stopped after OK"
    kill "$recorder"
    [ -n "$elsewhere" ] && kill "$otherRecorder"
    sleep 0.3
    got="$(measure $raw "$heard")"
    step "$sink heard: $got (Hz, s, peak)"
    sameTone "$got" "$expected" || fail "$sink heard $got, not the tone of $file ($expected)"
    after="$(tail -c +$(( okAt + 1 )) "$heard" | peak $raw -)"
    step "after OK: peak $after over $(( ($(size "$heard") - okAt) * 10 / second ))/10 s"
    awk -v p="$after" 'BEGIN { exit !(p < 0.002) }' || fail "sound after OK (peak $after)"
    if [ -n "$elsewhere" ]; then
        left="$(peak $raw "$elsewhere")"
        step "$other heard: peak $left"
        awk -v p="$left" 'BEGIN { exit !(p < 0.002) }' || fail "$other heard the alarm too (peak $left)"
    fi
    said
    closeProgram "$main"
}

listen tone.mp3 quarzeltest "" ""
listen tone.wma quarzeltest "" ""

# A second output device, the default from the next Start on; during the
# count the default goes back to the first: the alarm rings there. (Wine
# shows a program one output device, the sound server's default, whichever
# it is: the stream that Start opened would be moved by the sound server.)
pactl load-module module-null-sink sink_name=quarzelheadset >/dev/null || fail "no second null sink"
pactl set-default-sink quarzelheadset
toFirst() { pactl set-default-sink quarzeltest; }
listen tone.mp3 quarzeltest quarzelheadset toFirst
echo "PASS"
