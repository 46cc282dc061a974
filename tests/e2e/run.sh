#!/bin/sh
# Runs one end-to-end scenario against the installed program, as a screen
# reader would drive it: on its own X server (with a window manager when one
# is named), its own D-Bus session and accessibility bus, and a PulseAudio
# null sink to hear the alarm.
# Usage: run.sh BUILD_DIR SCENARIO [none|openbox|kwin|kwin-high|mutter|mutter-wayland] [SCALE]
# SCALE: Qt's scale as a desktop sets it, QT_SCALE_FACTOR (1.5, 2) or the
# X resource Xft.dpi (dpi192, set with xrdb as GNOME and Xfce do); 1 by default.
# With BUILD_DIR "installed" the scenario runs the installed package (prefix
# /usr) in the calling user's own home; otherwise the build is installed into
# the run's folder, with a home of its own.
#
# Nothing is taken from the caller's environment, and everything the run
# starts is stopped when it ends, passed or failed: every process it starts
# names the run's folder on its command line or is tracked by pid.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
if [ "${QUARZEL_E2E_CLEAN:-}" != 1 ]; then
    # The locale is the run's own; a scenario about the locale names it.
    exec env -i QUARZEL_E2E_CLEAN=1 PATH=/usr/local/bin:/usr/bin:/bin LANG="${QUARZEL_E2E_LANG:-C.UTF-8}" \
        USER_HOME="$(getent passwd "$(id -u)" | cut -d: -f6)" sh "$here/run.sh" "$@"
fi
build="$1"
scenario="$2"
desktop="${3:-none}"
scale="${4:-1}"
work="$(mktemp -d /tmp/quarzel-e2e.XXXXXX)"
if [ "$build" = installed ]; then
    export HOME="$USER_HOME"
    prefix=/usr
else
    export HOME="$work/home"
    prefix="$work/install"
fi
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=""

cleanup() {
    rc=$?
    [ "$rc" -ne 0 ] && [ -s "$work/wm.log" ] && { echo "--- window manager log"; tail -20 "$work/wm.log"; }
    pulseaudio --kill 2>/dev/null
    # Reverse order of start: the X server and the bus go last.
    for p in $pids; do kill "$p" 2>/dev/null; done
    pkill -f -- "$work" 2>/dev/null
    # Up to 5 s to end on their own, then no more asking.
    for i in $(seq 1 250); do
        alive=""
        for p in $pids; do kill -0 "$p" 2>/dev/null && alive=1; done
        pgrep -f -- "$work" >/dev/null && alive=1
        [ -z "$alive" ] && break
        sleep 0.02
    done
    for p in $pids; do kill -9 "$p" 2>/dev/null; done
    pkill -9 -f -- "$work" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

started() { pids="$1 $pids"; }

if [ "$desktop" != mutter-wayland ]; then
    # The X server picks a free display and tells it; -noreset keeps it up
    # when the program's connection closes between two starts.
    screen=1024x768x24
    [ "$scale" != 1 ] && screen=2048x1536x24
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$screen" -auth "$work/xauth" \
        3>"$work/display" 2>"$work/xvfb.log" &
    started $!
    for i in $(seq 1 400); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
fi

# A session bus that starts no service by itself: a scenario runs the
# notification server it wants, or none.
mkdir "$work/services"
cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <servicedir>$work/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile 2>/dev/null &
started $!
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
for i in $(seq 1 400); do [ -S "$work/bus" ] && break; sleep 0.05; done
[ -S "$work/bus" ] || { echo "FAIL: waited 20 s for the session bus"; exit 1; }

case "$desktop" in
    none) ;;
    openbox)
        echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$work/openbox.xml"
        openbox --sm-disable --config-file "$work/openbox.xml" >"$work/wm.log" 2>&1 & started $!; wm=$! ;;
    kwin|kwin-high)
        # KWin's default focus stealing prevention ("Low") or "High"; no compositing on Xvfb.
        kwriteconfig5 --file "$XDG_CONFIG_HOME/kwinrc" --group Compositing --key Enabled false
        [ "$desktop" = kwin-high ] && \
            kwriteconfig5 --file "$XDG_CONFIG_HOME/kwinrc" --group Windows --key FocusStealingPreventionLevel 3
        KDE_FULL_SESSION=true kwin_x11 --replace >"$work/wm.log" 2>&1 & started $!; wm=$! ;;
    mutter) mutter --x11 --replace --sm-disable >"$work/wm.log" 2>&1 & started $!; wm=$! ;;
    # Xfce's window manager, with its defaults (no settings daemon) and no compositing on Xvfb.
    xfwm4) xfwm4 --replace --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & started $!; wm=$! ;;
    mutter-wayland)
        # GNOME's compositor on a virtual monitor, with its Xwayland for the
        # X11 programs; the program goes there as its launcher sends it.
        mutter --wayland --headless --virtual-monitor 1024x768 --wayland-display wayland-quarzel \
            >"$work/wm.log" 2>&1 & started $!; wm=$!
        for i in $(seq 1 600); do
            grep -q "Using public X11 display" "$work/wm.log" && ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* \
                >/dev/null 2>&1 && break
            sleep 0.05
        done
        display="$(sed -n 's/.*Using public X11 display \(:[0-9]*\),.*/\1/p' "$work/wm.log")"
        [ -n "$display" ] || { echo "FAIL: mutter did not start its Xwayland"; cat "$work/wm.log"; exit 1; }
        export DISPLAY="$display" WAYLAND_DISPLAY=wayland-quarzel
        XAUTHORITY="$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*)"
        export XAUTHORITY ;;
    *) echo "FAIL: unknown desktop $desktop"; exit 1 ;;
esac
if [ "$desktop" != none ]; then
    for i in $(seq 1 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" \
        || { echo "FAIL: waited 30 s for $desktop to start"; exit 1; }
fi

if [ "$build" != installed ]; then
    cmake --install "$build" --prefix "$prefix" >/dev/null || exit 1
fi
pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
    --load="module-native-protocol-unix" \
    --load="module-null-sink sink_name=nullsink sink_properties=device.description=NullSink" \
    --log-target=stderr 2>"$XDG_RUNTIME_DIR/pulse.log"
for i in $(seq 1 200); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "FAIL: waited 20 s for the sound server"; exit 1; }
pactl set-default-sink nullsink

case "$scale" in
    1) export QUARZEL_E2E_SCALE=1 ;;
    dpi*)
        echo "Xft.dpi: ${scale#dpi}" | xrdb -merge || { echo "FAIL: xrdb could not set Xft.dpi"; exit 1; }
        export QUARZEL_E2E_SCALE="$(echo "${scale#dpi}" | awk '{ print $1 / 96 }')" ;;
    *) export QT_SCALE_FACTOR="$scale" QUARZEL_E2E_SCALE="$scale" ;;
esac

# The window manager's process, for a scenario that makes it slow.
export QUARZEL_E2E_WM_PID="${wm:-}"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
# On a Wayland session the launcher's choice: Xwayland, else native Wayland.
[ "$desktop" = mutter-wayland ] && export QT_QPA_PLATFORM="xcb;wayland"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
started $!
/usr/bin/python3 "$here/client.py" "$scenario" "$prefix" "$here/../fixtures" "$desktop"
