#!/usr/bin/env python3
"""Checks the source layers: no file includes a folder above its own, and no circle of units.

A unit is a header with its source file. An include of another unit's header is an edge; a call
needs the callee's header, so the include graph is also the call graph between units. A layer may
be split into rooms (its subfolders); a room includes only the rooms of its layer that it is
allowed, so that, say, the file services of platform never reach for the display.
Usage: check_layers.py SRC_DIR   (exit status 1 and the faults on stderr when a rule is broken)
"""
import os
import re
import sys

# Each folder and the folders it may include besides its own, lowest layer first.
ALLOWED = {
    "platform": set(),
    "map": {"platform"},
    "actors": {"map", "platform"},
    "session": {"actors", "map", "platform"},
    "play": {"session", "actors", "map", "platform"},
    "frontend": {"session", "actors", "map", "platform"},
    "editor": {"play", "session", "actors", "map", "platform"},
    "app": {"editor", "play", "frontend", "session", "actors", "map", "platform"},
}
# The rooms of a layer and the other rooms of it each may include; None: any room of its layer.
ROOMS = {
    "platform": {
        "files": set(),                                   # bytes, untrusted reads, safe saves, data
        "run": {"files"},                                 # log, signals, quit, clock, mode requests
        "display": {"files", "run"},                      # the picture on the real display
        "input": {"files", "run"},                        # keys, pad, bindings, the play command
        "service": {"files", "run", "display", "input"},  # what a waiting loop does between polls
    },
    "session": {
        "": None,        # settings, progress, where the next game starts
        "packs": set(),  # level packs: manifest, archive, install, making one; no other player file
    },
    "play": {
        "": None,        # level play, its tick and its turning points
        "route": {""},   # the route search on play's own tick, shared with the automated player
    },
    "editor": {
        "": None,        # the mode's entry
        "model": set(),  # the edited level and its undo history know nothing of the editor around them
        "view": None,
        "input": None,
        "files": None,
        "play": None,
    },
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+(?:/[a-z_]+)*)/([A-Za-z0-9_]+)\.h"', re.M)


def units(src):
    """Units keyed by (folder below src, stem); a folder is a layer or a layer's room."""
    found = {}
    for root, dirs, names in os.walk(src):
        dirs.sort()
        folder = os.path.relpath(root, src).replace(os.sep, "/")
        if folder == ".":
            continue
        for name in sorted(names):
            stem, ext = os.path.splitext(name)
            if ext in (".h", ".cpp"):
                found.setdefault((folder, stem), []).append(os.path.join(root, name))
    return found


def place_fault(folder):
    layer, _, room = folder.partition("/")
    if layer not in ALLOWED:
        return f"{layer}/: a folder that is not a layer; add it to {__file__}"
    if (room or layer in ROOMS) and room not in ROOMS.get(layer, {}):
        return f"{folder}/: a folder that is not a room of {layer}/; add it to {__file__}"
    return None


def include_fault(folder, target_folder):
    layer, _, room = folder.partition("/")
    target_layer, _, target_room = target_folder.partition("/")
    if target_layer != layer:
        return None if target_layer in ALLOWED[layer] else "a folder above its own"
    allowed = ROOMS.get(layer, {}).get(room)
    if target_room == room or allowed is None or target_room in allowed:
        return None
    return f"a room that {folder}/ does not build on"


def main(src):
    faults = []
    graph = {}
    all_units = units(src)
    for (folder, stem), files in all_units.items():
        fault = place_fault(folder)
        if fault:
            faults.append(fault)
            continue
        edges = graph.setdefault((folder, stem), set())
        for path in files:
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for target_folder, target_stem in INCLUDE.findall(text):
                fault = place_fault(target_folder) or include_fault(folder, target_folder)
                if fault:
                    faults.append(f"{path}: includes {target_folder}/{target_stem}.h, {fault}")
                target = (target_folder, target_stem)
                if target != (folder, stem) and target in all_units:
                    edges.add(target)
    faults += [f"circle of units: {' -> '.join(f'{a}/{b}' for a, b in cycle)}" for cycle in circles(graph)]
    for fault in faults:
        print(fault, file=sys.stderr)
    rooms = sum(1 for r in ROOMS.values() for name in r if name)
    print(f"{len(graph)} units in {len(ALLOWED)} layers and {rooms} rooms, {sum(map(len, graph.values()))} includes between them: "
          + ("faults above" if faults else "no upward include, no circle"))
    return 1 if faults else 0


def circles(graph):
    """One circle per strongly connected group of more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group) + [sorted(group)[0]])

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../src")))
