#!/usr/bin/env python3
# Writes the seed replays of the replay fuzzer into tests/fuzz/corpus/replay (run from the repository root).
import os, struct
d = 'tests/fuzz/corpus/replay'
def text(s): return bytes([len(s)]) + s.encode()
def count(n):
    out = b''
    while n >= 0x80:
        out += bytes([(n & 0x7f) | 0x80]); n >>= 7
    return out + bytes([n])
def replay(runs, source=0, index=1, name='level001.map', pack='', checkpoint=0, speed=100, inv=0, inf=0, end=0, rules=1):
    ticks = sum(n for _, n in runs)
    b = b'BRXRPLY\x1a' + struct.pack('<II', 1, rules) + text('1.0.0') + bytes(range(32))
    b += bytes([source]) + struct.pack('<i', index) + text(name) + text(pack)
    b += struct.pack('<IiiiiBiii', 12345, 2, 2, 0, 0, 4, 0, 0, 0) + bytes([checkpoint, speed, inv, inf]) + struct.pack('<I', ticks)
    b += struct.pack('<I', len(runs)) + b''.join(bytes([c]) + count(n) for c, n in runs)
    b += bytes([end]) + struct.pack('<IiiiIff', ticks, 300, 2, 1, 0, 1234.5, 96.0)
    return b
def put(name, b): open(os.path.join(d, name), 'wb').write(b)
put('walk.brxreplay', replay([(0, 30), (2, 200), (6, 10), (2, 500)]))
put('paused.brxreplay', replay([(2, 40), (8, 1), (0x80, 300), (0x88, 1), (1, 20)], end=3))
put('own_assisted.brxreplay', replay([(4, 1), (0, 2)], source=1, index=0, name='mine.map', checkpoint=1, speed=50, inv=1, inf=1, end=2))
put('pack.brxreplay', replay([(2, 1 << 14)], source=2, index=3, name='caves.map', pack='bonus-pack', end=1))
put('empty_run.brxreplay', replay([]))
