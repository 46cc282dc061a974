#!/usr/bin/python3
"""Drives the installed Quarzel through the accessibility bus, by role and
name, as a screen reader would, and listens to the null sink."""
import json
import os
import shutil
import signal
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desk import FileReads, wait_for, wait_until  # noqa: E402
from Xlib import Xutil  # noqa: E402

SCENARIO, PREFIX, FIXTURES, DESKTOP = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
RUNTIME = os.environ["XDG_RUNTIME_DIR"]
# The user's own tree, which the launcher prepares.
TREE = os.path.join(os.environ["XDG_DATA_HOME"], "quarzel")
# As the desktop entry starts it: its Exec line, looked up on the PATH (the
# prefix's bin/ first), from the folder /.
ENTRY = os.path.join(PREFIX, "share", "applications", "br.com.lumarek.Quarzel.desktop")
EXEC = [line.split("=", 1)[1].strip() for line in open(ENTRY) if line.startswith("Exec=")][0]
LAUNCHER = shutil.which(EXEC, path=os.path.join(PREFIX, "bin") + os.pathsep + os.environ["PATH"])
RUNNING = []  # every program this client started, stopped however the scenario ends
PT_ALARM = "Tempo limite atingido, sua contagem acabou!"
# Qt's scale on this run (QT_SCALE_FACTOR, or Xft.dpi over 96), set by run.sh.
SCALE = float(os.environ.get("QUARZEL_E2E_SCALE", "1"))


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


class Program:
    def __init__(self):
        # The launcher makes the folder when it is missing; it may be there already.
        os.makedirs(os.path.join(TREE, "config"), exist_ok=True)
        self.reads = FileReads(os.path.join(TREE, "config"))
        self.process = subprocess.Popen([LAUNCHER], cwd="/")
        RUNNING.append(self.process)
        self.started = time.time()
        self.app = wait_for(lambda: next((app for app in pyatspi.Registry.getDesktop(0)
                                          if app is not None and app.name == "Quarzel"), None), 20,
                            "Quarzel to appear on the accessibility bus")

    def settle(self):
        """Half a second after start the settings file is read and applied; a
        user's choices made before that would be overwritten by it. What the
        client asks of the program after the read is handled after the apply."""
        wait_for(lambda: self.reads.seen("interface.conf"), 20, "the program to read its settings file")

    def stop(self):
        stop_process(self.process)

    def wait_mapped(self, title):
        """Until the window manager lists the program's window of that title, mapped."""
        from desk import Desk
        desk = Desk()
        if desk.prop(desk.root, "_NET_SUPPORTING_WM_CHECK") is None:
            return  # no window manager: nothing maps it later
        wait_for(lambda: [w for w in desk.windows_of(self.process.pid)
                          if desk.text(w, "_NET_WM_NAME") == title and desk.viewable(w)], 10,
                 f"the window manager to map {title!r}")

    def find(self, role, name, showing=True, timeout=10.0):
        """The accessible of that role and name, once it is there (showing, unless
        told otherwise); None when it has not come by the deadline."""
        def match(a):
            if a is None or a.getRole() != role or a.name != name:
                return False
            return not showing or a.getState().contains(pyatspi.STATE_SHOWING)
        return wait_until(lambda: pyatspi.findDescendant(self.app, match), timeout)

    def need(self, role, name, timeout=10.0, **kw):
        hit = self.find(role, name, timeout=timeout, **kw)
        if hit is None:
            fail(f"waited {timeout} s for a {role} named {name!r}")
        return hit

    def press(self, name):
        act(self.need(pyatspi.ROLE_PUSH_BUTTON, name))

    def click(self, role, name):
        act(self.need(role, name))

    def set_text(self, role, name, text):
        self.need(role, name).queryEditableText().setTextContents(text)

    def text(self, role, name):
        return self.need(role, name).queryText().getText(0, -1)

    def checked(self, role, name):
        return self.need(role, name, showing=False).getState().contains(pyatspi.STATE_CHECKED)

    def alert(self, timeout):
        """The box the program shows (an alert: the message and About windows,
        which may be open, are dialogs), with its labels' texts, once it is
        there; (None, []) when none has come by the deadline."""
        end = time.time() + timeout
        while True:
            window = wait_until(lambda: next((w for w in self.app if w is not None
                                              and w.getRole() == pyatspi.ROLE_ALERT
                                              and w.getState().contains(pyatspi.STATE_SHOWING)), None),
                                max(0.0, end - time.time()))
            if window is None:
                return None, []
            try:
                return window, [c.name for c in pyatspi.findAllDescendants(
                    window, lambda a: a is not None and a.getRole() == pyatspi.ROLE_LABEL)]
            except Exception:  # the box went while its labels were read: look again
                if time.time() > end:
                    return None, []
                time.sleep(0.02)


