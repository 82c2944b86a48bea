#!/usr/bin/env python3
"""Checks that includes and definitions run down the layers only.

Every folder of engine/ has a layer; game/ and app/ sit above the engine. A
file may include a header of its own folder, of a lower layer, or of another
service that the SERVICE_USES table below lets it use (the table must stay
free of cycles). Any other include runs up or sideways and is reported as
    engine/core/clock.cpp:3: core includes scene (engine/scene/part.hpp)
A member of a class is defined in the folder that declares the class: a
definition elsewhere (a scene class's member written in the runtime) makes the
lower layer need the higher one to link, and is reported as
    engine/runtime/services.cpp:5: runtime defines Behaviour::callLater, a member of scene's Behaviour
The exit status is 1 when there is any such include or definition, else 0.

    tools/check-layers.py [--root DIR]
"""
import argparse
import pathlib
import re
import sys

# Lower first. The services share one layer; among them only SERVICE_USES holds.
LAYERS = [
    ["core"],
    ["scene"],
    ["schedule", "tween", "physics", "ui", "input", "render", "animation", "audio", "platform", "storage"],
    ["content"],
    ["runtime"],
    ["inspect"],
    ["game"],
    ["app"],
]

# Which services a service may include, and why.
SERVICE_USES = {
    "input": {"physics", "ui"},         # hits through colliders and on controls
    "render": {"ui", "input"},          # draws controls; tells input the draw orders
    "animation": {"render"},            # colour tracks tint sprites and text labels
    "audio": {"input", "ui"},           # the sounds of presses and clicks
    "platform": {"input"},              # SDL events feed the pointer and back key
}

SOURCES = ("engine", "game", "app")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# A class or struct with a body (not a forward declaration), at any indentation.
CLASS = re.compile(r'^\s*(?:class|struct)\s+(?:\[\[\w+\]\]\s+)?(\w+)\b(?:\s+final)?\s*(?::[^;{]*)?\{?\s*$')
# A definition outside its class: an unindented line naming Class::member
# followed by its parameters, a value or a body.
DEFINITION = re.compile(r'^(?![\s#/])(?:[^(=;{]*?\s)?[&*]?((?:\w+::)*?)(\w+)::(~?\w+)\s*(?:\(|=|;|\{)')


def folder_of(path):
    """The layer folder of a path inside the tree ("engine/scene/x.hpp" -> "scene"), or None."""
    parts = pathlib.PurePosixPath(path).parts
    if not parts or parts[0] not in SOURCES:
        return None
    if parts[0] == "engine":
        return parts[1] if len(parts) > 2 else None
    return parts[0]


def rank_of():
    ranks = {}
    for rank, folders in enumerate(LAYERS):
        for folder in folders:
            ranks[folder] = rank
    return ranks


def table_cycle():
    """A cycle in SERVICE_USES as a list of services (the first one again at the end), or None."""
    done = set()

    def visit(service, path):
        if service in path:
            return path[path.index(service):] + [service]
        if service in done:
            return None
        for used in sorted(SERVICE_USES.get(service, ())):
            found = visit(used, path + [service])
            if found:
                return found
        done.add(service)
        return None

    for service in sorted(SERVICE_USES):
        found = visit(service, [])
        if found:
            return found
    return None


def allowed(source, target, ranks):
    if source == target:
        return True
    if ranks[target] < ranks[source]:
        return True
    return ranks[source] == ranks[target] and target in SERVICE_USES.get(source, ())


def source_files(root):
    """(relative path, lines) of every C++ file of the tree."""
    for top in SOURCES:
        for file in sorted((root / top).rglob("*")):
            if file.suffix in (".hpp", ".cpp") and file.is_file():
                yield file.relative_to(root).as_posix(), file.read_text(encoding="utf-8").splitlines()


def class_folders(files):
    """Each class name with the folders whose headers declare it."""
    folders = {}
    for relative, lines in files:
        if not relative.endswith(".hpp"):
            continue
        for line in lines:
            match = CLASS.match(line)
            if match:
                folders.setdefault(match.group(1), set()).add(folder_of(relative))
    return folders


def definition_faults(files, ranks):
    """Members defined outside the folder of their class."""
    folders = class_folders(files)
    out = []
    for relative, lines in files:
        source = folder_of(relative)
        if source not in ranks:
            continue
        for number, line in enumerate(lines, 1):
            match = DEFINITION.match(line)
            if not match:
                continue
            owner, member = match.group(2), match.group(3)
            homes = folders.get(owner, set())
            if homes and source not in homes:
                home = sorted(homes)[0]
                out.append(f"{relative}:{number}: {source} defines {owner}::{member}, "
                           f"a member of {home}'s {owner}")
    return out


def faults(root):
    ranks = rank_of()
    out = []
    files = list(source_files(root))
    for relative, lines in files:
        source = folder_of(relative)
        if source not in ranks:
            out.append(f"{relative}: the folder \"{source}\" has no layer in tools/check-layers.py")
            continue
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(match.group(1))
            if target is None:
                continue
            if target not in ranks:
                out.append(f"{relative}:{number}: {match.group(1)} is in a folder with no layer")
            elif not allowed(source, target, ranks):
                out.append(f"{relative}:{number}: {source} includes {target} ({match.group(1)})")
    return out + definition_faults(files, ranks)


def main():
    parser = argparse.ArgumentParser(description="Checks that includes and definitions run down the layers only.")
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent)
    args = parser.parse_args()
    cycle = table_cycle()
    if cycle:
        print("the services' table has a cycle: " + " -> ".join(cycle))
        return 1
    found = faults(args.root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) or definition(s) run up or sideways; see the layers in docs/engine.md")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
