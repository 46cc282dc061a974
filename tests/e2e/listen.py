#!/usr/bin/python3
"""Writes what the accessibility bus says, one JSON line an event, as a screen
reader hears it: text changes, value changes, focus, caret and selection.
Usage: listen.py OUTPUT_FILE   (started and stopped by client.py)"""
import json
import sys
import time

import pyatspi

out = open(sys.argv[1], "w", buffering=1)
KINDS = ("object:text-changed", "object:property-change:accessible-value", "object:state-changed:focused",
         "object:text-caret-moved", "object:text-selection-changed", "window:activate")


def heard(event):
    try:
        name, role = event.source.name, int(event.source.getRole())
    except Exception:  # an object that went away meanwhile
        name, role = None, None
    out.write(json.dumps({"t": time.monotonic(), "type": event.type, "name": name, "role": role,
                          "detail1": event.detail1, "data": str(event.any_data)}) + "\n")


pyatspi.Registry.registerEventListener(heard, *KINDS)
out.write(json.dumps({"t": time.monotonic(), "type": "ready"}) + "\n")
pyatspi.Registry.start()
