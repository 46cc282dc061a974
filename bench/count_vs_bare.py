#!/usr/bin/python3
"""CPU per hour of counting on xcb, from the scheduler's own clock: the first
field of /proc/PID/schedstat (nanoseconds on a CPU, no sampling) for each
program and for its own X server. Side by side in one run, each on its own
Xvfb with no window manager: the program (bench_tick --hour), a bare Qt window
whose line edit counts down (bare_window --count), the same window whose timer
changes nothing (bare_window --idle), a program without Qt that only wakes once
a second (bare_wake), with --before the program of another build, and the
peers a user would install instead (KTimer, KTeaTime, GNOME Clocks) where
installed. All start together; after WARMUP s the counters are read, and again
SECONDS s later. getrusage is left out: it charges this machine's 4 ms ticks at
random. Each has a session bus of its own, as on a desktop, where the program's
taskbar signals go; its daemon's CPU is printed apart.
Usage: count_vs_bare.py BUILD_DIR [SECONDS [ROUNDS]] [--before OTHER_BUILD_DIR]
(run by hand, never a test)"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

args = sys.argv[1:]
def program_in(build_dir, name):
    """A program of a build: in bin/, or in bench/ in builds made before the programs shared one folder."""
    path = os.path.join(build_dir, "bin", name)
    return path if os.path.exists(path) else os.path.join(build_dir, "bench", name)


before = None
if "--before" in args:
    i = args.index("--before")
    before = os.path.abspath(args[i + 1])
    del args[i:i + 2]
build = os.path.abspath(args[0])
seconds = int(args[1]) if len(args) > 1 else 120
rounds = int(args[2]) if len(args) > 2 else 3
WARMUP = 5
life = str(WARMUP + seconds + 30)  # the programs outlive the measurement
programs = {"Quarzel (bench_tick --hour)": [build + "/bin/bench_tick", "--hour", life]}
if before:
    programs["Quarzel, other build"] = [program_in(before, "bench_tick"), "--hour", life]
programs.update({
    "bare Qt window, line edit counting": [build + "/bin/bare_window", "--count", life],
    "bare Qt window, timer only": [build + "/bin/bare_window", "--idle", life],
    "bare C program, one wake a second": [build + "/bin/bare_wake", life],
})


# The timers a user would install instead, from Debian's archive, each counting
# an hour: set up by its own configuration file or command line in a HOME of its
# own, and where only a click starts the count, clicked with xdotool on the
# fixed screen of its own X server. Each is left out, and said so, when it is
# not installed (apt-get install ktimer kteatime gnome-clocks xdotool x11-apps).
def ktimer_setup(home):
    # One job of an hour, started (state 2), running a command that does nothing.
    os.makedirs(f"{home}/.config", exist_ok=True)
    open(f"{home}/.config/ktimerrc", "w").write(
        "[Jobs]\nNumber=1\n\n[Job0]\nCommand=true\nConsecutive=false\nDelay=3600\nLoop=false\n"
        "OneInstance=true\nState=2\nValue=3600\n")


def clocks_setup(home):
    # One timer of an hour in its settings, read from GLib's key file.
    os.makedirs(f"{home}/.config/glib-2.0/settings", exist_ok=True)
    open(f"{home}/.config/glib-2.0/settings/keyfile", "w").write(
        "[org/gnome/clocks]\ntimers=[{'duration': <int32 3600>, 'name': <'bench'>}]\n")


def clocks_start(env):
    # Its window opens at the top left of the 1024x768 screen: the Timer tab,
    # then the timer's play button.
    for _ in range(100):
        if subprocess.run(["xdotool", "search", "--name", "Clocks"], env=env, capture_output=True).returncode == 0:
            break
        time.sleep(0.1)
    time.sleep(1)
    subprocess.run(["xdotool", "mousemove", "626", "27", "click", "1"], env=env, check=True)
    time.sleep(1)
    subprocess.run(["xdotool", "mousemove", "433", "228", "click", "1"], env=env, check=True)


PEERS = {
    "KTimer, a job counting an hour": dict(command=["ktimer"], setup=ktimer_setup, binary="ktimer"),
    "KTeaTime, a tea of an hour": dict(command=["kteatime", "--time", "3600"], binary="kteatime",
                                       on_screen=False),
    "GNOME Clocks, a timer of an hour": dict(command=["gnome-clocks"], setup=clocks_setup, start=clocks_start,
                                             binary="gnome-clocks",
                                             env={"GSETTINGS_BACKEND": "keyfile", "GSK_RENDERER": "cairo"}),
}
peers = {}
for name, peer in PEERS.items():
    if shutil.which(peer["binary"]) and (not peer.get("start") or shutil.which("xdotool")):
        peers[name] = peer
        programs[name] = peer["command"]
    else:
        print(f"left out, not installed: {name}")


def screen(env):
    """The whole screen of the program's X server, as xwd dumps it."""
    return subprocess.run(["xwd", "-root", "-silent"], env=env, capture_output=True, check=True).stdout


def schedstat(pid):
    """Nanoseconds on a CPU and times scheduled, of every thread of the process."""
    ns = runs = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            fields = open(f"/proc/{pid}/task/{tid}/schedstat").read().split()
        except FileNotFoundError:
            continue  # a thread that ended meanwhile
        ns += int(fields[0])
        runs += int(fields[2])
    return ns, runs


