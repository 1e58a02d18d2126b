#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Keeps, of a Qt translation in .ts form, only the contexts named: those of
# the texts Qt itself can show in the program's windows.
#   keep_contexts.py IN.ts OUT.ts CONTEXT...
import sys
import xml.etree.ElementTree as ET

source, target, *kept = sys.argv[1:]
tree = ET.parse(source)
root = tree.getroot()
for context in list(root.findall('context')):
    if context.findtext('name') not in kept:
        root.remove(context)
missing = set(kept) - {c.findtext('name') for c in root.findall('context')}
if missing:
    sys.exit(f'keep_contexts.py: {source} has no context {", ".join(sorted(missing))}')
tree.write(target, encoding='utf-8', xml_declaration=True)
