#!/usr/bin/env python3
"""Fails when a source file includes one from a folder above its own in the layering.

The layers, lowest first. A file may include from its own folder and from folders of a lower
rank; two folders of the same rank do not include each other. A folder not named here takes
the rank of the nearest named folder above it in the tree (game/content/tool is game/content).

    python3 scripts/check_layers.py [SOURCE_DIR]

Prints one line per offending include ("file:line: includes X, which is above Y") and exits 1
when there is any; exits 0 with a count of the files read otherwise.
"""

import pathlib
import re
import sys

# The engine knows nothing of the game; the game's folders stand on each other in the order
# in which each subsystem drives the ones below it (the screen flow drives the messages, the
# messages show media and use the services, everything reads the content and the saves); the
# programs stand on all of it.
LAYERS = [
    ["engine/core"],
    ["engine/io"],
    ["engine/data"],
    ["engine/audio", "engine/ui"],
    ["engine/render", "engine/platform"],
    ["game/save"],
    ["game/content"],
    ["game/services/theme", "game/services/audio", "game/services/profile",
     "game/services/status"],
    ["game/services/options"],
    ["game/services/settings", "game/services/title", "game/services/behaviours"],
    ["game/services"],
    ["game/media"],
    ["game/messaging"],
    ["game/flow"],
    ["game/earlier"],
    ["app/harness"],
    ["app/unread", "app/unread_content"],
]

RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def layer_of(path):
    """The named folder a repository path belongs to, or None outside the layering."""
    parts = pathlib.PurePosixPath(path).parts[:-1]
    for end in range(len(parts), 0, -1):
        folder = "/".join(parts[:end])
        if folder in RANK:
            return folder
    return None


def offences(root):
    found = []
    read = 0
    for top in ("engine", "game", "app"):
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in SOURCES or not file.is_file():
                continue
            read += 1
            own = layer_of(file.relative_to(root).as_posix())
            if own is None:
                continue
            text = file.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                other = layer_of(match.group(1))
                if other is None or other == own:
                    continue
                if RANK[other] >= RANK[own]:
                    where = "above" if RANK[other] > RANK[own] else "beside"
                    found.append(f"{file.relative_to(root).as_posix()}:{number}: includes "
                                 f"{match.group(1)}, which is {where} {own}")
    return found, read


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found, read = offences(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} includes break the layering")
        return 1
    print(f"layering kept: {read} files read")
    return 0


if __name__ == "__main__":
    sys.exit(main())