def start_xvfb():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-noreset", "-nolisten", "tcp",
                             "-screen", "0", "1024x768x24"], pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    # Up to its newline: a server whose last byte meets a closed pipe gives up.
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            sys.exit("the X server did not tell its display")
        number += chunk
    os.close(r)
    display = ":" + number.decode().strip()
    # Told its number, the server may still be setting up: wait until it answers.
    end = time.time() + 20
    while subprocess.run(["xdpyinfo", "-display", display], capture_output=True).returncode != 0:
        if xvfb.poll() is not None or time.time() > end:
            sys.exit(f"the X server for {display} did not come up")
        time.sleep(0.05)
    return xvfb, display


results = {name: {"program": [], "X server": [], "both": [], "wakes": [], "bus": []} for name in programs}
started = []


def start_bus(home):
    """A session bus of the program's own that starts no service by itself (a notification server, say)."""
    open(f"{home}/bus.conf", "w").write(
        "<busconfig><type>session</type><listen>unix:path=" + home + "/bus</listen>"
        "<policy context='default'><allow send_destination='*' eavesdrop='true'/>"
        "<allow eavesdrop='true'/><allow own='*'/></policy></busconfig>")
    bus = subprocess.Popen(["dbus-daemon", f"--config-file={home}/bus.conf", "--nofork", "--nopidfile",
                            "--print-address"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    started.append(bus)
    return bus, bus.stdout.readline().strip()


try:
    with tempfile.TemporaryDirectory(prefix="quarzel-bench.") as top:
        for round_number in range(rounds):
            runs = {}
            for i, (name, command) in enumerate(programs.items()):
                home = f"{top}/{round_number}-{i}"
                os.makedirs(home, mode=0o700)
                peer = peers.get(name, {})
                if peer.get("setup"):
                    peer["setup"](home)
                bus, bus_address = start_bus(home)
                xvfb, display = start_xvfb()
                started.append(xvfb)
                env = {"PATH": "/usr/bin:/bin", "HOME": home, "DISPLAY": display, "QT_QPA_PLATFORM": "xcb",
                       "XDG_RUNTIME_DIR": home, "LANG": "C.UTF-8", "DBUS_SESSION_BUS_ADDRESS": bus_address,
                       "DBUS_SYSTEM_BUS_ADDRESS": "unix:path=/nonexistent", **peer.get("env", {})}
                process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                           stderr=open(os.path.join(top, "stderr.txt"), "a"))
                started.append(process)
                runs[name] = (process, xvfb, bus, env)
            for name, peer in peers.items():
                if peer.get("start"):
                    peer["start"](runs[name][3])
            time.sleep(WARMUP)
            # A peer that shows no change on its screen is not counting: its figure would mean nothing.
            for name, peer in peers.items():
                if peer.get("on_screen", True):
                    env = runs[name][3]
                    before_image = screen(env)
                    time.sleep(1.2)
                    if screen(env) == before_image:
                        sys.exit(f"{name} does not count: its screen did not change in 1.2 s")
            first = {name: (schedstat(p.pid), schedstat(x.pid), schedstat(b.pid))
                     for name, (p, x, b, _) in runs.items()}
            time.sleep(seconds)
            for name, (p, x, b, _) in runs.items():
                if p.poll() is not None or x.poll() is not None:
                    sys.exit(f"{name} or its X server ended before the measurement did (exit {p.returncode}, "
                             f"X server {x.returncode}):\n" + open(os.path.join(top, "stderr.txt")).read())
                (p0, r0), (x0, _), (b0, _) = first[name]
                p1, r1 = schedstat(p.pid)
                x1, _ = schedstat(x.pid)
                b1, _ = schedstat(b.pid)
                scale = 3600.0 / seconds / 1e9
                res = results[name]
                res["program"].append((p1 - p0) * scale)
                res["X server"].append((x1 - x0) * scale)
                res["both"].append((p1 - p0 + x1 - x0) * scale)
                res["wakes"].append((r1 - r0) / seconds)
                res["bus"].append((b1 - b0) * scale)
            for process in started:
                process.kill()
                process.wait()
            del started[:]
finally:
    for process in started:
        if process.poll() is None:
            process.kill()
            process.wait()

median = {name: {k: statistics.median(v) for k, v in res.items()} for name, res in results.items()}
floor = median["bare Qt window, timer only"]["both"]
ours = median["Quarzel (bench_tick --hour)"]["both"]
print(f"CPU per hour of counting, schedstat, {seconds} s after {WARMUP} s, {rounds} rounds (medians; "
      f"each round's program + X server in brackets)\n")
print("| program | program | its X server | both | scheduled per second | both / bare Qt timer | "
      "Quarzel / this | its bus daemon |")
print("|---|---|---|---|---|---|---|---|")
for name, m in median.items():
    runs = ", ".join(f"{v:.2f}" for v in results[name]["both"])
    print(f"| {name} | {m['program']:.2f} s | {m['X server']:.2f} s | {m['both']:.2f} s ({runs}) | "
          f"{m['wakes']:.1f} | {m['both'] / floor:.2f} | {ours / m['both']:.2f} | {m['bus']:.2f} s |")
