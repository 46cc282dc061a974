#!/usr/bin/python3
"""What one tick of a count asks of the kernel and the X server: over SECONDS
of a one-hour count (bench_tick --hour) on its own Xvfb, the system calls by
kind (strace -c -f), the bytes written to the X server (the sizes of the
writev calls on the X socket), the times the program's threads were scheduled
(/proc/PID/task/*/schedstat, third field), their context switches and page
faults (/proc/PID/task/*/status and stat), all divided by the ticks.
Usage: tick_profile.py BUILD_DIR [SECONDS]   (run by hand, never a test)"""
import os
import re
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1])
seconds = int(sys.argv[2]) if len(sys.argv) > 2 else 30


def counters(pid):
    runs = switches = faults = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        base = f"/proc/{pid}/task/{tid}"
        runs += int(open(base + "/schedstat").read().split()[2])
        status = open(base + "/status").read()
        switches += sum(int(v) for v in re.findall(r"ctxt_switches:\s+(\d+)", status))
        stat = open(base + "/stat").read().rsplit(")", 1)[1].split()
        faults += int(stat[7]) + int(stat[9])  # minflt, majflt
    return runs, switches, faults


r, w = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-noreset", "-nolisten", "tcp", "-screen", "0",
                         "1024x768x24"], pass_fds=(w,), stderr=subprocess.DEVNULL)
os.close(w)
number = b""
while not number.endswith(b"\n"):
    number += os.read(r, 16)
os.close(r)
display = ":" + number.decode().strip()
program = None
try:
    with tempfile.TemporaryDirectory(prefix="quarzel-profile.") as home:
        # No buses: the tick alone (the taskbar's signals are in count_vs_bare.py).
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "DISPLAY": display, "QT_QPA_PLATFORM": "xcb",
               "XDG_RUNTIME_DIR": home, "LANG": "C.UTF-8", "DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent",
               "DBUS_SYSTEM_BUS_ADDRESS": "unix:path=/nonexistent"}
        while subprocess.run(["xdpyinfo", "-display", display], capture_output=True).returncode:
            time.sleep(0.05)
        program = subprocess.Popen([build + "/bin/bench_tick", "--hour", str(2 * seconds + 30)], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(5)
        # The scheduler's counts first, without strace (its stops are switches too).
        before = counters(program.pid)
        time.sleep(seconds)
        after = counters(program.pid)
        trace = os.path.join(home, "strace.txt")
        strace = subprocess.Popen(["strace", "-f", "-qq", "-e", "trace=all", "-e", "signal=none",
                                   "-o", trace, "-p", str(program.pid)])
        time.sleep(seconds)
        strace.send_signal(2)
        strace.wait()
        calls = {}
        x_bytes = 0
        for line in open(trace):
            found = re.match(r"\d+\s+(\w+)\(", line)
            if not found:
                continue
            calls[found.group(1)] = calls.get(found.group(1), 0) + 1
            if found.group(1) == "writev":
                result = re.search(r"= (\d+)$", line.strip())
                x_bytes += int(result.group(1)) if result else 0
finally:
    if program:
        program.kill()
        program.wait()
    xvfb.kill()
    xvfb.wait()

ticks = seconds
print(f"Per tick, over {seconds} s of a one-hour count on xcb (system calls from strace, the rest without it)\n")
print("| what | per tick |")
print("|---|---|")
for name, n in sorted(calls.items(), key=lambda kv: -kv[1]):
    print(f"| {name} | {n / ticks:.2f} |")
print(f"| bytes written to the X server (writev) | {x_bytes / ticks:.0f} |")
names = ("times scheduled (all threads)", "context switches", "page faults")
for name, a, b in zip(names, after, before):
    print(f"| {name} | {(a - b) / ticks:.2f} |")
