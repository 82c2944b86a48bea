#!/usr/bin/python3
"""Completes the site folder as an installable, offline web app, after the
game's files are in it:

  - index.html from the page's template, with the game's truck (its own
    sprite) drawn into the loading picture, so it shows from the first paint;
  - the home-screen icons, rasterised from the game's own sprite with
    librsvg's rsvg-convert (Debian's librsvg2-bin) on the scenes' sky;
  - the web app manifest: the game's name, the icons, landscape, full screen;
  - the service worker, told the site's files and a version that changes
    with any of them, so a changed site is fetched whole again.

    web/app_shell.py PAGE_DIR CONTENT_DIR SITE_DIR"""
import hashlib
import json
import pathlib
import re
import subprocess
import sys

NAME = "Little Mason"
SKY = "#8cccf2"  # the scenes' camera background (0.55, 0.8, 0.95)
ICON_SPRITE = "sprites/button-truck.svg"
ICON_SIZES = (192, 512)
ICON_ART = 0.8  # the art's share of the icon: inside the round mask's safe zone
WORKER = "service-worker.js"


def inline_svg(path):
    """An SVG file's element, without its XML declaration, to put inside the page."""
    text = path.read_text(encoding="utf-8")
    return re.sub(r"^\s*<\?xml[^>]*\?>\s*", "", text).strip()


def write_icons(content, site):
    names = []
    for size in ICON_SIZES:
        art = round(size * ICON_ART)
        margin = (size - art) // 2
        name = f"icon-{size}.png"
        subprocess.run(["rsvg-convert", "--width", str(art), "--height", str(art), "--keep-aspect-ratio",
                        "--page-width", str(size), "--page-height", str(size),
                        "--left", str(margin), "--top", str(margin), "--background-color", SKY,
                        "--output", str(site / name), str(content / ICON_SPRITE)], check=True)
        names.append((name, size))
    return names


def main():
    page, content, site = (pathlib.Path(a) for a in sys.argv[1:4])
    index = (page / "index.html").read_text(encoding="utf-8")
    (site / "index.html").write_text(index.replace("@TRUCK@", inline_svg(content / "sprites/truck.svg")),
                                     encoding="utf-8")
    icons = write_icons(content, site)
    manifest = {
        "name": NAME, "short_name": NAME, "start_url": "./index.html", "scope": "./",
        "display": "fullscreen", "orientation": "landscape",
        "background_color": SKY, "theme_color": SKY,
        "icons": [{"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any maskable"}
                  for name, size in icons],
    }
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n", encoding="utf-8")
    files = sorted(p.name for p in site.iterdir() if p.is_file() and p.name != WORKER)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (page / WORKER).read_text(encoding="utf-8")
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    (site / WORKER).write_text(worker, encoding="utf-8")
    return 0


sys.exit(main())
