#!/bin/sh
# Runs one end-to-end scenario against the installed program, as a screen
# reader would drive it: under Xvfb, on a private D-Bus session with the
# accessibility bus, and with a PulseAudio null sink to hear the alarm.
# Usage (inside xvfb-run and dbus-run-session): run.sh BUILD_DIR SCENARIO
set -u
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
scenario="$2"
work="$(mktemp -d /tmp/quarzel-e2e.XXXXXX)"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
bus=
cleanup() {
    [ -n "$bus" ] && kill "$bus" 2>/dev/null
    pulseaudio --kill 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/install" >/dev/null || exit 1
pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
    --load="module-native-protocol-unix" \
    --load="module-null-sink sink_name=nullsink sink_properties=device.description=NullSink" \
    --log-target=stderr 2>"$XDG_RUNTIME_DIR/pulse.log"
for i in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink nullsink

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
/usr/bin/python3 "$here/client.py" "$scenario" "$work/install" "$here/../fixtures"
