#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Cuts the fonts the program carries down to the letters it writes.

    subsetfonts.py SOURCE_DIR BUILD_DIR SOURCE_LISTS OUT_DIR DEPFILE FONT...

Every text the program shows is a string literal in its own code: the sources that
the SOURCE_LISTS name (each a target's folder on its first line, then the target's
sources, a line each) and that lie in SOURCE_DIR outside BUILD_DIR. Each FONT keeps
the glyphs of those texts and of printable ASCII, which Qt's own texts and the
folder names shown keep to mostly, and all else that draws them as before: hinting,
kerning, every name and layout feature. The sources read go into DEPFILE.
"""

import os
import re
import sys

from fontTools import subset

# Comments, character literals and string literals, raw ones included, in the order
# they begin; only the string literals count.
TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/'
    r"|'(?:\\.|[^\\'\n])*'"
    r'|R"(?P<delimiter>[^(\s"\\]*)\((?P<raw>.*?)\)(?P=delimiter)"'
    r'|"(?P<text>(?:\\.|[^\\"\n])*)"',
    re.S)
ESCAPE = re.compile(r'\\(x[0-9a-fA-F]+|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|[0-7]{1,3}|.)', re.S)
SIMPLE = {'n': '\n', 't': '\t', 'r': '\r', 'a': '\a', 'b': '\b', 'f': '\f', 'v': '\v'}

PRINTABLE_ASCII = 'U+0020-007E'


def unescaped(literal):
    """The text of a literal's body, as UTF-8 bytes: its escapes are bytes or characters."""
    out = bytearray()
    at = 0
    for escape in ESCAPE.finditer(literal):
        out += literal[at:escape.start()].encode('utf-8')
        code = escape.group(1)
        if code[0] == 'x':
            out.append(int(code[1:], 16) & 0xff)
        elif code[0] in 'uU':
            out += chr(int(code[1:], 16)).encode('utf-8', 'surrogatepass')
        elif code[0] in '01234567':
            out.append(int(code, 8) & 0xff)
        else:
            out += SIMPLE.get(code, code).encode('utf-8')
        at = escape.end()
    out += literal[at:].encode('utf-8')
    return bytes(out)


def texts_of(source):
    with open(source, encoding='utf-8') as file:
        code = file.read()
    for token in TOKEN.finditer(code):
        if token.group('raw') is not None:
            yield token.group('raw')
        elif token.group('text') is not None:
            # Bytes that are no text, a file's magic number say, draw nothing.
            yield unescaped(token.group('text')).decode('utf-8', 'ignore')


def program_sources(source_dir, build_dir, lists):
    inside = os.path.join(os.path.realpath(source_dir), '')
    outside = os.path.join(os.path.realpath(build_dir), '')
    sources = set()
    for listed in lists:
        with open(listed, encoding='utf-8') as file:
            folder, *names = file.read().splitlines()
        for name in names:
            path = os.path.realpath(os.path.join(folder, name))
            if (path.startswith(inside) and not path.startswith(outside)
                    and path.endswith(('.cpp', '.h')) and os.path.isfile(path)):
                sources.add(path)
    return sorted(sources)


def main():
    source_dir, build_dir, lists, out_dir, depfile, *fonts = sys.argv[1:]
    sources = program_sources(source_dir, build_dir, lists.split(';'))
    letters = set()
    for source in sources:
        for text in texts_of(source):
            letters.update(text)
    text = ''.join(sorted(letter for letter in letters if letter.isprintable()))

    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.name_legacy = True
    options.legacy_kern = True
    options.drop_tables = []
    options.passthrough_tables = True
    options.notdef_glyph = True
    options.notdef_outline = True
    options.recommended_glyphs = True
    options.glyph_names = True
    options.legacy_cmap = True
    options.symbol_cmap = True
    options.prune_unicode_ranges = False
    unicodes = subset.parse_unicodes(PRINTABLE_ASCII)

    outputs = []
    for font_file in fonts:
        font = subset.load_font(font_file, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text, unicodes=unicodes)
        subsetter.subset(font)
        output = os.path.join(out_dir, os.path.basename(font_file))
        subset.save_font(font, output, options)
        outputs.append(output)

    def escaped(path):
        return path.replace('\\', '\\\\').replace(' ', '\\ ').replace('#', '\\#').replace('$', '$$')
    with open(depfile, 'w', encoding='utf-8') as file:
        file.write(' '.join(escaped(output) for output in outputs) + ': '
                   + ' \\\n  '.join(escaped(source) for source in sources) + '\n')


if __name__ == '__main__':
    main()
