#!/usr/bin/python3
"""Prints a deb-src entry (deb822) with the URIs, suites and components of the
machine's configured Debian sources, for fetching source packages through apt.
Only entries for this release's own suites are copied (its codename and the
codename's -updates/-security suites), so third-party archives are left out."""
import glob
import re
import sys


def codename():
    with open("/etc/os-release") as f:
        for line in f:
            if line.startswith("VERSION_CODENAME="):
                return line.split("=", 1)[1].strip().strip('"')
    sys.exit("deb-src-entry: no VERSION_CODENAME in /etc/os-release")


def stanzas():
    """(types, uris, suites, components, signed_by) of every enabled entry."""
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        with open(path) as f:
            for block in re.split(r"\n\s*\n", f.read()):
                fields = {}
                for line in block.splitlines():
                    if line.startswith("#") or ":" not in line or line[0].isspace():
                        continue
                    key, value = line.split(":", 1)
                    fields[key.strip().lower()] = value.split()
                if fields.get("enabled", ["yes"])[0].lower() == "no":
                    continue
                yield (fields.get("types", []), fields.get("uris", []), fields.get("suites", []),
                       fields.get("components", []), fields.get("signed-by", []))
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        try:
            lines = open(path).read().splitlines()
        except OSError:
            continue
        for line in lines:
            line = re.sub(r"\[[^]]*\]", "", line.split("#", 1)[0]).split()
            if len(line) >= 4 and line[0] in ("deb", "deb-src"):
                yield [line[0]], [line[1]], [line[2]], line[3:], []


def main():
    own = re.compile(r"^%s(-[a-z]+)?$" % re.escape(codename()))
    entries = []
    for types, uris, suites, components, signed_by in stanzas():
        suites = [s for s in suites if own.match(s)]
        if "deb" not in types or not suites or not uris:
            continue
        entry = ["Types: deb-src", "URIs: " + " ".join(uris), "Suites: " + " ".join(suites),
                 "Components: " + " ".join(components)]
        if signed_by:
            entry.append("Signed-By: " + " ".join(signed_by))
        entries.append("\n".join(entry))
    if not entries:
        sys.exit("deb-src-entry: no Debian sources configured for " + codename())
    print("\n\n".join(entries))


main()
