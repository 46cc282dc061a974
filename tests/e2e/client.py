#!/usr/bin/python3
"""Drives the installed Quarzel through the accessibility bus, by role and
name, as a screen reader would, and listens to the null sink."""
import os
import signal
import subprocess
import sys
import time

import pyatspi

SCENARIO, PREFIX, FIXTURES, DESKTOP = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
RUNTIME = os.environ["XDG_RUNTIME_DIR"]
RUNNING = []  # every program this client started, stopped however the scenario ends
PT_ALARM = "Tempo limite atingido, sua contagem acabou!"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


class Program:
    def __init__(self):
        self.process = subprocess.Popen([os.path.join(PREFIX, "bin", "Quarzel")],
                                        cwd=os.path.join(PREFIX, "bin"))
        RUNNING.append(self.process)
        self.started = time.time()
        self.app = None
        end = time.time() + 15
        while time.time() < end and self.app is None:
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == "Quarzel":
                    self.app = app
            time.sleep(0.1)
        if self.app is None:
            fail("Quarzel did not appear on the accessibility bus")

    def settle(self):
        """Half a second after start the settings file is applied; a user's
        choices made before that would be overwritten by it."""
        time.sleep(max(0.0, self.started + 0.8 - time.time()))

    def stop(self):
        stop_process(self.process)

    def find(self, role, name, showing=True, timeout=5.0):
        end = time.time() + timeout
        while time.time() < end:
            def match(a):
                if a is None or a.getRoleName() != role or a.name != name:
                    return False
                return not showing or a.getState().contains(pyatspi.STATE_SHOWING)
            hit = pyatspi.findDescendant(self.app, match)
            if hit is not None:
                return hit
            time.sleep(0.05)
        return None

    def need(self, role, name, **kw):
        hit = self.find(role, name, **kw)
        if hit is None:
            fail(f"no {role} named {name!r}")
        return hit

    def press(self, name):
        act(self.need("push button", name))

    def click(self, role, name):
        act(self.need(role, name))

    def set_text(self, role, name, text):
        self.need(role, name).queryEditableText().setTextContents(text)

    def text(self, role, name):
        return self.need(role, name).queryText().getText(0, -1)

    def checked(self, role, name):
        return self.need(role, name, showing=False).getState().contains(pyatspi.STATE_CHECKED)

    def alert(self, timeout):
        end = time.time() + timeout
        while time.time() < end:
            for window in self.app:
                if window is not None and window.getRoleName() in ("alert", "dialog") \
                        and window.getState().contains(pyatspi.STATE_SHOWING):
                    labels = [c.name for c in pyatspi.findAllDescendants(
                        window, lambda a: a is not None and a.getRoleName() == "label")]
                    return window, labels
            time.sleep(0.05)
        return None, []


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
    program.need("push button", "Salvar")
    program.set_text("text", "HH", "00")
    program.set_text("text", "MM", "00")
    program.set_text("text", "SS", seconds)
    if sound is not None:
        program.set_text("text", "Som personalizado:", sound)
    if extra:
        extra(program)
    if keep and not program.checked("check box", "Manter configurações"):
        program.click("check box", "Manter configurações")
    program.press("Salvar")
    end = time.time() + 3
    while program.find("push button", "Salvar", timeout=0.1) is not None:
        if time.time() > end:
            fail("the settings window did not close after Save")


def count_and_alarm(program, expected_text):
    if program.text("text", "Tempo para o aviso:") != "2":
        fail("the countdown window did not receive the length")
    seen = []
    started = time.time()
    recording = Recording("alarm")
    program.press("Iniciar")
    box = None
    while time.time() - started < 8 and box is None:
        value = program.text("text", "Tempo para o aviso:")
        if not seen or seen[-1][0] != value:
            seen.append((value, round(time.time() - started, 2)))
        box, labels = program.alert(0.05)
    alarm_at = time.time() - started
    print("remaining time seen:", seen, "alarm box at %.2f s" % alarm_at, "texts:", labels)
    if [v for v, _ in seen] != ["2", "1", "0"]:
        fail("the remaining time did not run down 2, 1, 0")
    if box is None or not 2.6 < alarm_at < 3.8:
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
    ok = pyatspi.findDescendant(box, lambda a: a is not None and a.getRoleName() == "push button")
    if ok is None:
        fail("the alarm box has no button")
    act(ok)
    if not default_sound and not listen_until(heard=False, timeout=3.0):
        fail("the sound did not stop with the box")
    if program.find("push button", "Iniciar") is None:
        fail("the countdown window is gone")
    program.stop()


def keeps_settings():
    program = Program()

    def choose(p):
        p.click("check box", "Bara de progresso")
        p.click("radio button", "Sem Borda")
    configure(program, sound="/música/acordar.mp3", keep=True, extra=choose)
    program.stop()
    conf = open(os.path.join(PREFIX, "config", "interface.conf"), "rb").read()
    print("settings file:", conf[-80:])

    program = Program()
    program.need("label", "/música/acordar.mp3")
    if program.find("label", "Progresso da contagem:", timeout=0.5) is not None:
        fail("the progress bar row is still shown after the restart")
    program.need("label", "/música/acordar.mp3")
    program.press("Configurar")
    if not program.checked("radio button", "Sem Borda"):
        fail("the border choice did not come back")
    if program.checked("check box", "Bara de progresso"):
        fail("the progress bar choice did not come back")
    if program.checked("check box", "Manter configurações"):
        fail("the saved sound path should have replaced the keep line")
    program.stop()


def keeps_english():
    program = Program()
    configure(program, keep=True, extra=lambda p: p.click("radio button", "Inglês"))
    if program.find("push button", "Start") is None:
        fail("the texts did not switch to English")
    program.stop()
    program = Program()
    waited = time.time() - program.started
    if program.find("push button", "Start", timeout=3) is None:
        fail("the English texts did not come back after the restart")
    print("English texts %.2f s after start" % (time.time() - program.started))
    program.need("push button", "Settings")
    program.stop()


scenarios = {
    "custom-sound": lambda: user_path(False),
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
