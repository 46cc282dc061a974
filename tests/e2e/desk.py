"""The X11 desktop as a window manager and a taskbar see it, and a user at its
keyboard and mouse: windows and their properties, real input through XTEST."""
import ctypes
import os
import subprocess
import sys
import threading
import time

from Xlib import X, Xatom, Xutil, display, protocol
from Xlib.ext import xtest


def wait_until(condition, timeout):
    """The condition's first true value, polled until the deadline, else None."""
    end = time.time() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.time() > end:
            return None
        time.sleep(0.02)


def wait_for(condition, timeout, what):
    """As wait_until; past the deadline the run fails and says what it waited for."""
    value = wait_until(condition, timeout)
    if not value:
        sys.exit(f"FAIL: waited {timeout} s for {what}")
    return value


class FileReads:
    """Which files in a folder a program has opened and closed without
    writing (inotify's IN_CLOSE_NOWRITE), from the moment this was made."""
    IN_CLOSE_NOWRITE = 0x10

    def __init__(self, folder):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, folder.encode(), self.IN_CLOSE_NOWRITE) < 0:
            sys.exit(f"FAIL: cannot watch {folder}: errno {ctypes.get_errno()}")
        self.names = set()

    def seen(self, name):
        try:
            data = os.read(self.fd, 65536)
        except BlockingIOError:
            data = b""
        while data:  # struct inotify_event: wd, mask, cookie, len, name
            length = int.from_bytes(data[12:16], sys.byteorder)
            self.names.add(data[16:16 + length].rstrip(b"\0").decode())
            data = data[16 + length:]
        return name in self.names


class Desk:
    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root

    def atom(self, name):
        return self.d.intern_atom(name)

    def prop(self, window, name, kind=X.AnyPropertyType):
        try:
            p = window.get_full_property(self.atom(name), kind)
        except Exception:
            return None
        return p.value if p is not None else None

    def clients(self):
        return [self.d.create_resource_object("window", w)
                for w in (self.prop(self.root, "_NET_CLIENT_LIST") or [])]

    def windows_of(self, pid):
        return [w for w in self.clients() if list(self.prop(w, "_NET_WM_PID") or []) == [pid]]

    def active(self):
        value = self.prop(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value is not None and len(value) else 0

    def states(self, window):
        return {self.d.get_atom_name(a) for a in (self.prop(window, "_NET_WM_STATE") or [])}

    def urgent(self, window):
        try:
            hints = window.get_wm_hints()
        except Exception:
            return False
        return bool(hints and hints.flags & Xutil.UrgencyHint)

    def wants_attention(self, window):
        return self.urgent(window) or "_NET_WM_STATE_DEMANDS_ATTENTION" in self.states(window)

    def text(self, window, name):
        value = self.prop(window, name)
        return value.decode() if isinstance(value, bytes) else value

    def activate(self, window):
        """As a pager or a click would: source indication 2."""
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom("_NET_ACTIVE_WINDOW"),
            data=(32, [2, X.CurrentTime, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.flush()

    def minimise(self, window):
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom("WM_CHANGE_STATE"), data=(32, [Xutil.IconicState, 0, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.flush()

    def viewable(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except Exception:
            return False

    def key(self, keysym_name):
        code = self.d.keysym_to_keycode(Xlib_keysym(keysym_name))
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()

    def click(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        self.d.sync()
        wait_for(lambda: (lambda p: (p.root_x, p.root_y) == (x, y))(self.root.query_pointer()), 5,
                 f"the pointer to reach {x}, {y}")
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.sync()


def Xlib_keysym(name):
    from Xlib import XK
    return XK.string_to_keysym(name)


class Typist:
    """A user typing on, a key every 50 ms, into whatever has the keyboard."""
    KEYS = ["a", "b", "space", "o", "k", "Return", "Escape"]

    def __init__(self):
        self.desk = Desk()
        self.running = True
        self.sent = 0
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while self.running:
            self.desk.key(self.KEYS[self.sent % len(self.KEYS)])
            self.sent += 1
            time.sleep(0.05)

    def stop(self):
        self.running = False
        self.thread.join()


OTHER_PROGRAM = r'''
import sys
from Xlib import X, Xutil, display
d = display.Display()
s = d.screen()
w = s.root.create_window(300, 300, 500, 300, 0, s.root_depth,
                         event_mask=X.KeyPressMask | X.StructureNotifyMask | X.FocusChangeMask)
w.set_wm_name("Editor")
w.set_wm_class("editor", "Editor")
w.set_wm_hints(flags=Xutil.InputHint, input=1)  # the window manager gives it the keyboard
w.map()
d.flush()
keys = 0
while True:
    e = d.next_event()
    if e.type == X.KeyPress:
        keys += 1
        print(keys, flush=True)
'''


class OtherProgram:
    """Another program's window, the one the user is typing in."""

    def __init__(self, running, desk):
        self.process = subprocess.Popen(["/usr/bin/python3", "-c", OTHER_PROGRAM],
                                        stdout=subprocess.PIPE, text=True)
        running.append(self.process)
        self.keys = 0
        threading.Thread(target=self.count, daemon=True).start()
        self.window = wait_for(lambda: (desk.windows_of(self.process.pid) or [
            c for c in desk.clients()
            if desk.text(c, "_NET_WM_NAME") == "Editor" or c.get_wm_name() == "Editor"]), 10,
            "the other program's window")[-1]

        def activated():
            if desk.active() == self.window.id:
                return True
            desk.activate(self.window)
            time.sleep(0.1)  # one request at a time to a window manager that may be slow
            return False
        wait_for(activated, 10, "the other program's window to be made active")

    def count(self):
        for line in self.process.stdout:
            self.keys = int(line)
