#!/usr/bin/env python3
"""Watches the running game from outside, changing nothing in it.

  probe.py startup                   prints "ready", then finds the game's window and polls its
                                     pixels; prints when the window appeared, when its first
                                     non-black picture appeared and when that stopped changing
                                     (ns since the epoch)
  probe.py measure PID BINARY SECONDS [XVFB_PID]
                                     CPU share of the game, of each of its threads (and of Xvfb) over
                                     SECONDS, with the logic ticks the frame loop ran, the timer's
                                     ticks and the frames shown

The tick and frame counts are read from the game's own counters (ticksDone, tickCount, fpsShown)
through /proc/PID/mem, at the addresses its symbol table gives: the program runs unmodified and is
never stopped, so what is measured is exactly what a player gets. It needs the unstripped build
(the default RelWithDebInfo) and the right to read the process's memory (root, or the same user
where ptrace_scope allows it).
"""
import ctypes
import os
import struct
import subprocess
import sys
import time

STABLE_NS = 300_000_000  # the intro holds its first picture for 700 ms after the fade-in


WINDOW_TITLE = b"Brellox!!!1"
POLL_PAUSE = 0.002  # between polls, so that the probe leaves the CPU to the program it watches


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p)]


def open_x11():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.c_void_p]
    return x11


def find_window(x11, display):
    root = x11.XDefaultRootWindow(display)
    root_out = ctypes.c_ulong()
    parent = ctypes.c_ulong()
    children = ctypes.POINTER(ctypes.c_ulong)()
    count = ctypes.c_uint()
    if not x11.XQueryTree(display, root, ctypes.byref(root_out), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count)):
        return None
    found = None
    for i in range(count.value):
        name = ctypes.c_char_p()
        if x11.XFetchName(display, children[i], ctypes.byref(name)) and name.value is not None:
            if name.value == WINDOW_TITLE:
                found = children[i]
            x11.XFree(name)
    if children:
        x11.XFree(children)
    return found


def window_pixels(x11, display, window):
    all_planes = (1 << 64) - 1
    z_pixmap = 2
    pointer = x11.XGetImage(display, window, 0, 0, 640, 480, all_planes, z_pixmap)
    if not pointer:
        return None
    image = ctypes.cast(pointer, ctypes.POINTER(XImage)).contents
    pixels = ctypes.string_at(image.data, image.bytes_per_line * image.height)
    x11.XDestroyImage(ctypes.c_void_p(pointer))
    return pixels


def startup():
    """Prints "ready", then waits for the game's window and its first non-black picture."""
    x11 = open_x11()
    # An image of a window that is not viewable yet is an X error; Xlib's default handler would exit.
    handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
    ignore_errors = handler_type(lambda display, event: 0)
    x11.XSetErrorHandler(ignore_errors)
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    print("ready", flush=True)
    window = None
    while window is None:
        time.sleep(POLL_PAUSE)
        window = find_window(x11, display)
    window_seen = time.time_ns()
    first = None
    last_change = None
    previous = None
    while True:
        time.sleep(POLL_PAUSE)
        now = time.time_ns()
        pixels = window_pixels(x11, display, window)
        if pixels is None:
            continue
        if first is None:
            # Only the colour bytes count: the pad byte of a 32-bit pixel may hold anything.
            colour = pixels[0::4] + pixels[1::4] + pixels[2::4]
            if colour.count(0) != len(colour):
                first = now
                last_change = now
                previous = pixels
        elif pixels != previous:
            last_change = now
            previous = pixels
        elif now - last_change > STABLE_NS:
            print(window_seen, first, last_change, flush=True)
            return


def symbol_addresses(binary, names):
    listing = subprocess.run(["nm", binary], check=True, capture_output=True, text=True).stdout
    found = {}
    for line in listing.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[2] in names:
            found[parts[2]] = int(parts[0], 16)
    missing = [n for n in names if n not in found]
    if missing:
        sys.exit(f"no symbol {missing} in {binary}: measure an unstripped build")
    return found


def load_base(pid, binary):
    real = os.path.realpath(binary)
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            fields = line.split()
            if len(fields) >= 6 and fields[5] == real and int(fields[2], 16) == 0:
                return int(fields[0].split("-")[0], 16)
    sys.exit(f"{real} is not mapped in process {pid}")


