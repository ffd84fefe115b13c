#!/usr/bin/env python3
# Writes the crafted pack archives (tests/fuzz/corpus/pack_archive) that the install tests refuse
# and the archive fuzzer starts from, and their manifests (tests/fuzz/corpus/pack_manifest) for
# the manifest fuzzer. Run from the repository root; the output is the same on every run.
import os
import struct
import warnings
import zipfile
import zlib

ARCHIVES = 'tests/fuzz/corpus/pack_archive'
MANIFESTS = 'tests/fuzz/corpus/pack_manifest'
FIXED_TIME = (1980, 1, 1, 0, 0, 0)
UNIX = 3
FILE_MODE = 0o100644 << 16
LINK_MODE = 0o120777 << 16
FIFO_MODE = 0o010644 << 16
# What Python's writestr gives an entry of a bare name: permissions with no file type.
UNTYPED_MODE = 0o600 << 16
FOLDER_MODE = (0o040755 << 16) | 0x10
# Past the 64 MiB a whole pack may hold once inflated.
BOMB_BYTES = 65 << 20

GOOD_MANIFEST = (
    '# crafted for the tests\n'
    'id = crafted\n'
    'version = 1\n'
    'title = Crafted\n'
    'author = The tests\n'
    'licence = CC0-1.0\n'
    'levels = a.map, b.map\n')


def manifest(levels='a.map, b.map', pack_id='crafted'):
    return GOOD_MANIFEST.replace('a.map, b.map', levels).replace('id = crafted', 'id = ' + pack_id)


def entry(name, data, mode=FILE_MODE, compress=zipfile.ZIP_DEFLATED):
    info = zipfile.ZipInfo(name, FIXED_TIME)
    info.create_system = UNIX
    info.external_attr = mode
    info.compress_type = compress
    return info, data


def write_zip(name, entries):
    path = os.path.join(ARCHIVES, name)
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')  # duplicate names are the point of one of them
        with zipfile.ZipFile(path, 'w') as archive:
            for info, data in entries:
                archive.writestr(info, data)
    return path


def good_entries(text=GOOD_MANIFEST):
    return [entry('pack.ini', text), entry('a.map', b'level a' * 10), entry('b.map', b'level b' * 10)]


def raw_zip(path, name, stored_size, real_data):
    """One deflated entry whose headers give `stored_size` as its inflated size, with the CRC of
    that many bytes: a reader trusting the header would stop there, one that does not, inflates on."""
    raw = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = raw.compress(real_data) + raw.flush()
    crc = zlib.crc32(real_data[:stored_size])
    name = name.encode()
    local = struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, 8, 0, 0x21, crc, len(packed), stored_size, len(name), 0)
    central = struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, (UNIX << 8) | 20, 20, 0, 8, 0, 0x21, crc, len(packed),
                          stored_size, len(name), 0, 0, 0, 0, FILE_MODE, 0)
    body = local + name + packed
    directory = central + name
    end = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 1, 1, len(directory), len(body), 0)
    with open(os.path.join(ARCHIVES, path), 'wb') as out:
        out.write(body + directory + end)


def main():
    os.makedirs(ARCHIVES, exist_ok=True)
    os.makedirs(MANIFESTS, exist_ok=True)
    good = write_zip('good.brxpack', good_entries())
    write_zip('dot_dot.brxpack', good_entries() + [entry('../x', b'out')])
    write_zip('backslash_dot_dot.brxpack', good_entries() + [entry('..\\x', b'out')])
    write_zip('absolute.brxpack', good_entries() + [entry('/tmp/x', b'out')])
    write_zip('in_folder.brxpack', good_entries() + [entry('sub/c.map', b'level c')])
    write_zip('link.brxpack', [entry('pack.ini', GOOD_MANIFEST), entry('a.map', b'/etc/passwd', LINK_MODE),
                               entry('b.map', b'level b')])
    write_zip('folder_named_like_level.brxpack', [entry('pack.ini', GOOD_MANIFEST), entry('a.map/', b'', FOLDER_MODE),
                                                  entry('b.map', b'level b')])
    write_zip('fifo.brxpack', [entry('pack.ini', GOOD_MANIFEST), entry('a.map', b'', FIFO_MODE),
                               entry('b.map', b'level b')])
    write_zip('untyped_mode.brxpack', [entry(n, d, UNTYPED_MODE) for n, d in
                                       [('pack.ini', GOOD_MANIFEST), ('a.map', b'a'), ('b.map', b'b')]])
    write_zip('tiled_level.brxpack', [entry('pack.ini', manifest('a.map, b.tmx')), entry('a.map', b'level a'),
                                      entry('b.tmx', b'<?xml version="1.0"?><map/>')])
    write_zip('many_entries.brxpack', good_entries() + [entry('extra%03d.txt' % i, b'x') for i in range(98)])
    write_zip('bomb.brxpack', [entry('pack.ini', GOOD_MANIFEST), entry('a.map', bytes(BOMB_BYTES)),
                               entry('b.map', b'level b')])
    raw_zip('lying_size.brxpack', 'pack.ini', 100, bytes(BOMB_BYTES))
    write_zip('missing_level.brxpack', good_entries(manifest('a.map, b.map, c.map')))
    write_zip('duplicate_level.brxpack', good_entries(manifest('a.map, b.map, a.map')))
    write_zip('duplicate_entry.brxpack', good_entries() + [entry('a.map', b'another a')])
    write_zip('no_manifest.brxpack', good_entries()[1:])
    write_zip('bad_manifest.brxpack', good_entries(manifest(pack_id='Not An Id')))
    write_zip('stored.brxpack', [(info, data) for info, data in
                                 [entry(n, d, compress=zipfile.ZIP_STORED) for n, d in
                                  [('pack.ini', GOOD_MANIFEST), ('a.map', b'a'), ('b.map', b'b')]]])

    # Damaged: a byte of a.map's deflated data flipped (its CRC no longer holds), and the archive
    # cut short before its directory.
    data = bytearray(open(good, 'rb').read())
    header = 0
    while data[header + 30:header + 35] != b'a.map':
        header = data.index(b'PK\x03\x04', header + 4)
    name_length, extra_length = struct.unpack('<HH', data[header + 26:header + 30])
    data[header + 30 + name_length + extra_length + 2] ^= 0xFF
    open(os.path.join(ARCHIVES, 'damaged.brxpack'), 'wb').write(bytes(data))
    open(os.path.join(ARCHIVES, 'cut_short.brxpack'), 'wb').write(open(good, 'rb').read()[:120])

    texts = {
        'good.ini': GOOD_MANIFEST,
        'missing_level.ini': manifest('a.map, b.map, c.map'),
        'duplicate_level.ini': manifest('a.map, b.map, a.map'),
        'bad_id.ini': manifest(pack_id='Not An Id'),
        'every_field.ini': GOOD_MANIFEST + 'description = Two levels, made up.\n',
        'crlf.ini': GOOD_MANIFEST.replace('\n', '\r\n'),
        'faults.ini': 'id = -x\nversion = 1e3\ntitle =\ntitel = x\nlevels = ../a.map, , b.txt\nid = again\n',
        'tiled_level.ini': manifest('a.map, b.tmx'),
        'many_levels.ini': manifest(', '.join('l%02d.map' % i for i in range(33))),
    }
    for name, text in texts.items():
        open(os.path.join(MANIFESTS, name), 'w', newline='').write(text)


if __name__ == '__main__':
    main()
