#!/usr/bin/python3
"""CPU per hour of counting on xcb, from the scheduler's own clock: the first
field of /proc/PID/schedstat (nanoseconds on a CPU, no sampling) for each
program and for its own X server. Side by side in one run, each on its own
Xvfb with no window manager: the program (bench_tick --hour), a bare Qt window
whose line edit counts down (bare_window --count), the same window whose timer
changes nothing (bare_window --idle), a program without Qt that only wakes once
a second (bare_wake), and, with --before, the program of another build.
All start together; after WARMUP s the counters are read, and again SECONDS s
later. getrusage is left out: it charges this machine's 4 ms ticks at random.
They share a session bus of the bench's own, as on a desktop, where the
program's taskbar signals go; its daemon's CPU is printed apart.
Usage: count_vs_bare.py BUILD_DIR [SECONDS [ROUNDS]] [--before OTHER_BUILD_DIR]
(run by hand, never a test)"""
import os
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


results = {name: {"program": [], "X server": [], "both": [], "wakes": []} for name in programs}
bus_cpu = []
started = []
try:
    with tempfile.TemporaryDirectory(prefix="quarzel-bench.") as home:
        # A bus that starts no service by itself (a notification server, say).
        open(f"{home}/bus.conf", "w").write(
            "<busconfig><type>session</type><listen>unix:path=" + home + "/bus</listen>"
            "<policy context='default'><allow send_destination='*' eavesdrop='true'/>"
            "<allow eavesdrop='true'/><allow own='*'/></policy></busconfig>")
        bus = subprocess.Popen(["dbus-daemon", f"--config-file={home}/bus.conf", "--nofork", "--nopidfile",
                                "--print-address"], stdout=subprocess.PIPE, text=True)
        started.append(bus)
        bus_address = bus.stdout.readline().strip()
        for _ in range(rounds):
            pairs = {}
            for name, command in programs.items():
                xvfb, display = start_xvfb()
                started.append(xvfb)
                env = {"PATH": "/usr/bin:/bin", "HOME": home, "DISPLAY": display, "QT_QPA_PLATFORM": "xcb",
                       "XDG_RUNTIME_DIR": home, "LANG": "C.UTF-8", "DBUS_SESSION_BUS_ADDRESS": bus_address,
                       "DBUS_SYSTEM_BUS_ADDRESS": "unix:path=/nonexistent"}
                process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                           stderr=open(os.path.join(home, "stderr.txt"), "a"))
                started.append(process)
                pairs[name] = (process, xvfb)
            time.sleep(WARMUP)
            first = {name: (schedstat(p.pid), schedstat(x.pid)) for name, (p, x) in pairs.items()}
            bus_first = schedstat(bus.pid)[0]
            time.sleep(seconds)
            bus_cpu.append((schedstat(bus.pid)[0] - bus_first) * 3600.0 / seconds / 1e9)
            for name, (p, x) in pairs.items():
                if p.poll() is not None or x.poll() is not None:
                    sys.exit(f"{name} or its X server ended before the measurement did (exit {p.returncode}, "
                             f"X server {x.returncode}):\n" + open(os.path.join(home, "stderr.txt")).read())
                (p0, r0), (x0, _) = first[name]
                p1, r1 = schedstat(p.pid)
                x1, _ = schedstat(x.pid)
                scale = 3600.0 / seconds / 1e9
                res = results[name]
                res["program"].append((p1 - p0) * scale)
                res["X server"].append((x1 - x0) * scale)
                res["both"].append((p1 - p0 + x1 - x0) * scale)
                res["wakes"].append((r1 - r0) / seconds)
            for process in started[1:]:
                process.kill()
                process.wait()
            del started[1:]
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
      "Quarzel / this |")
print("|---|---|---|---|---|---|---|")
for name, m in median.items():
    runs = ", ".join(f"{v:.2f}" for v in results[name]["both"])
    print(f"| {name} | {m['program']:.2f} s | {m['X server']:.2f} s | {m['both']:.2f} s ({runs}) | "
          f"{m['wakes']:.1f} | {m['both'] / floor:.2f} | {ours / m['both']:.2f} |")
print(f"\nThe shared session bus's daemon: {statistics.median(bus_cpu):.2f} s an hour (median of the rounds)")
