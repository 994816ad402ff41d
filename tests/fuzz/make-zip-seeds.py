#!/usr/bin/env python3
"""Writes a few small stored ZIP archives into the folder given, as seeds for the fuzzer."""
import os
import sys
import zipfile

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)


def archive(name, entries, comment=b""):
    with zipfile.ZipFile(os.path.join(folder, name), "w", zipfile.ZIP_STORED) as z:
        for entry_name, data, extra in entries:
            info = zipfile.ZipInfo(entry_name, date_time=(1980, 1, 1, 0, 0, 0))
            info.extra = extra
            z.writestr(info, data)
        z.comment = comment


archive("empty.zip", [])
archive("one.zip", [("a", b"abc", b"")])
archive("backup.zip", [
    ("backup.json", b'{"format":1,"app":"Cartavo","createdAt":1,"scans":[]}', b""),
    ("photos/", b"", b""),
    ("photos/scan_1.jpg", bytes(range(256)) * 2, b""),
    ("photos/\u30dd\u30b1\u30e2\u30f3.jpg", b"\xff\xd8\xff\xe0", b""),
])
archive("extra.zip", [("x", b"hello", b"\x55\x54\x05\x00\x01\x00\x00\x00\x00")], comment=b"note")
