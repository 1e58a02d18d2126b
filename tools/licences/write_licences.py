#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the folder licencias/ that travels with a deliverable: Zefira's own
licence, Qt's licences with a notice of where its source is and how it may be
replaced, the notices of the third-party code built into the Qt that ships,
and those of the tool chain's run-time libraries.

  write_licences.py windows|web ATTRIBUTIONS COPYING OUT

ATTRIBUTIONS is the folder tools/licences/qt_attributions.sh prints.
"""
import glob
import json
import os
import sys

kind, attributions, copying, out = sys.argv[1:]

# The third-party code in Qt Core, Gui and Widgets as they are configured
# here, by the folder of its qt_attribution.json in Qt's source: no
# networking, no D-Bus, no Vulkan, no JPEG, and the platforms' own code only
# for the platform that ships.
qt_parts = [
    'src/3rdparty/blake2', 'src/3rdparty/double-conversion', 'src/3rdparty/easing',
    'src/3rdparty/freetype', 'src/3rdparty/harfbuzz-ng', 'src/3rdparty/icc', 'src/3rdparty/libpng',
    'src/3rdparty/md4', 'src/3rdparty/md4c', 'src/3rdparty/md5', 'src/3rdparty/pcre2',
    'src/3rdparty/rfc6234', 'src/3rdparty/sha1', 'src/3rdparty/sha3', 'src/3rdparty/tinycbor',
    'src/3rdparty/zlib', 'src/corelib/text', 'src/corelib/tools', 'src/gui/painting', 'src/gui/text',
    'util/gradientgen',
]
# QHash's SipHash, in Qt Core's tools up to Qt 6.7, has a third-party folder
# of its own from 6.8.
if os.path.isdir(os.path.join(attributions, 'src/3rdparty/siphash')):
    qt_parts[qt_parts.index('src/corelib/tools')] = 'src/3rdparty/siphash'
if kind == 'windows' and os.path.isdir(os.path.join(attributions, 'src/3rdparty/D3D12MemoryAllocator')):
    # From Qt 6.6 on, Qt Gui draws through Direct3D on Windows too: its
    # memory allocator and the mipmap shader of its Direct3D 12 backend.
    qt_parts += ['src/3rdparty/D3D12MemoryAllocator', 'src/gui/rhi']
if kind == 'web':
    # The faces Qt brings to the browser, and the OpenGL headers of its
    # WebGL drawing; not PNG, which it is built without.
    qt_parts += ['src/3rdparty/wasm', 'src/gui/opengl']
    qt_parts.remove('src/3rdparty/libpng')

with open(os.path.join(attributions, 'VERSION'), encoding='utf-8') as f:
    qt_version = f.read().strip()
upstream = qt_version.split('+')[0].split('-')[0]

# What each of the page's Qt patches changes, from the .notice beside it.
patches = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'platforms', 'web', 'qt', 'patches')
notices = []
for patch in sorted(glob.glob(os.path.join(patches, '*.patch'))):
    with open(patch[:-len('.patch')] + '.notice', encoding='utf-8') as f:
        notice = [line.rstrip('\n') for line in f if not line.startswith('#')]
    notices.append('- ' + '\n  '.join(notice) + ':\n  platforms/web/qt/patches/' + os.path.basename(patch))
patch_notices = ';\n'.join(notices) + '.'


def read(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


def write(name, text):
    with open(os.path.join(out, name), 'w', encoding='utf-8', newline='\n') as f:
        f.write(text.rstrip('\n') + '\n')


def between(text, first, last):
    start = text.index(first)
    return text[start:text.index(last, start) + len(last)]


os.makedirs(out, exist_ok=True)
files = []


def add(name, text, what):
    write(name, text)
    files.append((name, what))


add('zefira-GPL-3.0-or-later.txt', read(copying),
    'Zefira: GNU General Public License, version 3 or (at your option) any later version')
add('qt-LGPL-3.0-only.txt', read(os.path.join(attributions, 'LICENSES/LGPL-3.0-only.txt')),
    'Qt: GNU Lesser General Public License, version 3')
add('qt-GPL-3.0-only.txt', read(os.path.join(attributions, 'LICENSES/GPL-3.0-only.txt')),
    'Qt: GNU General Public License, version 3')

if kind == 'windows':
    how = f"""The Qt libraries ship as separate files beside zefira.exe: Qt6Core.dll,
Qt6Gui.dll, Qt6Widgets.dll and platforms/qwindows.dll. You may replace them
with your own build of Qt {upstream}, modified or not, made with MinGW-w64 for
x86_64 (posix threads), and Zefira will use it."""
else:
    how = f"""In the browser build Qt is linked statically into zefira.wasm. The whole
program's source is free software under the GPL (zefira-GPL-3.0-or-later.txt),
so you may rebuild it, with Qt {upstream} modified or not, from Zefira's source:
./build.sh web builds Qt for WebAssembly from Debian's source and links it
anew.

Zefira changes these files of that source for the browser, by the patches
named here, in Zefira's source:
{patch_notices}

