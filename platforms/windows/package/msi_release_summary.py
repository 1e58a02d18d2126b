#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives an installer the summary information of its release: the package
code derived from the version, and the release's time as its creation, last
save and last print times. wixl writes a random package code and the time of
the build there, so two builds of one source would differ in these bytes.

  msi_release_summary.py MSI PACKAGE_CODE EPOCH
"""
import struct
import sys

import olefile

msi, package_code, epoch = sys.argv[1], sys.argv[2].upper(), int(sys.argv[3])
STREAM = '\x05SummaryInformation'
VT_LPSTR, VT_FILETIME = 0x1E, 0x40
PID_REVNUMBER, PID_LASTPRINTED, PID_CREATE_DTM, PID_LASTSAVE_DTM = 9, 11, 12, 13
# FILETIME counts 100 ns from 1601.
filetime = struct.pack('<Q', (epoch + 11644473600) * 10_000_000)

with olefile.OleFileIO(msi, write_mode=True) as ole:
    data = bytearray(ole.openstream(STREAM).read())
    section = struct.unpack_from('<I', data, 28 + 16)[0]
    count = struct.unpack_from('<I', data, section + 4)[0]
    changed = set()
    for i in range(count):
        pid, offset = struct.unpack_from('<II', data, section + 8 + 8 * i)
        at = section + offset
        kind = struct.unpack_from('<I', data, at)[0]
        if pid == PID_REVNUMBER and kind == VT_LPSTR:
            value = ('{' + package_code + '}').encode('ascii') + b'\0'
            if struct.unpack_from('<I', data, at + 4)[0] != len(value):
                sys.exit('the package code in the summary information is not a GUID')
            data[at + 8:at + 8 + len(value)] = value
            changed.add(pid)
        elif pid in (PID_LASTPRINTED, PID_CREATE_DTM, PID_LASTSAVE_DTM) and kind == VT_FILETIME:
            data[at + 4:at + 12] = filetime
            changed.add(pid)
    if PID_REVNUMBER not in changed:
        sys.exit('the summary information has no package code')
    ole.write_stream(STREAM, bytes(data))
