#!/usr/bin/python3
"""A small stand-in for logind on the run's system bus, which MATE's power
manager asks what the machine can do before it starts: the machine can
suspend, and an inhibitor lock is a pipe's end that logind would keep."""
import os

from gi.repository import Gio, GLib

XML = """
<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="CanSuspend"><arg type="s" direction="out"/></method>
    <method name="CanHibernate"><arg type="s" direction="out"/></method>
    <method name="CanHybridSleep"><arg type="s" direction="out"/></method>
    <method name="CanSuspendThenHibernate"><arg type="s" direction="out"/></method>
    <method name="CanPowerOff"><arg type="s" direction="out"/></method>
    <method name="CanReboot"><arg type="s" direction="out"/></method>
    <method name="Inhibit">
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="h" direction="out"/>
    </method>
    <signal name="PrepareForSleep"><arg type="b"/></signal>
  </interface>
</node>
"""
locks = []


def answer(connection, sender, path, interface, method, args, invocation):
    if method.startswith("Can"):
        invocation.return_value(GLib.Variant("(s)", ("yes",)))
    else:  # Inhibit: the lock lasts as long as the caller keeps its end open
        kept, given = os.pipe()
        locks.append(kept)
        fds = Gio.UnixFDList.new_from_array([given])
        invocation.return_value_with_unix_fd_list(GLib.Variant("(h)", (0,)), fds)


def acquired(connection, name):
    pass


def bus_up(connection, name):
    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    connection.register_object("/org/freedesktop/login1", info, answer, None, None)


Gio.bus_own_name(Gio.BusType.SYSTEM, "org.freedesktop.login1", Gio.BusNameOwnerFlags.NONE, bus_up, acquired,
                 lambda *_: os._exit(1))
GLib.MainLoop().run()
