#!/usr/bin/python3
"""Serves the site folder on 127.0.0.1 with the headers the page may need:
cross-origin isolation (COOP/COEP), which a build with worker threads needs in
a browser (LM_WEB_THREADS=1; the default build needs none), and no caching, so
a rebuilt site is always the one loaded.

    web/serve.py SITE_DIR PORT [--mount /PREFIX/=DIR ...] [--quiet]

A mount serves another folder under a path of the site (the play scripts, for
the tests). Only files inside the site and the mounts are served."""
import argparse
import functools
import http.server
import os
import sys
import urllib.parse

http.server.SimpleHTTPRequestHandler.extensions_map.update({".wasm": "application/wasm",
                                                            ".js": "text/javascript",
                                                            ".play": "text/plain; charset=utf-8"})


class Handler(http.server.SimpleHTTPRequestHandler):
    mounts = {}
    quiet = False

    def translate_path(self, path):
        path = urllib.parse.unquote(urllib.parse.urlsplit(path).path)
        for prefix, folder in self.mounts.items():
            if path.startswith(prefix):
                rest = os.path.normpath("/" + path[len(prefix):]).lstrip("/")
                return os.path.join(folder, rest)
        return super().translate_path(path)

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("port", type=int)
    parser.add_argument("--mount", action="append", default=[])
    parser.add_argument("--quiet", action="store_true")
    options = parser.parse_args()
    for mount in options.mount:
        prefix, folder = mount.split("=", 1)
        Handler.mounts[prefix] = os.path.abspath(folder)
    Handler.quiet = options.quiet
    handler = functools.partial(Handler, directory=os.path.abspath(options.site))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    host, port = server.server_address[:2]
    print(f"serving {options.site} at http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


sys.exit(main())
