#!/usr/bin/python3
"""Start-up of the installed program against a bare Qt window, on xcb under
Xvfb (no window manager): the time from fork to the first top-level window
mapped, and PSS and RSS one second after start. Launches alternate between
the two, each with a fresh HOME, and the medians and their ratios are printed.
Usage: startup_vs_bare.py BUILD_DIR [LAUNCHES]   (run by hand, never a test)"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

build = os.path.abspath(sys.argv[1])
launches = int(sys.argv[2]) if len(sys.argv) > 2 else 7
work = tempfile.mkdtemp(prefix="quarzel-bench.")
subprocess.run(["cmake", "--install", build, "--prefix", work + "/usr"], check=True, stdout=subprocess.DEVNULL)
# A user's tree, as the launcher lays it out; the program is started in it directly.
tree = work + "/tree"
os.makedirs(tree + "/bin")
for part in ("config", "idiomas"):
    shutil.copytree(f"{work}/usr/share/quarzel/{part}", f"{tree}/{part}")

r, w = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-noreset", "-nolisten", "tcp",
                         "-screen", "0", "1024x768x24"], pass_fds=(w,), stderr=subprocess.DEVNULL)
os.close(w)
number = os.read(r, 16).decode().strip()
os.environ["DISPLAY"] = ":" + number
d = display.Display()
root = d.screen().root
root.change_attributes(event_mask=X.SubstructureNotifyMask)
d.sync()


def memory(pid):
    values = {}
    for line in open(f"/proc/{pid}/smaps_rollup"):
        key, _, rest = line.partition(":")
        if key in ("Pss", "Rss"):
            values[key] = int(rest.split()[0]) / 1024
    return values


def launch(command, cwd):
    home = tempfile.mkdtemp(dir=work)
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "DISPLAY": os.environ["DISPLAY"], "QT_QPA_PLATFORM": "xcb",
           "XDG_RUNTIME_DIR": home, "LANG": "C.UTF-8"}
    while d.pending_events():
        d.next_event()
    start = time.perf_counter()
    process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    while mapped is None:
        e = d.next_event()
        if e.type == X.MapNotify and not e.override:
            mapped = time.perf_counter() - start
    time.sleep(max(0.0, start + 1.0 - time.perf_counter()))
    mem = memory(process.pid)
    process.terminate()
    process.wait()
    return mapped * 1000, mem["Pss"], mem["Rss"]


programs = {
    "Quarzel": ([work + "/usr/lib/quarzel/Quarzel"], tree + "/bin"),
    "bare Qt window": ([build + "/bin/bare_window"], work),
}
results = {name: [] for name in programs}
try:
    for i in range(launches):
        for name, (command, cwd) in programs.items():
            results[name].append(launch(command, cwd))
finally:
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(work)

print(f"| {launches} launches each, medians | start to first window mapped | PSS | RSS |")
print("|---|---|---|---|")
medians = {}
for name, runs in results.items():
    medians[name] = [statistics.median(r[k] for r in runs) for k in range(3)]
    m = medians[name]
    print(f"| {name} | {m[0]:.0f} ms | {m[1]:.1f} MiB | {m[2]:.1f} MiB |")
q, b = medians["Quarzel"], medians["bare Qt window"]
print(f"| ratio | {q[0] / b[0]:.2f} | {q[1] / b[1]:.2f} | {q[2] / b[2]:.2f} |")