Of Qt's Spanish translation the browser build brings the texts that its
windows can show (src/ui/forms/CMakeLists.txt says which)."""
add('qt-AVISO.txt', f"""Qt {upstream}: Qt Core, Qt Gui and Qt Widgets, and Qt's Spanish translation
(qtbase_es.qm), from Debian's source package qt6-base, version {qt_version}.
Copyright (C) The Qt Company Ltd. and other contributors.

Qt is used under the GNU Lesser General Public License, version 3
(qt-LGPL-3.0-only.txt), or the GNU General Public License, version 3
(qt-GPL-3.0-only.txt).

Its complete source, with Debian's changes, is Debian's source package:

    apt-get source qt6-base={qt_version}

{how}

The third-party code built into these parts of Qt, with its notices, is
listed in terceros.txt.
""", 'Qt: which version, where its source is, how to replace it')

notices = []
for part in qt_parts:
    folder = os.path.join(attributions, part)
    entries = json.loads(read(os.path.join(folder, 'qt_attribution.json')), strict=False)
    for entry in entries if isinstance(entries, list) else [entries]:
        lines = [entry.get('Name', entry.get('Id', part))]
        lines.append('=' * len(lines[0]))
        for key in ('Description', 'QtUsage', 'Version', 'Homepage', 'Copyright', 'License', 'LicenseId'):
            value = entry.get(key)
            if isinstance(value, list):
                # Copyrights one a line, as the source gives them.
                lines.append(f'{key}:')
                lines += [f'  {" ".join(str(item).split())}' for item in value]
            elif value:
                lines.append(f'{key}: {" ".join(str(value).split())}')
        # The licence's text: the entry's own files, or, where it names none,
        # Qt's copy of each licence its identifier names.
        names = entry.get('LicenseFiles') or [n for n in str(entry.get('LicenseFile', '')).split(',') if n.strip()]
        paths = [os.path.join(folder, n.strip()) for n in names]
        if not paths:
            ids = str(entry.get('LicenseId', '')).replace('(', ' ').replace(')', ' ').split()
            paths = [os.path.join(attributions, 'LICENSES', i + '.txt') for i in ids if i not in ('OR', 'AND', 'WITH')]
        for path in paths:
            if os.path.isfile(path):
                lines += ['', read(path).strip()]
        notices.append('\n'.join(lines))
add('terceros.txt', f'Third-party code in Qt {upstream} as Zefira ships it, from the qt_attribution.json\n'
    'files of Qt\'s source.\n\n' + '\n\n\n'.join(notices), 'Third-party code built into Qt: notices')

if kind == 'windows':
    # The copyright file of MinGW-w64's GCC, whose run-time libraries ship.
    gcc = read('/usr/share/doc/gcc-mingw-w64-base/copyright')
    add('gcc-runtime-library-exception.txt',
        'libstdc++-6.dll and libgcc_s_seh-1.dll are GCC\'s run-time libraries: GNU General Public\n'
        'License, version 3 (zefira-GPL-3.0-or-later.txt), with the GCC Runtime Library Exception:\n\n'
        + between(gcc, 'GCC RUNTIME LIBRARY EXCEPTION', 'requirements of the license of GCC.'),
        'GCC\'s run-time libraries: the GCC Runtime Library Exception')
    mingw = read('/usr/share/doc/mingw-w64-common/copyright')
    add('mingw-w64-winpthreads.txt',
        'libwinpthread-1.dll is MinGW-w64\'s winpthreads. Its notices, from Debian\'s copyright file\n'
        'of MinGW-w64:\n\n'
        + between(mingw, 'Files: mingw-w64-libraries/winpthreads/*', 'License: public-domain')
        + '\n\n' + between(mingw, 'License: expat', '\n\n').strip(),
        'MinGW-w64\'s winpthreads: notices')
else:
    add('emscripten.txt', 'zefira.js and the C and C++ run-time libraries in zefira.wasm come from\n'
        'emscripten. Debian\'s copyright file of its emscripten package:\n\n'
        + read('/usr/share/doc/emscripten/copyright'),
        'emscripten\'s run-time libraries: notices')
    add('fuentes-liberation.txt', 'The faces Liberation Sans Bold and Bold Italic, in zefira.wasm. Debian\'s\n'
        'copyright file of its fonts-liberation package:\n\n'
        + read('/usr/share/doc/fonts-liberation/copyright'),
        'Liberation fonts: SIL Open Font License 1.1')
    add('fuentes-bitstream-vera.txt', 'The face Bitstream Vera Sans, in zefira.wasm, which draws the ruler\'s\n'
        'numbers. Debian\'s copyright file of its ttf-bitstream-vera package:\n\n'
        + read('/usr/share/doc/ttf-bitstream-vera/copyright'),
        'Bitstream Vera fonts: the Bitstream Vera Fonts Copyright licence')

index = ['Licencias de Zefira y de lo que la acompaña / Licences of Zefira and of what ships with it', '']
index += [f'{name}\n    {what}' for name, what in files]
write('LEAME.txt', '\n'.join(index))
