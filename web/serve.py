#!/usr/bin/python3
"""Serves the web package: the files of one folder, with the right types for WebAssembly and the
manifest, compressed when the browser accepts it, and never cached by the browser itself (the
service worker keeps the copy for offline play).

    web/serve.py FOLDER [--host ADDRESS] [--port N]
"""

import argparse
import functools
import gzip
import http.server
import ipaddress
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
    ".png": "image/png",
}
COMPRESSED = {".wasm", ".js", ".data", ".html", ".webmanifest"}


class PackageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)
    compressed = {}  # path -> (modification time, gzip bytes)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        extension = os.path.splitext(path)[1]
        if (extension not in COMPRESSED or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().do_GET()
        body = self.gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.extensions_map.get(extension, "application/octet-stream"))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        self.wfile.write(body)

    def gzipped(self, path):
        stamp = os.stat(path).st_mtime_ns
        kept = self.compressed.get(path)
        if kept is None or kept[0] != stamp:
            with open(path, "rb") as handle:
                kept = (stamp, gzip.compress(handle.read(), compresslevel=9, mtime=0))
            self.compressed[path] = kept
        return kept[1]

    def log_message(self, format, *args):
        if os.environ.get("FLOCKSTEAD_SERVE_LOG"):
            super().log_message(format, *args)


def is_loopback(host):
    try:
        return ipaddress.ip_address(host).is_loopback
    except ValueError:
        return host == "localhost"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(PackageHandler, directory=args.folder)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    shown = "[%s]" % args.host if ":" in args.host else args.host
    print("Flockstead is served at http://%s:%d/" % (shown, server.server_address[1]), flush=True)
    if not is_loopback(args.host):
        print("NOTE: serving beyond this machine: every device that can reach %s can open the game."
              % args.host, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
