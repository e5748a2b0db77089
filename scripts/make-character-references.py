#!/usr/bin/env python3
"""Writes src/core/text/named_references.inc: HTML's named character references
(the WHATWG list, as Python's html.entities.html5 holds it), those written
with their semicolon, sorted by name, for text::namedReference().

Run it again only to follow a new version of the list:
    python3 scripts/make-character-references.py
"""
import html.entities
import pathlib

out = pathlib.Path(__file__).resolve().parent.parent / 'src/core/text/named_references.inc'
rows = []
for name, value in sorted(html.entities.html5.items()):
    if not name.endswith(';'):
        continue
    points = [ord(c) for c in value]
    assert 1 <= len(points) <= 2, name
    points += [0] * (2 - len(points))
    rows.append('{"%s", 0x%04X, 0x%04X},' % (name[:-1], points[0], points[1]))
# Sorted by the bytes of the name, as the lookup compares them.
rows.sort(key=lambda r: r.split('"')[1].encode())
header = ('// HTML\'s named character references (name without "&" and ";", then one or\n'
          '// two code points), sorted by name. Made by scripts/make-character-references.py.\n')
out.write_text(header + '\n'.join(rows) + '\n')
print(f'{out}: {len(rows)} references')
