#!/usr/bin/env python3
"""Plays a stored route in the running game with real key presses, in step with its own ticks.

  route_driver.py PID BINARY ROUTE_FILE TRACE_FILE

It presses Enter at the menu, then holds the route's first keys before the level starts. Each later
key change is sent through XTest as soon as the game has run the tick before it, so that it lands
before the next tick reads the keys. The game's tick counter and the figure are read through
/proc/PID/mem at the addresses of its symbol table; the program runs unmodified. TRACE_FILE is
`autoplay --play` with AUTOPLAY_TRACE set: the figure's place after every tick of the route, used
to find the level's first tick and to report the first tick where the game went another way.
Prints one line per finding and exits 0 when the whole route ran with the figure where the route
put it in every tick, and the level was left with no life lost.
"""
import ctypes
import re
import struct
import sys
import time

sys.path.insert(0, __file__.rsplit("/", 3)[0] + "/tests/perf")
from probe import load_base, symbol_addresses  # noqa: E402

# Offsets in Player (an Actor with a vtable): x and y floats, health and lives after the Actor.
PLAYER_X, PLAYER_Y, PLAYER_HEALTH, PLAYER_LIVES = 112, 116, 184, 188
SYMBOLS = {"ticksDone": "_ZN12_GLOBAL__N_19ticksDoneE", "player": "player", "levelIndex": "levelIndex"}
KEYS = {"L": "Left", "R": "Right", "J": "space"}


def parse_route(text):
    route = []
    for word in text.split():
        m = re.fullmatch(r"(\d+)([.LRJ]+)", word)
        if not m:
            sys.exit(f"bad route word {word}")
        route += [frozenset(m.group(2).replace(".", ""))] * int(m.group(1))
    return route


def parse_trace(path):
    places = []
    for line in open(path):
        m = re.match(r"tick (\d+) input \d+ x (\S+) y (\S+)", line)
        if m:
            places.append((float(m.group(2)), float(m.group(3))))
    return places


class Game:
    def __init__(self, pid, binary):
        addresses = symbol_addresses(binary, list(SYMBOLS.values()))
        base = load_base(pid, binary)
        self.at = {name: base + addresses[symbol] for name, symbol in SYMBOLS.items()}
        self.memory = open(f"/proc/{pid}/mem", "rb", buffering=0)

    def word(self, address, fmt="<i"):
        self.memory.seek(address)
        return struct.unpack(fmt, self.memory.read(4))[0]

    def ticks(self):
        return self.word(self.at["ticksDone"])

    def place(self):
        """(ticksDone, x, y) read twice alike: the figure moves before the tick is counted."""
        while True:
            first = (self.ticks(), self.word(self.at["player"] + PLAYER_X, "<f"),
                     self.word(self.at["player"] + PLAYER_Y, "<f"))
            second = (self.ticks(), self.word(self.at["player"] + PLAYER_X, "<f"),
                      self.word(self.at["player"] + PLAYER_Y, "<f"))
            if first == second:
                return first

    def lives(self):
        return self.word(self.at["player"] + PLAYER_LIVES)

    def level(self):
        return self.word(self.at["levelIndex"])


class Keyboard:
    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("cannot open the display")
        self.codes = {k: self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
                      for k, name in KEYS.items()}
        self.held = frozenset()

    def tap(self, name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.x11.XFlush(self.display)
        time.sleep(0.1)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)

    def hold(self, keys):
        for k in self.held - keys:
            self.xtst.XTestFakeKeyEvent(self.display, self.codes[k], 0, 0)
        for k in keys - self.held:
            self.xtst.XTestFakeKeyEvent(self.display, self.codes[k], 1, 0)
        self.x11.XFlush(self.display)
        self.held = keys


def close(a, b):
    return abs(a[0] - b[0]) < 0.06 and abs(a[1] - b[1]) < 0.06


def main():
    pid, binary, route_file, trace_file = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    route = parse_route(open(route_file).read().splitlines()[-1])
    trace = parse_trace(trace_file)
    if len(trace) != len(route):
        sys.exit(f"the trace has {len(trace)} ticks, the route {len(route)}")
    game = Game(pid, binary)
    keys = Keyboard()
    lives = None
    # Enter starts the game from the menu; the route's first keys must be held when its first tick
    # runs, right after the level's fade-in, in the same tick that sets the level up.
    keys.tap("Return")
    time.sleep(0.05)
    keys.hold(route[0])
    # The level's first tick: the figure leaves its start where the route's first ticks take it.
    # Ticks before it (the fade, the menu) leave the figure still.
    deadline = time.monotonic() + 60
    first = None
    # The game-start fade's ticks are caught up in one burst after it, all with the first keys; a
    # jump key held in the air changes nothing, so the first keys may be the route's up to its first
    # landing.
    opening = next((n for n in range(len(route)) if route[n] - {"J"} != route[0] - {"J"}), len(route))
    seen = []
    while first is None:
        if time.monotonic() > deadline:
            keys.hold(frozenset())
            sys.exit(f"the level never started; seen {seen[:40]}")
        done, x, y = game.place()
        if not seen or seen[-1] != (done, x, y):
            seen.append((done, x, y))
        for n in range(opening):
            if close((x, y), trace[n]) and (x, y) != seen[0][1:]:
                first = done - n  # ticksDone after the route's first tick
                lives = game.lives()
                break
        time.sleep(0.0005)
    print(f"level started: ticksDone {first} after its first tick, lives {lives}", flush=True)
    checked = 0
    diverged = None
    late = 0
    progress = time.monotonic()
    while True:
        done, x, y = game.place()
        if done - first + 1 > checked:
            progress = time.monotonic()
        elif game.level() == 1:
            break  # the exit was reached in the last tick: its screens hold the tick count still
        elif time.monotonic() - progress > 30:
            keys.hold(frozenset())
            sys.exit(f"the game stopped running ticks after route tick {checked}")
        ran = done - first + 1  # route ticks run so far
        if ran >= len(route):
            keys.hold(frozenset())
        elif ran >= 1 and route[ran] != keys.held:
            if ran > checked + 1 or done != game.ticks():
                late += 1
                if late <= 5:
                    print(f"keys for tick {ran + 1} sent after tick {checked} was seen", flush=True)
            keys.hold(route[ran])
        if ran >= 1 and ran == checked + 1 and ran <= len(route):
            if diverged is None and not close((x, y), trace[ran - 1]):
                diverged = (ran, (x, y), trace[ran - 1])
                print(f"first divergence after tick {ran}: game ({x:.1f}, {y:.1f}), route "
                      f"({trace[ran - 1][0]:.1f}, {trace[ran - 1][1]:.1f})", flush=True)
        if ran > checked:
            checked = ran
        if ran >= len(route):
            break
        time.sleep(0.0003)
    keys.hold(frozenset())
    print(f"route done: {len(route)} ticks, {late} key changes seen late (burst of ticks), "
          f"lives {game.lives()} (were {lives}), level index {game.level()}", flush=True)
    if diverged is None and game.lives() == lives and game.level() == 1:
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
