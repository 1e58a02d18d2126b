#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a zip of FOLDER (inside BASE) that depends on the files' contents
and names only: entries in sorted order, every time stamp at EPOCH, every
file rw-r--r-- (executables rwxr-xr-x), no extra fields.

  deterministic_zip.py OUT BASE FOLDER EPOCH
"""
import os
import sys
import time
import zipfile

out, base, folder, epoch = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
# Zip's times are local and no earlier than 1980.
stamp = time.gmtime(max(epoch, 315532800))[:6]
paths = []
for root, dirs, files in os.walk(os.path.join(base, folder)):
    for name in dirs + files:
        paths.append(os.path.join(root, name))
with zipfile.ZipFile(out + '.tmp', 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for path in sorted(paths, key=lambda p: os.path.relpath(p, base).replace(os.sep, '/')):
        name = os.path.relpath(path, base).replace(os.sep, '/')
        if os.path.isdir(path):
            entry = zipfile.ZipInfo(name + '/', stamp)
            entry.external_attr = (0o40755 << 16) | 0x10
            entry.create_system = 3
            archive.writestr(entry, b'')
            continue
        entry = zipfile.ZipInfo(name, stamp)
        entry.compress_type = zipfile.ZIP_DEFLATED
        entry.external_attr = (0o100755 if os.access(path, os.X_OK) else 0o100644) << 16
        entry.create_system = 3
        with open(path, 'rb') as f:
            archive.writestr(entry, f.read(), compresslevel=9)
os.replace(out + '.tmp', out)