# Symbols of the counters: tickCount and fpsShown are globals, ticksDone lives in main_loop.cpp's
# anonymous namespace.
COUNTERS = {"ticksDone": "_ZN12_GLOBAL__N_19ticksDoneE", "tickCount": "tickCount", "fpsShown": "fpsShown"}


class Counters:
    def __init__(self, pid, binary):
        addresses = symbol_addresses(binary, list(COUNTERS.values()))
        base = load_base(pid, binary)
        self.where = {name: base + addresses[symbol] for name, symbol in COUNTERS.items()}
        self.memory = open(f"/proc/{pid}/mem", "rb", buffering=0)

    def read(self, name):
        self.memory.seek(self.where[name])
        return struct.unpack("<i", self.memory.read(4))[0]


def cpu_seconds(pid, thread=None):
    path = f"/proc/{pid}/task/{thread}/stat" if thread else f"/proc/{pid}/stat"
    with open(path) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime, fields 14 and 15 of stat (11 and 12 after the command name)
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def thread_seconds(pid):
    """CPU seconds of each thread of the process, by thread id."""
    found = {}
    for thread in os.listdir(f"/proc/{pid}/task"):
        try:
            found[int(thread)] = cpu_seconds(pid, thread)
        except (FileNotFoundError, ProcessLookupError):
            pass
    return found


def thread_wakes(pid):
    """Times each thread of the process went to sleep and was woken, by thread id."""
    found = {}
    for thread in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{thread}/status") as status:
                for line in status:
                    if line.startswith("voluntary_ctxt_switches:"):
                        found[int(thread)] = int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return found


def measure(pid, binary, seconds, xvfb_pid=None):
    counters = Counters(pid, binary)
    start = time.monotonic()
    cpu0 = cpu_seconds(pid)
    main0 = cpu_seconds(pid, pid)
    threads0 = thread_seconds(pid)
    wakes0 = thread_wakes(pid)
    x0 = cpu_seconds(xvfb_pid) if xvfb_pid else 0.0
    ticks0 = counters.read("ticksDone")
    timer0 = counters.read("tickCount")
    fps = []
    for second in range(1, seconds + 1):
        time.sleep(max(0.0, start + second - time.monotonic()))
        fps.append(counters.read("fpsShown"))
    elapsed = time.monotonic() - start
    cpu = cpu_seconds(pid) - cpu0
    main = cpu_seconds(pid, pid) - main0
    threads1 = thread_seconds(pid)
    wakes1 = thread_wakes(pid)
    xcpu = (cpu_seconds(xvfb_pid) - x0) if xvfb_pid else 0.0
    ticks = counters.read("ticksDone") - ticks0
    timer = counters.read("tickCount") - timer0
    # The other threads are the library's (its timer, its X11 event handling, the sound mixer), in
    # the order they were started; a thread that ended or began meanwhile counts from zero.
    others = [f"{100 * (threads1[t] - threads0.get(t, 0.0)) / elapsed:.2f}%" for t in sorted(threads1) if t != pid]
    # How often each thread woke a second: the main thread first, then the library's.
    wakes = [f"{(wakes1[t] - wakes0.get(t, 0)) / elapsed:.0f}" for t in sorted(wakes1, key=lambda t: (t != pid, t))]
    print(f"cpu={100 * cpu / elapsed:.2f}% (main thread {100 * main / elapsed:.2f}%, "
          f"other threads {' '.join(others) if others else 'none'}; wakes/s {' '.join(wakes)}) "
          f"xvfb={100 * xcpu / elapsed:.2f}% over {elapsed:.1f}s; "
          f"ticks run {ticks} ({ticks / elapsed:.1f}/s), timer ticks {timer} ({timer / elapsed:.1f}/s); "
          f"frames/s min {min(fps)} mean {sum(fps) / len(fps):.1f} max {max(fps)} {fps}")


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "startup":
        startup()
    elif len(sys.argv) in (5, 6) and sys.argv[1] == "measure":
        measure(int(sys.argv[2]), sys.argv[3], int(sys.argv[4]), int(sys.argv[5]) if len(sys.argv) == 6 else None)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
