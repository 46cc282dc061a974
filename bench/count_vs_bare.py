#!/usr/bin/python3
"""CPU per hour of counting on xcb under Xvfb (no window manager): the program
(bench_tick --hour) against a bare Qt window whose line edit counts seconds
down (bare_window --count), the same window whose timer changes nothing
(bare_window --idle) and a program without Qt that only wakes once a second
(bare_wake). All four run side by side, for SECONDS each, ROUNDS times; the
runs, the medians and the program's ratios to the floors are printed.
Usage: count_vs_bare.py BUILD_DIR [SECONDS [ROUNDS]]   (run by hand, never a test)"""
import os
import re
import statistics
import subprocess
import sys
import tempfile

build = os.path.abspath(sys.argv[1])
seconds = sys.argv[2] if len(sys.argv) > 2 else "300"
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
bench = build + "/bench"
programs = {
    "Quarzel (bench_tick --hour)": [bench + "/bench_tick", "--hour", seconds],
    "bare Qt window, line edit counting": [bench + "/bare_window", "--count", seconds],
    "bare Qt window, timer only": [bench + "/bare_window", "--idle", seconds],
    "bare C program, one wake a second": [bench + "/bare_wake", seconds],
}

r, w = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-noreset", "-nolisten", "tcp",
                         "-screen", "0", "1024x768x24"], pass_fds=(w,), stderr=subprocess.DEVNULL)
os.close(w)
display = ":" + os.read(r, 16).decode().strip()
results = {name: [] for name in programs}
running = {}
try:
    with tempfile.TemporaryDirectory(prefix="quarzel-bench.") as home:
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "DISPLAY": display, "QT_QPA_PLATFORM": "xcb",
               "XDG_RUNTIME_DIR": home, "LANG": "C.UTF-8"}
        for _ in range(rounds):
            running = {name: subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                                              stderr=subprocess.DEVNULL, text=True)
                       for name, command in programs.items()}
            for name, process in running.items():
                out, _ = process.communicate()
                found = re.search(r"CPU time per hour of counting \| ([0-9.]+) s", out)
                if not found:
                    sys.exit(f"{name}: no figure in its output:\n{out}")
                results[name].append(float(found.group(1)))
finally:
    for process in running.values():
        if process.poll() is None:
            process.kill()
            process.wait()
    xvfb.terminate()
    xvfb.wait()

print(f"| CPU per hour of counting, {seconds} s runs | " + " | ".join(f"run {i + 1}" for i in range(rounds))
      + " | median | Quarzel / this |")
print("|---|" + "---|" * (rounds + 2))
medians = {name: statistics.median(runs) for name, runs in results.items()}
quarzel = medians[next(iter(programs))]
for name, runs in results.items():
    print(f"| {name} | " + " | ".join(f"{v:.2f} s" for v in runs)
          + f" | {medians[name]:.2f} s | {quarzel / medians[name]:.2f} |")
