#!/usr/bin/python3
"""What a player downloads of the site: each file's size and its size
compressed (gzip -9, as a server sends it), and the compressed total, which
must stay within LIMIT; the exit status is 1 when it does not.

    web/site_size.py SITE_DIR"""
import gzip
import pathlib
import sys

LIMIT = 3 * 1000 * 1000  # bytes


def sizes(site):
    for path in sorted(pathlib.Path(site).iterdir()):
        if path.is_file():
            data = path.read_bytes()
            yield path.name, len(data), len(gzip.compress(data, 9))


def main():
    total = 0
    for name, raw, packed in sizes(sys.argv[1]):
        total += packed
        print(f"  {name:24} {raw / 1e6:7.2f} MB, {packed / 1e6:5.2f} MB compressed")
    print(f"  download: {total / 1e6:.2f} MB compressed (at most {LIMIT / 1e6:.0f} MB)")
    return 0 if total <= LIMIT else 1


sys.exit(main())