def stop_process(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def act(accessible):
    """The control's main action, as a screen reader's "activate"."""
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Toggle", "Press", "Check", "Click"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    fail(f"{accessible.name!r} has no action to activate it: {names}")


class Recording:
    """parec from the null sink's monitor; the peak tells whether it was heard."""
    def __init__(self, name):
        self.path = os.path.join(RUNTIME, name + ".wav")
        # A short latency, or parec keeps the last second in its buffer.
        self.process = subprocess.Popen(["parec", "--latency-msec=50", "-d", "nullsink.monitor",
                                         "--file-format=wav", self.path])

    def peak(self):
        self.process.send_signal(signal.SIGINT)
        self.process.wait(5)
        out = subprocess.run(["sox", self.path, "-n", "stat"], capture_output=True, text=True).stderr
        for line in out.splitlines():
            if line.startswith("Maximum amplitude"):
                return float(line.split(":")[1])
        return 0.0


def listen_until(heard, timeout=8.0):
    """Records half-second chunks until one is loud (heard) or silent (not heard)."""
    end = time.time() + timeout
    while time.time() < end:
        rec = Recording("chunk")
        time.sleep(0.5)
        peak = rec.peak()
        if (peak > 0.02) if heard else (peak < 0.001):
            return True
    return False


def configure(program, seconds="00", sound=None, keep=False, extra=None):
    program.settle()
    program.press("Configurar")
    program.need(pyatspi.ROLE_PUSH_BUTTON, "Salvar")
    # A user sees the window before typing in it: the window manager has
    # mapped it. Closed before that, a slow window manager still maps it
    # afterwards, and it stays on the screen though the program hid it.
    program.wait_mapped("Quarzel - Configurações")
    program.set_text(pyatspi.ROLE_TEXT, "HH", "00")
    program.set_text(pyatspi.ROLE_TEXT, "MM", "00")
    program.set_text(pyatspi.ROLE_TEXT, "SS", seconds)
    if sound is not None:
        program.set_text(pyatspi.ROLE_TEXT, "Som personalizado:", sound)
    if extra:
        extra(program)
    if keep and not program.checked(pyatspi.ROLE_CHECK_BOX, "Manter configurações"):
        program.click(pyatspi.ROLE_CHECK_BOX, "Manter configurações")
    window = program.need(pyatspi.ROLE_PUSH_BUTTON, "Salvar")
    while window.parent is not None and window.parent.getRole() != pyatspi.ROLE_APPLICATION:
        window = window.parent
    program.press("Salvar")
    # The window itself, held: a search of the tree can come back empty while it changes.
    if not wait_until(lambda: not window.getState().contains(pyatspi.STATE_SHOWING), 10):
        fail("the settings window did not close after Save; its fields: %s"
             % [(f, program.text(pyatspi.ROLE_TEXT, f)) for f in ("HH", "MM", "SS")])


def count_and_alarm(program, expected_text):
    """A count of 2 s: the remaining time as real time says, then the alarm box."""
    if program.text(pyatspi.ROLE_TEXT, "Tempo para o aviso:") != "2":
        fail("the countdown window did not receive the length")
    seen = []
    started = time.time()
    recording = Recording("alarm")
    program.press("Iniciar")
    pressed = time.time() - started
    box = None
    while time.time() - started < 8 and box is None:
        before = time.time() - started
        value = program.text(pyatspi.ROLE_TEXT, "Tempo para o aviso:")
        after = time.time() - started
        if not seen or seen[-1][0] != value:
            seen.append((value, round(before, 2), round(after, 2)))
        box, labels = program.alert(0.05)
    alarm_at = time.time() - started
    print("remaining time seen (value, read between):", seen, "alarm box at %.2f s" % alarm_at, "texts:", labels)
    # Each value stands from its second on, and the next replaces it a
    # second later; a client slowed down by a busy machine may read some
    # of them too late to see them, but never one out of its time.
    for value, before, after in seen:
        if value not in ("2", "1", "0"):
            fail(f"the remaining time read {value!r}")
        shown_from, shown_until = 2 - int(value), 3 - int(value)
        if after < shown_from - 0.05 or (value != "0" and before > shown_until + pressed + 0.25):
            fail(f"{value!r} was shown out of its time: read between {before} and {after} s after Start")
    if [v for v, _, _ in seen][0] != "2" or [v for v, _, _ in seen][-1] != "0":
        fail("the remaining time did not run down from 2 to 0")
    if box is None or not 2.6 < alarm_at < 4.0:
        fail("no alarm box at about 3 s")
    if expected_text not in labels:
        fail(f"the alarm box does not show {expected_text!r}")
    return box, recording


def user_path(default_sound):
    program = Program()
    sound = None if default_sound else os.path.join(FIXTURES, "long-tone.mp3")
    configure(program, seconds="02", sound=sound)
    box, recording = count_and_alarm(program, PT_ALARM)
    heard = recording.peak() > 0.02 or listen_until(heard=True)
    print("heard while the box is open:", heard)
    if not heard:
        fail("the alarm was not heard")
    ok = pyatspi.findDescendant(box, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    if ok is None:
        fail("the alarm box has no button")
    act(ok)
    if not default_sound and not listen_until(heard=False, timeout=10.0):
        fail("the sound did not stop with the box")
    if program.find(pyatspi.ROLE_PUSH_BUTTON, "Iniciar") is None:
        fail("the countdown window is gone")
    program.stop()


def sound_server_goes():
    """The sound server ends (killed, as by a crash) while the alarm's MP3
    plays: the program goes on, its box stays open, OK closes it."""
    program = Program()
    configure(program, seconds="02", sound=os.path.join(FIXTURES, "long-tone.mp3"))
    box, recording = count_and_alarm(program, PT_ALARM)
    if not (recording.peak() > 0.02 or listen_until(heard=True)):
        fail("the alarm was not heard")
    with open(os.path.join(RUNTIME, "pulse", "pid")) as pid_file:
        server = int(pid_file.read().strip())
    os.kill(server, signal.SIGKILL)
    print("sound server %d killed while the alarm played" % server)
    gone = time.time()
    while time.time() - gone < 10:
        if program.process.poll() is not None:
            fail("the program ended %.1f s after its sound server, with %s" % (time.time() - gone, program.process.returncode))
        time.sleep(0.2)
    ok = pyatspi.findDescendant(box, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    if ok is None or not box.getState().contains(pyatspi.STATE_SHOWING):
        fail("the alarm box did not stay open")
    print("10 s later: the program runs, its alarm box is open")
    act(ok)
    if program.find(pyatspi.ROLE_PUSH_BUTTON, "Iniciar") is None:
        fail("the countdown window is gone")
    if wait_until(lambda: program.alert(0.05)[0] is None, 10) is None:
        fail("the alarm box did not close")
    # The sound server comes back (as after an update); the next count's
    # alarm is heard on it.
    subprocess.run(["pulseaudio", "--daemonize=yes", "--exit-idle-time=-1", "-n",
                    "--load=module-native-protocol-unix",
                    "--load=module-null-sink sink_name=nullsink sink_properties=device.description=NullSink",
                    "--log-target=stderr"], stderr=subprocess.DEVNULL, check=True)
    wait_for(lambda: subprocess.run(["pactl", "info"], capture_output=True).returncode == 0, 20,
             "the sound server to come back")
    subprocess.run(["pactl", "set-default-sink", "nullsink"], check=True)
    recording = Recording("next-alarm")
    program.press("Iniciar")
    box, labels = program.alert(10)
    if box is None or PT_ALARM not in labels:
        fail(f"no alarm box for the next count (the program {'runs' if program.process.poll() is None else 'ended'})")
    if not (recording.peak() > 0.02 or listen_until(heard=True)):
        fail("the next alarm was not heard on the sound server that came back")
    print("the next alarm heard on the sound server that came back")

    def running():
        return "runs" if program.process.poll() is None else f"ended with {program.process.returncode}"
    ok = wait_until(lambda: pyatspi.findDescendant(box, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON), 5)
    if ok is None:
        fail(f"the next alarm box has no button (the program {running()}; it says {labels})")
    act(ok)
    if program.find(pyatspi.ROLE_PUSH_BUTTON, "Iniciar") is None or program.process.poll() is not None:
        fail(f"the countdown window is gone after the next alarm (the program {running()})")
    program.stop()


def keeps_settings():
    program = Program()

    def choose(p):
        p.click(pyatspi.ROLE_CHECK_BOX, "Bara de progresso")
        p.click(pyatspi.ROLE_RADIO_BUTTON, "Sem Borda")
    configure(program, sound="/música/acordar.mp3", keep=True, extra=choose)
    program.stop()
    conf = open(os.path.join(TREE, "config", "interface.conf"), "rb").read()
    print("settings file:", conf[-80:])

    program = Program()
    program.need(pyatspi.ROLE_LABEL, "/música/acordar.mp3")
    if program.find(pyatspi.ROLE_LABEL, "Progresso da contagem:", timeout=0.5) is not None:
        fail("the progress bar row is still shown after the restart")
    program.need(pyatspi.ROLE_LABEL, "/música/acordar.mp3")
    program.press("Configurar")
    if not program.checked(pyatspi.ROLE_RADIO_BUTTON, "Sem Borda"):
        fail("the border choice did not come back")
    if program.checked(pyatspi.ROLE_CHECK_BOX, "Bara de progresso"):
        fail("the progress bar choice did not come back")
    if program.checked(pyatspi.ROLE_CHECK_BOX, "Manter configurações"):
        fail("the saved sound path should have replaced the keep line")
    program.stop()


def keeps_english():
    program = Program()
    configure(program, keep=True, extra=lambda p: p.click(pyatspi.ROLE_RADIO_BUTTON, "Inglês"))
    if program.find(pyatspi.ROLE_PUSH_BUTTON, "Start") is None:
        fail("the texts did not switch to English")
    program.stop()
    program = Program()
    if program.find(pyatspi.ROLE_PUSH_BUTTON, "Start") is None:
        fail("the English texts did not come back after the restart")
    print("English texts %.2f s after start" % (time.time() - program.started))
    program.need(pyatspi.ROLE_PUSH_BUTTON, "Settings")
    program.stop()


def above(desk, upper, lower):
    """Whether the window manager stacks the window `upper` above each of `lower`
    (ids); not while it has yet to list one of them."""
    stacking = list(desk.prop(desk.root, "_NET_CLIENT_LIST_STACKING") or [])
    return upper in stacking and all(w in stacking and stacking.index(w) < stacking.index(upper) for w in lower)


def program_windows(desk, program):
    return desk.windows_of(program.process.pid)


def click_on(desk, accessible):
    """A real mouse click in the middle of the control."""
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    desk.click(extents.x + extents.width // 2, extents.y + extents.height // 2)


def typing_through_alarm(close_by):
    """A user types on in another program when the alarm comes."""
    from desk import Desk, OtherProgram, Typist
    desk = Desk()
    program = Program()
    configure(program, seconds="02")
    # The settings window leaves the window manager's list once it has unmapped it.
    countdown = wait_for(lambda: (lambda w: w if len(w) == 1 else None)(program_windows(desk, program)), 10,
                         "the countdown window alone in the window manager's client list")[0]
    for name in ("_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"):
        if desk.text(countdown, name) != "br.com.lumarek.Quarzel":
            fail(f"{name} does not name the desktop entry: {desk.text(countdown, name)!r}")
    other = OtherProgram(RUNNING, desk)
    typist = Typist()
    try:
        program.press("Iniciar")
        box, labels = program.alert(6)
        appeared = time.time()
        if box is None:
            fail("no alarm box")
        if other.keys == 0:
            fail("the other program received none of the typing")
        ok = pyatspi.findDescendant(box, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        # Shown by the program, the box is listed and stacked once the window manager has managed it.
        if not wait_until(lambda: [w for w in program_windows(desk, program) if w.id != countdown.id
                                   and above(desk, w.id, [countdown.id, other.window.id])], 10):
            fail("the alarm box is not above the countdown window and the other program (waited 10 s)")
        windows = {w.id for w in program_windows(desk, program)}
        if close_by == "click":
            time.sleep(max(0.0, appeared + 0.3 - time.time()))
            clicked = time.time()
            click_on(desk, ok)
            while box.getState().contains(pyatspi.STATE_SHOWING) and time.time() < clicked + 2:
                time.sleep(0.02)
            print("closed %.2f s after the click, %d keys typed" % (time.time() - clicked, typist.sent))
            if time.time() > clicked + 0.5:
                fail("a click on OK did not close the box at once")
            typist.stop()
        else:
            time.sleep(max(0.0, appeared + 1.5 - time.time()))
            if not box.getState().contains(pyatspi.STATE_SHOWING):
                fail("the typing closed the alarm box")
            active = desk.active()
            urgent = desk.urgent(countdown)
            print("1.5 s into the alarm: program active:", active in windows, "urgent:", urgent,
                  "keys typed:", typist.sent)
            if active not in windows and not urgent:
                fail("the program is not active and its countdown window asks for no attention")
            typist.stop()
            time.sleep(1.0)
            if desk.active() in windows:
                desk.key("Return")
            else:
                # The window manager kept the keyboard elsewhere: the user clicks OK.
                click_on(desk, ok)
            if not wait_until(lambda: not box.getState().contains(pyatspi.STATE_SHOWING), 10):
                fail("a deliberate Enter after the typing did not close the box (waited 10 s)")
    finally:
        typist.stop()
    wants = lambda: [hex(w.id) for w in program_windows(desk, program) if desk.wants_attention(w)]
    if not wait_until(lambda: not wants(), 10):
        fail(f"attention still requested 10 s after the box closed, on {wants()}")
    program.stop()


def notification(server):
    """One notification per alarm, closed with the box; none and no delay without a server."""
    if server:
        start_dunst("[global]\n    history_length = 20\n")
    program = Program()
    configure(program, seconds="02")
    calls = bus_monitor("notify-calls.txt", "type='method_call',interface='org.freedesktop.Notifications'")
    box, _ = count_and_alarm(program, PT_ALARM)
    if server:
        if not wait_until(lambda: displayed() == 1, 10):
            fail(f"{displayed()} notifications shown during the alarm (waited 10 s for one)")
        # The user is in another program; a click on the notification (its
        # default action) brings Quarzel to the front.
        from desk import Desk, OtherProgram
        desk = Desk()
        other = OtherProgram(RUNNING, desk)
        subprocess.run(["dunstctl", "action", "0"], check=True)
        wait_for(lambda: desk.active() in {w.id for w in program_windows(desk, program)}, 10,
                 "the notification's default action to bring Quarzel to the front")
        print("the notification's default action brought Quarzel to the front")
    act(pyatspi.findDescendant(box, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON))
    if server:
        if not wait_until(lambda: displayed() == 0, 10):
            fail("the notification stayed after the box was closed (waited 10 s)")
        history = json.loads(subprocess.run(["dunstctl", "history"], capture_output=True, text=True).stdout)
        entries = history["data"][0]
        print("notifications:", [(e["appname"]["data"], e["summary"]["data"], e["body"]["data"])
                                 for e in entries])
        if len(entries) != 1:
            fail(f"{len(entries)} notifications for one alarm")
        entry = entries[0]
        if (entry["appname"]["data"], entry["summary"]["data"], entry["body"]["data"],
                entry["default_action_name"]["data"]) != ("Quarzel", "Quarzel", PT_ALARM, "default"):
            fail("the notification does not show the alarm as designed")
        # What the server does not report back, as the program sent it.
        wait_for(lambda: "CloseNotification" in open(calls).read(), 10, "dbus-monitor to show the closing")
        sent = " ".join(open(calls).read().split())
        for part in ('member=Notify string "Quarzel" uint32 0 string "br.com.lumarek.Quarzel" '
                     'string "Quarzel" string "%s" array [ string "default" string "Quarzel" ]' % PT_ALARM,
                     'dict entry( string "urgency" variant byte 2 )',
                     'dict entry( string "desktop-entry" variant string "br.com.lumarek.Quarzel" )',
                     'dict entry( string "suppress-sound" variant boolean true )',
                     'member=CloseNotification uint32 %d' % entry["id"]["data"]):
            if part not in sent:
                fail(f"the program did not send {part!r}")
    program.stop()


def start_dunst(config):
    """dunst with that configuration, once it answers on the session bus; the
    process and its log's path."""
    dunstrc = os.path.join(RUNTIME, "dunstrc")
    open(dunstrc, "w").write(config)
    log = os.path.join(RUNTIME, "dunst.log")
    dunst = subprocess.Popen(["dunst", "-config", dunstrc, "-verbosity", "info"],
                             stderr=open(log, "w"), stdout=subprocess.DEVNULL)
    RUNNING.append(dunst)
    wait_for(lambda: subprocess.run(["dunstctl", "is-paused"], capture_output=True).returncode == 0, 10,
             "dunst on the session bus")
    return dunst, log


def displayed():
    """How many notifications dunst shows."""
    out = subprocess.run(["dunstctl", "count", "displayed"], capture_output=True, text=True).stdout
    return int(out or 0)


def bus_monitor(name, rule):
    """dbus-monitor on the run's session bus, writing what matches `rule` to a
    file of the run's; it has begun once it has written its first line."""
    path = os.path.join(RUNTIME, name)
    monitor = subprocess.Popen(["dbus-monitor", "--session", "--monitor", rule], stdout=open(path, "w"))
    RUNNING.append(monitor)
    wait_for(lambda: os.path.getsize(path) > 0, 10, f"dbus-monitor to begin ({name})")
    return path


def notification_markup():
    """A message with markup's own characters: the notification says what the box says."""
    from xml.etree import ElementTree
    dunst, log = start_dunst("[global]\n    markup = full\n")
    calls = bus_monitor("notify-calls.txt",
                        "type='method_call',interface='org.freedesktop.Notifications',member='Notify'")
    program = Program()

    def message(p):
        p.press("Mensagem (opcional)")
        window = wait_for(lambda: [w for w in p.app if w is not None and w.name == "Quarzel - Mensagem"
                                   and w.getState().contains(pyatspi.STATE_SHOWING)], 10, "the message window")[0]
        memo = pyatspi.findDescendant(window, lambda a: a is not None and a.getRole() == pyatspi.ROLE_TEXT)
        memo.queryEditableText().setTextContents("Chá & <b>bolo</b>\n<3 pronto")
    configure(program, seconds="02", sound=os.path.join(FIXTURES, "long-tone.mp3"), extra=message)
    box, labels = count_and_alarm(program, "Chá & <b>bolo</b> <3 pronto")
    sent = wait_for(lambda: [line for line in open(calls).read().splitlines() if "Chá" in line], 10,
                    "the Notify call on the bus")
    body = sent[0].strip()[len('string "'):-1]
    print("Notify body:", repr(body))
    try:
        read = "".join(ElementTree.fromstring("<markup>" + body + "</markup>").itertext())
        tags = len(ElementTree.fromstring("<markup>" + body + "</markup>"))
    except ElementTree.ParseError as error:
        fail(f"the body is not well-formed markup: {error}")
    if tags or read != "Chá & <b>bolo</b> <3 pronto":
        fail(f"read as markup the body gives {read!r} with {tags} tags")
    act(pyatspi.findDescendant(box, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON))
    program.stop()
    stop_process(dunst)
    errors = [line for line in open(log) if "markup" in line.lower()]
    print("dunst on markup:", errors)
    if errors:
        fail("dunst reported a markup error")


def launcher_updates(path):
    """The launcher-entry Update signals dbus-monitor has written so far, as
    (app_uri, {key: value}) in the order sent."""
    import re
    updates = []
    for block in open(path).read().split("\nsignal ")[1:]:
        if "member=Update" not in block:
            continue
        uri = re.search(r'string "([^"]*)"', block).group(1)
        props = {}
        for key, kind, value in re.findall(r'string "([\w-]+)"\s+variant\s+(double|boolean)\s+(\S+)', block):
            props[key] = float(value) if kind == "double" else value == "true"
        updates.append((uri, props))
    return updates


def launcher_entry():
    """The count on the taskbar entry: progress while counting, urgent while the
    alarm box is open, all hidden after OK, and nothing at all while idle."""
    log = bus_monitor("launcher-entry.txt", "type='signal',interface='com.canonical.Unity.LauncherEntry'")
    program = Program()
    configure(program, seconds="03")
    time.sleep(5.0)  # five idle seconds before Start
    if launcher_updates(log):
        fail(f"signals before Start: {launcher_updates(log)}")
    program.press("Iniciar")
    box, labels = program.alert(8)
    if box is None:
        fail("no alarm box")
    urgent = wait_for(lambda: [u for u in launcher_updates(log) if u[1].get("urgent")], 5,
                      "urgent on the taskbar entry while the alarm box is open")
    act(pyatspi.findDescendant(box, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON))
    updates = wait_for(lambda: (lambda u: u if u and not u[-1][1]["urgent"] else None)(launcher_updates(log)), 5,
                       "urgent cleared after OK")
    print("updates:", updates)
    if {uri for uri, _ in updates} != {"application://br.com.lumarek.Quarzel.desktop"}:
        fail("an update names another application")
    counting = [p for _, p in updates if p["progress-visible"] and not p["urgent"]]
    progress = [p["progress"] for p in counting]
    if len(counting) < 3 or progress != sorted(progress) or progress[-1] != 1.0:
        fail(f"the progress did not rise to 1 while counting: {progress}")
    if updates[-1][1]["progress-visible"] or updates[-1][1]["urgent"]:
        fail("the entry still shows progress or urgency after OK")
    if set(updates[0][1]) != {"progress", "progress-visible", "urgent"}:
        fail(f"unexpected keys: {updates[0][1]}")
    # The stop tick has come one second after the alarm; then five idle seconds.
    after = len(launcher_updates(log))
    time.sleep(5.0)
    if len(launcher_updates(log)) != after:
        fail(f"signals after the count ended: {launcher_updates(log)[after:]}")
    program.stop()


def outer_rect(desk, window):
    """The window with its frame, as the window manager reports the frame."""
    g = window.get_geometry()
    pos = window.translate_coords(desk.root, 0, 0)
    x, y = -pos.x, -pos.y
    ext = list(desk.prop(window, "_NET_FRAME_EXTENTS") or [0, 0, 0, 0])
    if desk.prop(window, "_MOTIF_WM_HINTS") is not None and list(desk.prop(window, "_MOTIF_WM_HINTS"))[2] == 0:
        ext = [0, 0, 0, 0]  # undecorated: some window managers leave the old extents behind
    return (x - ext[0], y - ext[2], g.width + ext[0] + ext[1], g.height + ext[2] + ext[3])


def settled_outer(desk, program, timeout=15.0):
    """The countdown window's outer rectangle once it has not moved for 0.3 s."""
    end = time.time() + timeout
    last, since, windows = None, time.time(), []
    while time.time() < end:
        windows = program_windows(desk, program)
        rect = outer_rect(desk, windows[0]) if len(windows) == 1 else None
        if rect != last:
            last, since = rect, time.time()
        elif rect is not None and time.time() - since > 0.3:
            return rect, windows[0]
        time.sleep(0.02)
    seen = [(hex(w.id), desk.text(w, "_NET_WM_NAME"), desk.viewable(w)) for w in windows]
    fail(f"the countdown window did not settle: last rectangle {last}, the program's windows {seen}")


class SlowWindowManager:
    """The window manager stopped for 0.1 s in every 0.3 s, as on a busy or
    cold machine: it answers late, and the program must not act on what it
    reported before."""

    def __init__(self):
        import threading
        self.pid = int(os.environ["QUARZEL_E2E_WM_PID"])
        self.running = True
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while self.running:
            os.kill(self.pid, signal.SIGSTOP)
            time.sleep(0.1)
            os.kill(self.pid, signal.SIGCONT)
            time.sleep(0.2)

    def stop(self):
        self.running = False
        self.thread.join()
        os.kill(self.pid, signal.SIGCONT)


def border_changes(slow_window_manager=False):
    """Each change of border keeps the outer rectangle; each style asks for its own buttons.
    At a scale other than 1, also the rows and the alarm box as at scale 1, scaled."""
    from desk import Desk
    desk = Desk()
    program = Program()
    slow = SlowWindowManager() if slow_window_manager else None
    try:
        border_changes_of(desk, program)
    finally:
        if slow:
            slow.stop()
    rows_and_alarm(desk, program)
    program.stop()


def rows_and_alarm(desk, program):
    """The progress bar's row hidden and shown again changes the countdown
    window by the row's 30 pixels, scaled, each time; where the alarm box
    comes, for the record."""
    def client_size(window):
        g = window.get_geometry()
        return g.width, g.height
    _, window = settled_outer(desk, program)
    full = client_size(window)
    configure(program, extra=lambda p: p.click(pyatspi.ROLE_CHECK_BOX, "Bara de progresso"))
    _, window = settled_outer(desk, program)
    without = client_size(window)
    configure(program, seconds="01", extra=lambda p: p.click(pyatspi.ROLE_CHECK_BOX, "Bara de progresso"))
    outer, window = settled_outer(desk, program)
    again = client_size(window)
    print(f"scale {SCALE}: the countdown window {full}, without the progress bar's row {without}, with it again {again}")
    if without[0] != full[0] or again[0] != full[0] or abs(full[1] - without[1] - 30 * SCALE) > 1 \
            or abs(again[1] - without[1] - 30 * SCALE) > 1:
        fail(f"the progress bar's row did not change the window by {30 * SCALE} pixels")
    program.press("Iniciar")
    box, _ = program.alert(6)
    if box is None:
        fail("no alarm box")
    boxes = wait_for(lambda: [w for w in program_windows(desk, program) if w.id != window.id and desk.viewable(w)],
                     10, "the window manager to map the alarm box")
    box_rect = outer_rect(desk, boxes[0])
    off = (box_rect[0] + box_rect[2] / 2 - (outer[0] + outer[2] / 2),
           box_rect[1] + box_rect[3] / 2 - (outer[1] + outer[3] / 2))
    print(f"alarm box at {box_rect}, the countdown window at {outer}: centre off by {off}")


def border_changes_of(desk, program):
    start, _ = settled_outer(desk, program)
    print(f"scale {SCALE}: the countdown window at first {start}")
    kept = 0
    styles = ["Sem Borda", "Simples", "Ferramenta", "Sem Borda", "Ferramenta",
              "Simples", "Sem Borda", "Simples", "Ferramenta", "Sem Borda"]
    for style in styles:
        configure(program, extra=lambda p: p.click(pyatspi.ROLE_RADIO_BUTTON, style))
        rect, window = settled_outer(desk, program)
        motif = list(desk.prop(window, "_MOTIF_WM_HINTS") or [0, 0, 0])
        actions = {desk.d.get_atom_name(a) for a in desk.prop(window, "_NET_WM_ALLOWED_ACTIONS") or []}
        off = max(abs(a - b) for a, b in zip(rect, start))
        print(f"{style:10} outer {rect} off by {off} px; motif functions {motif[1]:#x} "
              f"decorations {motif[2]:#x}; minimise allowed: {'_NET_WM_ACTION_MINIMIZE' in actions}, "
              f"maximise allowed: {'_NET_WM_ACTION_MAXIMIZE_VERT' in actions}")
        kept += off <= 1
        # Motif: 8 minimise, 16 maximise, 32 close; decorations 8 title.
        wanted = {"Sem Borda": (0, 0), "Simples": (8 | 32, 8), "Ferramenta": (32, 8)}[style]
        if style == "Sem Borda":
            if motif[2] != 0:
                fail("the borderless window asks for decorations")
        elif (motif[1] & (8 | 16 | 32), motif[2] & 8) != wanted:
            fail(f"{style} asks for the wrong buttons")
        if "_NET_WM_ACTION_MAXIMIZE_VERT" in actions:
            fail("the countdown window can be maximised")
    print(f"{kept} of {len(styles)} changes kept the outer rectangle")
    if kept != len(styles):
        fail("a change of border moved or resized the window")


TASKLIST = r"""
import json, sys, gi
gi.require_version("Gtk", "3.0")
gi.require_version("Wnck", "3.0")
from gi.repository import Gtk, Wnck
Gtk.init([])
screen = Wnck.Screen.get_default()
screen.force_update()
print(json.dumps([[w.get_name(), w.get_icon_name()] for w in screen.get_windows()
                  if w.get_pid() == int(sys.argv[1]) and not w.is_skip_tasklist()]))
"""


def taskbar_entries(program):
    """The program's entries as a taskbar (libwnck's tasklist) lists them."""
    out = subprocess.run(["/usr/bin/python3", "-c", TASKLIST, str(program.process.pid)],
                         capture_output=True, text=True)
    try:
        return json.loads(out.stdout)
    except json.JSONDecodeError:
        fail(f"the taskbar listing failed ({out.returncode}): {out.stderr.strip()[-400:]}")


def taskbar():
    """One entry in either taskbar mode and every border style; shown windows come above."""
    from desk import Desk, OtherProgram
    desk = Desk()
    # A desktop has another window open; Xfwm4 publishes the stacking order
    # that a taskbar reads only once it has stacked two windows.
    OtherProgram(RUNNING, desk)
    conf = os.path.join(TREE, "config", "interface.conf")
    os.makedirs(os.path.dirname(conf), exist_ok=True)
    shipped = open(os.path.join(PREFIX, "share", "quarzel", "config", "interface.conf"), "rb").read()
    for mode, own_entry in (("off", b"true"), ("on", b"false")):
        lines = shipped.split(b"\r\n")
        lines[7] = own_entry  # the application's entry, or the countdown window's own
        open(conf, "wb").write(b"\r\n".join(lines))
        program = Program()
        settled_outer(desk, program)
        for style in ("Ferramenta", "Sem Borda", "Simples"):
            configure(program, extra=lambda p: p.click(pyatspi.ROLE_RADIO_BUTTON, style))
            settled_outer(desk, program)
            entries = taskbar_entries(program)
            print(f"mode {mode}, {style}: entries {entries}")
            if len(entries) != 1:
                fail(f"{len(entries)} taskbar entries with the mode {mode} and the border {style}")
        if mode == "off":
            countdown = program_windows(desk, program)[0]
            if desk.prop(countdown, "WM_TRANSIENT_FOR") is not None:
                fail("the countdown window is transient for another window")
            program.press("Configurar")
            program.need(pyatspi.ROLE_PUSH_BUTTON, "Salvar")
            settings = wait_for(lambda: [w for w in program_windows(desk, program) if w.id != countdown.id
                                         and above(desk, w.id, [countdown.id]) and desk.active() == w.id], 10,
                                "the settings window above the countdown window, active")
            rect = outer_rect(desk, settings[0])
            print("settings window at", rect, "countdown window at", outer_rect(desk, countdown))
            flags = (desk.prop(settings[0], "WM_NORMAL_HINTS") or [0])[0]
            if flags & (Xutil.USPosition | Xutil.PPosition):
                fail("the program asked for a position of the settings window; the window manager chooses it")
            # That the program asked for no position, the hints above show.
            # The corner says more only where the window manager places the
            # window: Xfwm4 places a window of more than a fifth of the screen
            # (this one, on the test's 1024 x 768 screen) where it covers the
            # least, the top left first; Mutter 48 may leave the program's
            # windows at the top left where Qt makes them (Mutter 43 places
            # them). There the corner is the window manager's choice.
            if not corner_is_window_managers() and rect[0] <= 0 and rect[1] <= 0:
                fail("the settings window was put in the screen's corner")
        program.stop()


def corner_is_window_managers():
    """Whether this window manager may itself leave a window that asks for no
    position in the screen's corner."""
    if DESKTOP == "xfwm4":
        return True
    if DESKTOP.startswith("mutter"):
        version = subprocess.run(["mutter", "--version"], capture_output=True, text=True).stdout.split()
        return len(version) > 1 and int(version[1].split(".")[0]) >= 48
    return False


def qt_options():
    """Qt's own options reach Qt through the launcher; what Qt does not take is refused."""
    bogus = subprocess.run([LAUNCHER, "--bogus"], cwd="/", capture_output=True, text=True, timeout=30)
    print("--bogus:", bogus.returncode, bogus.stderr.splitlines()[:2])
    if bogus.returncode != 2 or "Usage: quarzel" not in bogus.stderr:
        fail("an argument Qt does not take was not refused with the usage text and exit status 2")
    os.makedirs(os.path.join(TREE, "config"), exist_ok=True)
    for options in (["-reverse"], ["-platform", "offscreen"], ["-style", "Fusion"]):
        process = subprocess.Popen([LAUNCHER] + options, cwd="/", stderr=subprocess.PIPE, text=True)
        RUNNING.append(process)
        reads = FileReads(os.path.join(TREE, "config"))
        # Running half a second after start: it reads its settings file.
        if not wait_until(lambda: reads.seen("interface.conf") or process.poll() is not None, 20) \
                or process.poll() is not None:
            fail(f"quarzel {' '.join(options)} did not start: {process.poll()} {process.stderr.read()[-400:]}")
        print(f"quarzel {' '.join(options)}: running")
        stop_process(process)


def minimised_alarm():
    """The design does not restore a minimised countdown window; its alarm box still shows."""
    from desk import Desk
    desk = Desk()
    program = Program()
    # The tool window has no minimise box; the single border has.
    configure(program, seconds="02", extra=lambda p: p.click(pyatspi.ROLE_RADIO_BUTTON, "Simples"))
    settled_outer(desk, program)
    countdown = program_windows(desk, program)[0]
    desk.minimise(countdown)
    # Some window managers keep a minimised window mapped; all mark it hidden.
    hidden = lambda w: "_NET_WM_STATE_HIDDEN" in desk.states(w)
    wait_for(lambda: hidden(countdown), 10, "the countdown window to be minimised")
    box, _ = count_and_alarm(program, PT_ALARM)
    others = lambda: [w for w in program_windows(desk, program) if w.id != countdown.id]
    boxes = wait_until(lambda: [w for w in others() if desk.viewable(w)], 10) or others()
    print("box viewable:", bool(boxes) and desk.viewable(boxes[0]), "countdown hidden:", hidden(countdown))
    if not boxes or not desk.viewable(boxes[0]) or hidden(boxes[0]):
        fail("the alarm box of a minimised countdown window is not shown")
    if not hidden(countdown):
        fail("the alarm restored the minimised countdown window")
    act(pyatspi.findDescendant(box, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON))
    program.stop()


def stalled_count():
    """A count of 12 s; 2 s after Start the program is stopped for 6 s, as a
    frozen desktop or a suspended machine stops it. It catches up with real
    time once it runs again, and rings on time."""
    program = Program()
    configure(program, seconds="12")
    started = time.time()
    program.press("Iniciar")
    pressed = time.time()  # Start ran between the two
    time.sleep(max(0.0, started + 2.0 - time.time()))
    os.kill(program.process.pid, signal.SIGSTOP)
    try:
        time.sleep(6.0)
    finally:
        os.kill(program.process.pid, signal.SIGCONT)
    time.sleep(1.0)
    at = time.time() - pressed
    shown = int(program.text(pyatspi.ROLE_TEXT, "Tempo para o aviso:"))
    print("%.2f s after Start the field reads %d; real time says %.2f" % (at, shown, 12 - at))
    if abs(shown - (12 - at)) > 1.0:
        fail("the count did not catch up with real time")
    box, labels = program.alert(8)
    alarm_at = time.time() - started
    print("alarm box at %.2f s" % alarm_at)
    if box is None or abs(alarm_at - 13) > 1.0:
        fail("the alarm did not come 13 s after Start")
    if PT_ALARM not in labels:
        fail(f"the alarm box does not show {PT_ALARM!r}")
    act(pyatspi.findDescendant(box, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON))
    program.stop()


EDITED_CAPTION = "Ajustes do usuário"


def package_user_one():
    """English kept across a restart, then an edited language line, saved and kept."""
    keeps_english()
    program = Program()
    program.need(pyatspi.ROLE_PUSH_BUTTON, "Start")
    program.press("Settings")
    program.press("Edit language")
    editor = program.need(pyatspi.ROLE_FRAME, "Quarzel - edit language")
    memo = pyatspi.findDescendant(editor, lambda a: a is not None and a.getRole() == pyatspi.ROLE_TEXT)
    lines = memo.queryText().getText(0, -1).split("\n")
    if lines[4] != "Settings":
        fail(f"line 5 of the edited language is {lines[4]!r}")
    lines[4] = EDITED_CAPTION
    memo.queryEditableText().setTextContents("\n".join(lines))
    act(program.need(pyatspi.ROLE_MENU_ITEM, "Save", showing=False))
    saved = os.path.join(TREE, "idiomas", "edit.idioma")
    wait_until(lambda: EDITED_CAPTION.encode() in open(saved, "rb").read(), 10)
    if open(saved, "rb").read().split(b"\r\n")[4] != EDITED_CAPTION.encode():
        fail("the edited line was not saved in the user's edit.idioma")
    program.click(pyatspi.ROLE_RADIO_BUTTON, "Other language (edit)")
    if not program.checked(pyatspi.ROLE_CHECK_BOX, "Keep settings"):
        program.click(pyatspi.ROLE_CHECK_BOX, "Keep settings")
    program.press("Save")
    program.need(pyatspi.ROLE_PUSH_BUTTON, EDITED_CAPTION)
    program.stop()
    program = Program()
    program.need(pyatspi.ROLE_PUSH_BUTTON, EDITED_CAPTION)
    print("the edited caption came back after a restart")
    program.stop()


def package_user_one_again():
    """After a reinstall of the package the user's choices are still theirs."""
    program = Program()
    program.need(pyatspi.ROLE_PUSH_BUTTON, EDITED_CAPTION)
    program.stop()


def package_user_two():
    """Another user starts from the shipped Portuguese defaults."""
    program = Program()
    program.settle()
    program.need(pyatspi.ROLE_PUSH_BUTTON, "Configurar")
    shipped = os.path.join(PREFIX, "share", "quarzel")
    for name in ("config/interface.conf", "idiomas/edit.idioma"):
        if open(os.path.join(TREE, name), "rb").read() != open(os.path.join(shipped, name), "rb").read():
            fail(f"the second user's {name} is not the shipped one")
    program.stop()


def package_user_three():
    """A user whose locale is English: English texts from the first start."""
    program = Program()
    program.settle()
    program.need(pyatspi.ROLE_PUSH_BUTTON, "Start")
    program.need(pyatspi.ROLE_PUSH_BUTTON, "Settings")
    program.need(pyatspi.ROLE_LABEL, "Time until the alarm:")
    if program.find(pyatspi.ROLE_PUSH_BUTTON, "Iniciar", timeout=0.2) is not None:
        fail("Portuguese texts at the first start of an English user")
    lines = open(os.path.join(TREE, "config", "interface.conf"), "rb").read().split(b"\r\n")
    shipped = open(os.path.join(PREFIX, "share", "quarzel", "config", "interface.conf"), "rb").read().split(b"\r\n")
    if lines[9] != b"2" or lines[:9] + lines[10:] != shipped[:9] + shipped[10:]:
        fail(f"the new settings file is not the shipped one with language 2: {lines}")
    program.stop()

class Listener:
    """listen.py on the run's buses: what a screen reader would hear, from now on."""
    def __init__(self):
        self.path = os.path.join(RUNTIME, "heard.jsonl")
        self.process = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "listen.py"),
                                         self.path])
        RUNNING.append(self.process)
        wait_for(lambda: os.path.exists(self.path) and "ready" in open(self.path).read(), 20,
                 "the accessibility listener to start")

    def events(self):
        return [json.loads(line) for line in open(self.path) if line.endswith("\n")][1:]


def quiet_count():
    """With the focus on the remaining-time field and a count of 20 s running,
    the field tells the bus of at most one change in 8 s, and reading it gives
    the count at every moment; at 10 s left its changes are told again."""
    program = Program()
    configure(program, seconds="20")
    field = program.need(pyatspi.ROLE_TEXT, "Tempo para o aviso:")
    field.queryComponent().grabFocus()
    wait_for(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), 10, "the focus on the remaining-time field")
    listener = Listener()
    started = time.monotonic()
    program.press("Iniciar")
    pressed = time.monotonic() - started
    readings = []
    while time.monotonic() - started < 9:
        before = time.monotonic() - started
        value = field.queryText().getText(0, -1)
        after = time.monotonic() - started
        readings.append((value, round(before, 2), round(after, 2)))
        # Shown from its second after Start, replaced a second later.
        if not value.isdigit() or after < 20 - int(value) - 0.05 or before > 21 - int(value) + pressed + 0.25:
            fail(f"the field read {value!r} between {before:.2f} and {after:.2f} s after Start")
        time.sleep(0.3)
    # At 10 s left the changes go out again, each second: the listener hears them.
    time.sleep(max(0.0, 10.8 - (time.monotonic() - started)))
    events = listener.events()
    late = [e for e in events if e["name"] == "Tempo para o aviso:" and e["type"].startswith("object:text-changed")
            and 9.5 < e["t"] - started < 10.8]
    if not late:
        fail("no change of the field heard at 10 s left: " + json.dumps(events[-10:]))
    field_changes = [e for e in events if e["name"] == "Tempo para o aviso:" and e["type"].startswith("object:text-changed")
                     and 0.5 < e["t"] - started < 8.5]
    bar_changes = [e for e in events if e["role"] == pyatspi.ROLE_PROGRESS_BAR and 0.5 < e["t"] - started < 8.5]
    print("readings:", readings[::4])
    print("field changes heard from 0.5 to 8.5 s:", len(field_changes), "bar changes:", len(bar_changes))
    if len(field_changes) > 1 or len(bar_changes) > 1:
        fail(f"the count is sent to the bus each second: {field_changes + bar_changes}")
    program.stop()


def focus_first():
    """Tab from field to field of the settings window: each field's focus
    reaches the bus before its cursor or selection does."""
    program = Program()
    program.settle()
    program.press("Configurar")
    program.wait_mapped("Quarzel - Configurações")
    hours = program.need(pyatspi.ROLE_TEXT, "HH")
    hours.queryComponent().grabFocus()
    wait_for(lambda: hours.getState().contains(pyatspi.STATE_FOCUSED), 10, "the focus on HH")
    listener = Listener()
    from desk import Desk
    desk = Desk()
    for _ in range(2):
        desk.key("Tab")
        time.sleep(0.5)
    events = [e for e in listener.events() if e["name"] in ("MM", "SS")]
    print("heard:", [(e["name"], e["type"], e["detail1"]) for e in events])
    for name in ("MM", "SS"):
        own = [e for e in events if e["name"] == name]
        focus = [i for i, e in enumerate(own) if e["type"] == "object:state-changed:focused" and e["detail1"] == 1]
        if not focus:
            fail(f"{name} got no focus event")
        early = [e["type"] for e in own[:focus[0]] if e["type"] in ("object:text-caret-moved",
                                                                     "object:text-selection-changed")]
        if early:
            fail(f"{name}'s {early} reached the bus before its focus")
    program.stop()


scenarios = {
    "package-user-one": package_user_one,
    "package-user-one-again": package_user_one_again,
    "package-user-two": package_user_two,
    "package-user-three": package_user_three,
    "minimised": minimised_alarm,
    "stalled": stalled_count,
    "taskbar": taskbar,
    "qt-options": qt_options,
    "borders": border_changes,
    "borders-slow-wm": lambda: border_changes(slow_window_manager=True),
    "typing-enter": lambda: typing_through_alarm("enter"),
    "typing-click": lambda: typing_through_alarm("click"),
    "notification": lambda: notification(True),
    "notification-markup": notification_markup,
    "launcher-entry": launcher_entry,
    "quiet-count": quiet_count,
    "focus-first": focus_first,
    "no-notification-server": lambda: notification(False),
    "custom-sound": lambda: user_path(False),
    "sound-server-goes": sound_server_goes,
    "default-sound": lambda: user_path(True),
    "keeps-settings": keeps_settings,
    "keeps-english": keeps_english,
}
try:
    scenarios[SCENARIO]()
finally:
    for process in RUNNING:
        stop_process(process)
print("RESULT: PASS")
