#!/usr/bin/env python3
"""House check: include directions and include circles.

The folders of the game form layers, and every #include must point down or sideways within a
layer, never up:

    app -> scenes -> game folders (progress run race missions frontend online promo bots)
        -> platform -> engine

Inside engine/, core is the bottom; ui sits above render. Game folders, scenes and app never
include the third-party back ends (SDL, GL, Bullet, OpenAL, curl, FFmpeg): those stay behind
engine/ and platform/.

Beyond the directions, no circle may close: neither between folders (run -> race -> run) nor
between the units of the game's tree, a unit being a file pair X.h + X.cpp (Segments <->
SegmentContent). Inside one engine module the file pairs of the object model call each other from
their .cpp files (Engine and Behaviour, Collider and Rigidbody), which is one unit by design; there
only the headers must not include in a circle, and modules keep their order. A header without a
.cpp of its own that only one unit includes is a private part of that unit (a table of members, a
detail header).

Usage: check_includes.py [ROOT]   (ROOT defaults to the repository holding this script)
Exit status 0 when the house is in order; 1 with one line per fault otherwise.
"""

import os
import re
import sys

GAME = ["progress", "run", "race", "missions", "frontend", "online", "promo", "bots"]
LAYER = {"engine": 0, "platform": 1, "scenes": 3, "app": 4}
LAYER.update({g: 2 for g in GAME})
SOURCE_DIRS = list(LAYER)

# engine sub-modules: the modules each may include besides itself.
ENGINE_ALLOWED = {
    "core": set(),
    "physics": {"core"},
    "audio": {"core"},
    "tween": {"core"},
    "anim": {"core"},
    "render": {"core", "physics"},  # static batching keeps colliders and bodies apart
    "video": {"core", "render", "audio"},
    "interaction": {"core", "physics", "render", "ui"},  # the focus ring draws on the canvas
    "ui": {"core", "render", "audio", "tween"},
}

THIRD_PARTY = re.compile(
    r"^(SDL2?/|SDL\.h|SDL_|epoxy/|GL/|GLES|EGL/|btBullet|Bullet|bullet/|BulletCollision/|"
    r"BulletDynamics/|LinearMath/|AL/|al\.h|alc\.h|curl/|libav|libsw)")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def sources(root):
    for top in SOURCE_DIRS:
        base = os.path.join(root, top)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if name.endswith((".h", ".hpp", ".cpp", ".inl")):
                    path = os.path.join(dirpath, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


def folder_of(path):
    return path.split("/", 1)[0]


def engine_module(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "engine" else None


def unit_of(path):
    return os.path.splitext(path)[0]


def find_cycle(graph):
    """Returns one cycle (a list of nodes) of a directed graph, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def all_cycles(graph):
    """Finds cycles one at a time, cutting one edge of each, so every independent circle shows."""
    graph = {k: set(v) for k, v in graph.items()}
    cycles = []
    while True:
        cycle = find_cycle(graph)
        if not cycle:
            return cycles
        cycles.append(cycle)
        graph[cycle[-2]].discard(cycle[-1])


def fold_private_headers(graph, root):
    """Merges each header-only unit that a single unit includes into that unit."""
    includers = {}
    for src, dsts in graph.items():
        for dst in dsts:
            includers.setdefault(dst, set()).add(src)
    owner = {}
    for unit, users in includers.items():
        if len(users) == 1 and not os.path.exists(os.path.join(root, unit + ".cpp")):
            owner[unit] = next(iter(users))
    folded = {}
    for src, dsts in graph.items():
        src = owner.get(src, src)
        for dst in dsts:
            dst = owner.get(dst, dst)
            if dst != src:
                folded.setdefault(src, set()).add(dst)
    return folded


def check(root):
    faults = []
    folder_graph = {}
    unit_graph = {}
    for path in sources(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        src_folder = folder_of(path)
        src_unit = unit_of(path)
        for kind, target in INCLUDE.findall(text):
            if kind == "<" or not os.path.exists(os.path.join(root, target)):
                if LAYER[src_folder] >= 2 and THIRD_PARTY.match(target):
                    faults.append(f"{path}: includes the back-end header {target}")
                continue
            dst_folder = folder_of(target)
            if dst_folder not in LAYER:
                continue
            if LAYER[dst_folder] > LAYER[src_folder]:
                faults.append(f"{path}: includes {target} ({src_folder} must not include "
                              f"{dst_folder})")
            if dst_folder != src_folder:
                folder_graph.setdefault(src_folder, set()).add(dst_folder)
            src_mod, dst_mod = engine_module(path), engine_module(target)
            if src_mod and dst_mod and src_mod != dst_mod and src_mod in ENGINE_ALLOWED:
                if dst_mod not in ENGINE_ALLOWED[src_mod]:
                    faults.append(f"{path}: includes {target} (engine/{src_mod} must not include "
                                  f"engine/{dst_mod})")
            dst_unit = unit_of(target)
            same_engine_module = src_mod and src_mod == dst_mod
            if same_engine_module and not path.endswith((".h", ".hpp", ".inl")):
                continue  # .cpp calls inside one engine module: see the header
            if dst_unit != src_unit:
                unit_graph.setdefault(src_unit, set()).add(dst_unit)
    for cycle in all_cycles(folder_graph):
        faults.append("folder circle: " + " -> ".join(cycle))
    unit_graph = fold_private_headers(unit_graph, root)
    for cycle in all_cycles(unit_graph):
        faults.append("file circle: " + " -> ".join(cycle))
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include fault(s): see docs/house.md for the rules.")
        return 1
    print("includes: every arrow points one way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
