#!/usr/bin/env python3
"""Checks the source layers: no file includes a folder above its own, and no circle of units.

A unit is a header with its source file. An include of another unit's header is an edge; a call
needs the callee's header, so the include graph is also the call graph between units.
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
    "play": {"actors", "map", "platform"},
    "frontend": {"actors", "map", "platform"},
    "editor": {"play", "actors", "map", "platform"},
    "app": {"editor", "play", "frontend", "actors", "map", "platform"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([A-Za-z0-9_]+)\.h"', re.M)


def units(src):
    found = {}
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            stem, ext = os.path.splitext(name)
            if ext in (".h", ".cpp"):
                found.setdefault((folder, stem), []).append(os.path.join(path, name))
    return found


def main(src):
    faults = []
    graph = {}
    all_units = units(src)
    for (folder, stem), files in all_units.items():
        if folder not in ALLOWED:
            faults.append(f"{folder}/: a folder that is not a layer; add it to {__file__}")
            continue
        edges = graph.setdefault((folder, stem), set())
        for path in files:
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for target_folder, target_stem in INCLUDE.findall(text):
                if target_folder != folder and target_folder not in ALLOWED[folder]:
                    faults.append(f"{path}: includes {target_folder}/{target_stem}.h, a folder above its own")
                target = (target_folder, target_stem)
                if target != (folder, stem) and target in all_units:
                    edges.add(target)
    faults += [f"circle of units: {' -> '.join(f'{a}/{b}' for a, b in cycle)}" for cycle in circles(graph)]
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(graph)} units in {len(ALLOWED)} layers, {sum(map(len, graph.values()))} includes between them: "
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
