#!/usr/bin/python3
"""Prints the AppUserModelID a shortcut (.lnk) carries, read from the file's
own bytes ([MS-SHLLINK]: the PropertyStoreDataBlock among its extra data,
holding serialized property stores [MS-PROPSTORE]); "(none)" when its property
store holds none, "(no property store)" when it has no property store at all.
Usage: lnk_app_id.py FILE.lnk"""
import struct
import sys
import uuid

APP_USER_MODEL = uuid.UUID("9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3")
ID_PROPERTY = 5
VT_LPWSTR = 0x1F
PROPERTY_STORE_BLOCK = 0xA0000009


def extra_data(data):
    flags = struct.unpack_from("<I", data, 20)[0]
    at = struct.unpack_from("<I", data, 0)[0]  # the header's size
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if flags & 0x2:  # HasLinkInfo
        at += struct.unpack_from("<I", data, at)[0]
    unicode = flags & 0x80
    for bit in (0x4, 0x8, 0x10, 0x20, 0x40):  # name, relative path, working dir, arguments, icon
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            at += 2 + count * (2 if unicode else 1)
    while at + 4 <= len(data):
        size = struct.unpack_from("<I", data, at)[0]
        if size < 8:
            return
        yield struct.unpack_from("<I", data, at + 4)[0], data[at + 8:at + size]
        at += size


def app_ids(block):
    at = 0
    while at + 4 <= len(block):
        storage_size = struct.unpack_from("<I", block, at)[0]
        if storage_size == 0:
            return
        storage = block[at:at + storage_size]
        fmtid = uuid.UUID(bytes_le=bytes(storage[8:24]))
        if fmtid == APP_USER_MODEL:
            value_at = 24
            while value_at + 4 <= len(storage):
                value_size = struct.unpack_from("<I", storage, value_at)[0]
                if value_size == 0:
                    break
                pid = struct.unpack_from("<I", storage, value_at + 4)[0]
                vtype = struct.unpack_from("<H", storage, value_at + 9)[0]
                if pid == ID_PROPERTY and vtype == VT_LPWSTR:
                    chars = struct.unpack_from("<I", storage, value_at + 13)[0]
                    text = storage[value_at + 17:value_at + 17 + 2 * chars].decode("utf-16-le")
                    yield text.rstrip("\0")
                value_at += value_size
        at += storage_size


def main():
    data = open(sys.argv[1], "rb").read()
    stores = [block for signature, block in extra_data(data) if signature == PROPERTY_STORE_BLOCK]
    for block in stores:
        for found in app_ids(block):
            print(found)
            return 0
    print("(none)" if stores else "(no property store)")
    return 0


sys.exit(main())
