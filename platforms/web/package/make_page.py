#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the browser build's two deliverables from the program's module:

- FOLDER, for any static web server: index.html, with its style and its
  start-up script inside it, and the files it loads, licencias/ among them,
  and beside each of the page's own files the same compressed by gzip (.gz)
  and by brotli (.br), for a server that serves them as they are;
- SINGLE, one page to open from disk, offline: the module inside it,
  gzip-compressed, its bytes as the characters of a windows-1252 page
  (start.js reads them back), the licences in a section of its own.

The start-up scripts are minified (terser), and what is compressed is
compressed at the strongest levels: gzip by zopfli, brotli at quality 11.

Each page's Content-Security-Policy allows its own files only (its own
inline scripts and style by their hashes), and WebAssembly.

The folder is also an installable web application, which works offline
where it is served over https or from the same machine: its manifest, two
icons, and a service worker that keeps the folder's files in a cache named
by their contents, so that a new release replaces the old one. On a first
visit the page loads the program through the worker, which keeps it as it
passes: the program is downloaded once, whatever the browser's HTTP cache
keeps.

  make_page.py VERSION GLUE WASM ICON LICENCES FOLDER SINGLE ICON192 ICON512
"""
import base64
import hashlib
import html
import json
import os
import shutil
import subprocess
import sys

version, glue, wasm, icon, licences, folder, single, icon192, icon512 = sys.argv[1:]
here = os.path.dirname(os.path.abspath(__file__))


def read(path, mode='r'):
    with open(path, mode, **({} if 'b' in mode else {'encoding': 'utf-8'})) as f:
        return f.read()


def write(path, text):
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode('utf-8')).digest()).decode() + "'"


def minified(path):
    # Debian's terser, whose modules are where Debian's Node.js looks for
    # them, also under another Node.js.
    return subprocess.run(['terser', path, '--compress', '--mangle'], check=True, capture_output=True, text=True,
                          env=dict(os.environ, NODE_PATH='/usr/share/nodejs')).stdout


def gzipped(path):
    return subprocess.run(['zopfli', '--i5', '-c', path], check=True, capture_output=True).stdout


ships = os.path.join(here, '..', 'ships')
template = read(os.path.join(ships, 'index.html.in'))
css = read(os.path.join(ships, 'page.css'))
start = minified(os.path.join(ships, 'start.js'))
glue_text = minified(glue)
module_bytes = str(os.path.getsize(wasm))
licence_files = sorted(f for f in os.listdir(licences) if f.endswith('.txt'))
# LEAME.txt, the index, first.
licence_files.sort(key=lambda f: f != 'LEAME.txt')


def page(**fields):
    text = template
    for key, value in fields.items():
        text = text.replace('@' + key + '@', value)
    return text


# The folder.
if os.path.isdir(folder):
    shutil.rmtree(folder)
os.makedirs(os.path.join(folder, 'licencias'))
for source, name in ((wasm, 'zefira.wasm'), (icon, 'zefira.png')):
    shutil.copyfile(source, os.path.join(folder, name))
write(os.path.join(folder, 'zefira.js'), glue_text)
for name in licence_files:
    shutil.copyfile(os.path.join(licences, name), os.path.join(folder, 'licencias', name))
links = '\n'.join(f'<li><a href="{html.escape(n)}">{html.escape(n)}</a></li>' for n in licence_files)
write(os.path.join(folder, 'licencias', 'index.html'), f'''<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'">
<title>Zefira: licencias</title>
</head>
<body>
<h1>Licencias de Zefira {html.escape(version)} y de lo que la acompaña</h1>
<ul>
{links}
</ul>
</body>
</html>
''')
shutil.copyfile(icon192, os.path.join(folder, 'icono-192.png'))
shutil.copyfile(icon512, os.path.join(folder, 'icono-512.png'))
write(os.path.join(folder, 'manifest.json'), json.dumps({
    'name': 'Zefira', 'short_name': 'Zefira', 'lang': 'es',
    'description': 'Laboratorio virtual de cinemática: dos carros sobre una recta.',
    'start_url': './', 'scope': './', 'display': 'standalone',
    'background_color': '#e8e8e8', 'theme_color': '#e8e8e8',
    'icons': [{'src': f'icono-{n}.png', 'sizes': f'{n}x{n}', 'type': 'image/png'} for n in (192, 512)],
}, ensure_ascii=False, indent=1) + '\n')
# The style and the start-up script are inside the page: what the browser
# loads before the service worker runs the worker downloads again, which may
# be the page, but no file of the program. start.js loads zefira.js.
write(os.path.join(folder, 'index.html'), page(
    CHARSET='utf-8',
    MODULE_BYTES=module_bytes,
    CSP=f"default-src 'none'; script-src 'self' {digest(start)} 'wasm-unsafe-eval'; style-src {digest(css)}; "
        "img-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; base-uri 'none'; "
        "form-action 'none'",
    ICON='<link rel="icon" type="image/png" href="zefira.png">\n<link rel="manifest" href="manifest.json">',
    STYLE=f'<style>{css}</style>',
    VERSION=html.escape(version),
    LICENCES_LINK='licencias/index.html',
    LICENCES='',
    SCRIPTS=f'<script>{start}</script>'))

# The service worker, last: its cache is named by every file it keeps. The
# program's files are those that a first visit's page loads through it.
page_files = ['index.html', 'zefira.png', 'manifest.json', 'icono-192.png', 'icono-512.png']
program_files = ['zefira.js', 'zefira.wasm']
contents = hashlib.sha256()
for name in page_files + program_files:
    contents.update(name.encode() + b'\0' + read(os.path.join(folder, name), 'rb'))
write(os.path.join(folder, 'trabajador.js'), read(os.path.join(ships, 'service_worker.js'))
      .replace('@CACHE@', 'zefira-' + contents.hexdigest()[:16]).replace('@PAGE@', json.dumps(page_files))
      .replace('@PROGRAM@', json.dumps(program_files)))

# Compressed once here, at the strongest levels, where a server compressing
# on the fly would spend its time on every visit. No time stamp in the gzip
# header, no name: the same file gives the same bytes.
for name in ('index.html', 'zefira.js', 'zefira.wasm', 'trabajador.js'):
    path = os.path.join(folder, name)
    with open(path + '.gz', 'wb') as f:
        f.write(gzipped(path))
    with open(path + '.br', 'wb') as f:
        f.write(subprocess.run(['brotli', '--quality=11', '--stdout', path], check=True, capture_output=True).stdout)

# The single file: a windows-1252 page, so that each byte of the module is
# one character. The four bytes that the page's parser would change (NUL,
# CR) or end the script at ("<"), and the escape itself, go as "=" and the
# byte plus 0x40. Everything else of the page is ASCII, its other characters
# as references (and \u escapes in the scripts), so that it reads the same in
# any encoding and its scripts' hashes are those of their text.
def page_bytes(text):
    return text.encode('ascii', errors='xmlcharrefreplace')


def ascii_script(text):
    return ''.join(c if ord(c) < 0x80 else '\\u{%x}' % ord(c) for c in text)


escaped = {b: bytes((0x3d, b + 0x40)) for b in (0x00, 0x0d, 0x3c, 0x3d)}
module = b''.join(escaped.get(b, bytes((b,))) for b in gzipped(wasm))
single_glue = ascii_script(glue_text)
single_start = ascii_script(start)
sections = '\n'.join(f'<h2>{html.escape(n)}</h2>\n<pre>{html.escape(read(os.path.join(licences, n)))}</pre>'
                     for n in licence_files)
icon_url = 'data:image/png;base64,' + base64.b64encode(read(icon, 'rb')).decode()
before, after = page_bytes(page(
    CHARSET='windows-1252',
    MODULE_BYTES=module_bytes,
    CSP=f"default-src 'none'; script-src {digest(single_glue)} {digest(single_start)} 'wasm-unsafe-eval'; "
        f"style-src {digest(css)}; img-src data:; base-uri 'none'; form-action 'none'",
    ICON=f'<link rel="icon" type="image/png" href="{icon_url}">',
    STYLE=f'<style>{css}</style>',
    VERSION=html.escape(version),
    LICENCES_LINK='#licencias',
    LICENCES=f'<details id="licencias">\n<summary>Licencias</summary>\n{sections}\n</details>',
    SCRIPTS=f'<script>{single_glue}</script>\n<script type="application/octet-stream" id="modulo">@MODULE@</script>\n'
            f'<script>{single_start}</script>')).split(b'@MODULE@')
with open(single, 'wb') as f:
    f.write(before + module + after)
