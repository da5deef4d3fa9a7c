#!/usr/bin/env python3
"""Fails when a header include in src/ points up a layer.

Each folder of src/ is a layer, and so is each folder of src/game/. A file may include headers
of its own layer and of the layers below it, never of one above: the tables below are the whole
order, bottom first. tests/, bench/ and fuzz/ sit above everything and are not checked.

    python3 scripts/check-layers.py             # checks src/ of this checkout
    python3 scripts/check-layers.py --src DIR   # checks another tree laid out like src/
    python3 scripts/check-layers.py --self-test # shows that the check catches what it should
"""

import argparse
import os
import re
import sys
import tempfile

# src/, bottom up.
SRC_LAYERS = [
    "engine",  # the component runtime the game runs on; knows nothing of the game
    "platform",  # headless, OpenGL, desktop (SDL2, OpenAL), web, storage (SQLite)
    "sdk",  # stand-ins for the ad mediation and analytics SDKs
    "game",  # the game itself, in the folders of GAME_LAYERS
    "content",  # the scene and its templates, built in code
    "autoplay",  # the scripted player of headless runs and end-to-end tests
    "app",  # main(): picks a platform and runs the game on it
]

# Only these reach a platform: everything between the engine and the app talks to one through
# the engine's interfaces, so the web build needs no change above platform/.
PLATFORM_USERS = {"platform", "app"}

# src/game/, bottom up.
GAME_LAYERS = [
    "core",  # service registry, frame driver, log, event bus, persistence, object pool
    "model",  # the game's data records and the save game's JSON form
    "services",  # audio, haptics, camera shake, floating texts, random numbers
    "views",  # view components, object factory, environment look and colours
    "business",  # ads and analytics facade
    "menus",  # the menu framework and the four menus
    "session",  # the scene root, the controller pipeline and its controllers
]

# Includes that point up on purpose: (including file under src/, layer it reaches, why).
ALLOWED_UPWARD = [
    ("game/core/GameDataService.h", "game/model",
     "the save-game service of core builds and stores the GameData record"),
    ("game/core/GameDataService.cpp", "game/model",
     "the save-game service of core reads and writes PlayerData in its JSON form"),
    ("game/services/FloatingText.cpp", "game/menus",
     "floating texts are placed under the MenuManager's object, the root of the UI"),
]

SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".cpp", ".cc", ".mm")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """The layer of a path relative to src/ ("game/core/X.h" -> "game/core"), or None."""
    parts = path.split("/")
    top = parts[0]
    if top not in SRC_LAYERS:
        return None
    if top != "game":
        return top
    if len(parts) < 3 or parts[1] not in GAME_LAYERS:
        return None
    return "game/" + parts[1]


def rank(layer):
    """(place in src/, place in game/); a higher tuple is a higher layer."""
    top, _, sub = layer.partition("/")
    return (SRC_LAYERS.index(top), GAME_LAYERS.index(sub) if sub else -1)


def order_text(layers):
    return " < ".join(layers)


def check(src):
    errors = []
    used_allowances = set()
    allowed = {(f, to): why for f, to, why in ALLOWED_UPWARD}
    for directory, folders, files in os.walk(src):
        folders.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            full = os.path.join(directory, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            here = layer_of(rel)
            if here is None:
                errors.append(f"src/{rel}: not in a layer; add its folder to scripts/check-layers.py")
                continue
            with open(full, encoding="utf-8", errors="replace") as text:
                lines = text.readlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(2)
                if match.group(1) == '"' and target.startswith("."):
                    target = os.path.normpath(os.path.join(os.path.dirname(rel), target))
                    target = target.replace(os.sep, "/")
                if target.split("/")[0] not in SRC_LAYERS:
                    continue  # a system or library header, or one next to the file
                there = layer_of(target)
                where = f"src/{rel}:{number}: {line.strip()}"
                if there is None:
                    errors.append(f"{where}: the header is not in a layer folder")
                    continue
                top_here, top_there = here.split("/")[0], there.split("/")[0]
                if top_there == "platform" and top_here not in PLATFORM_USERS:
                    errors.append(f"{where}: {top_here} includes platform; only "
                                  f"{' and '.join(sorted(PLATFORM_USERS - {'platform'}))} "
                                  "may pick a platform")
                    continue
                if rank(there) <= rank(here):
                    continue
                if (rel, there) in allowed:
                    used_allowances.add((rel, there))
                    continue
                if top_here != top_there:
                    errors.append(f"{where}: {top_here} includes {top_there}, a higher layer "
                                  f"(src/, bottom up: {order_text(SRC_LAYERS)})")
                else:
                    errors.append(f"{where}: {here} includes {there}, a higher layer "
                                  f"(src/game/, bottom up: {order_text(GAME_LAYERS)})")
    for f, to, _ in ALLOWED_UPWARD:
        if (f, to) not in used_allowances:
            errors.append(f"scripts/check-layers.py: src/{f} no longer includes {to}; "
                          "remove it from ALLOWED_UPWARD")
    return errors


def self_test():
    """The check passes a tree that only includes downwards and names every upward include."""
    allowed = list(ALLOWED_UPWARD)
    ALLOWED_UPWARD.clear()
    try:
        with tempfile.TemporaryDirectory() as src:
            def write(path, *includes):
                os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
                with open(os.path.join(src, path), "w", encoding="utf-8") as f:
                    f.write("#pragma once\n#include <vector>\n")
                    f.writelines(f'#include "{i}"\n' for i in includes)

            write("engine/core/Log.h")
            write("game/core/Bus.h", "engine/core/Log.h")
            write("game/session/Main.cpp", "game/core/Bus.h", "game/model/Record.h")
            write("game/model/Record.h", "game/core/Bus.h", "../core/Bus.h")
            write("app/Main.cpp", "platform/web/Web.h", "game/session/Main.h")
            write("platform/web/Web.h", "engine/core/Log.h")
            failures = check(src)
            if failures:
                return ["a tree that only includes downwards fails:"] + failures

            write("engine/core/Log.h", "game/core/Bus.h")
            write("game/core/Bus.h", "game/session/Main.h")
            write("content/Scene.cpp", "platform/web/Web.h")
            write("game/model/Record.h", "../session/Main.h")
            write("sdk/Ads.h", "game/unknown/Thing.h")
            write("tools/Tool.cpp")
            want = [
                'src/content/Scene.cpp:3: #include "platform/web/Web.h": content includes platform',
                'src/engine/core/Log.h:3: #include "game/core/Bus.h": engine includes game',
                'src/game/core/Bus.h:3: #include "game/session/Main.h": game/core includes '
                "game/session",
                'src/game/model/Record.h:3: #include "../session/Main.h": game/model includes '
                "game/session",
                'src/sdk/Ads.h:3: #include "game/unknown/Thing.h": the header is not in a layer',
                "src/tools/Tool.cpp: not in a layer",
            ]
            got = check(src)
            missed = [w for w in want if not any(g.startswith(w) for g in got)]
            extra = [g for g in got if not any(g.startswith(w) for w in want)]
            return ([f"not caught: {m}" for m in missed] + [f"caught wrongly: {e}" for e in extra])
    finally:
        ALLOWED_UPWARD[:] = allowed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--src", default=os.path.join(here, "..", "src"))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        failures = self_test()
        for failure in failures:
            print(failure)
        return 1 if failures else 0
    errors = check(os.path.normpath(args.src))
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} include(s) against the layers")
        return 1
    print("Every include in src/ points down a layer "
          f"({order_text(SRC_LAYERS)}; game: {order_text(GAME_LAYERS)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
