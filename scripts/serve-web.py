#!/usr/bin/env python3
"""Serves a web-dist folder the way a real static host does (make serve-web).

    scripts/serve-web.py [--dir build/web-dist] [--host 127.0.0.1] [--port 8080]

- A file's .br or .gz sibling is sent in its place, with Content-Encoding, to a browser that
  accepts it (brotli first);
- MIME types: application/wasm (so that the browser compiles while it downloads),
  application/manifest+json, text/javascript, ...;
- Cache-Control: content-hashed names (glosshop.<hash>.wasm) are immutable for a year,
  everything else (index.html, sw.js, the manifest, the icons) is checked every time
  (no-cache), answered 304 when its ETag still matches.
Prints "serving http://HOST:PORT/" once it listens (port 0: a free one), then a line a request
on stderr with the bytes of the body sent.
"""
import argparse
import hashlib
import http.server
import os
import re
import sys
import urllib.parse

TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
         '.wasm': 'application/wasm', '.data': 'application/octet-stream',
         '.webmanifest': 'application/manifest+json', '.png': 'image/png',
         '.txt': 'text/plain; charset=utf-8', '.json': 'application/json'}
HASHED = re.compile(r'\.[0-9a-f]{12}\.[a-z]+$')


class Handler(http.server.BaseHTTPRequestHandler):
    root = '.'

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        self.sent = 0
        name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip('/') or 'index.html'
        path = os.path.realpath(os.path.join(self.root, name))
        if not path.startswith(self.root + os.sep) or not os.path.isfile(path) or \
                path.endswith(('.br', '.gz')):
            self.send_error(404)
            return
        accepted = [e.strip().split(';')[0] for e in self.headers.get('Accept-Encoding', '').split(',')]
        sent, encoding = path, None
        for suffix, coding in (('.br', 'br'), ('.gz', 'gzip')):
            if coding in accepted and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, coding
                break
        with open(sent, 'rb') as f:
            data = f.read()
        tag = '"' + hashlib.sha1(data).hexdigest()[:16] + '"'
        headers = {'Content-Type': TYPES.get(os.path.splitext(path)[1], 'application/octet-stream'),
                   'Cache-Control': 'public, max-age=31536000, immutable' if HASHED.search(name)
                   else 'no-cache',
                   'ETag': tag, 'Vary': 'Accept-Encoding'}
        if encoding:
            headers['Content-Encoding'] = encoding
        if self.headers.get('If-None-Match') == tag:
            self.sent = 0
            self.send_response(304)
            for key, value in headers.items():
                self.send_header(key, value)
            self.end_headers()
            return
        self.sent = len(data) if body else 0
        self.send_response(200)
        for key, value in headers.items():
            self.send_header(key, value)
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_request(self, code='-', size='-'):
        self.log_message('"%s" %s %s', self.requestline, code, getattr(self, 'sent', size))

    def log_message(self, format, *args):
        sys.stderr.write('%s %s\n' % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--dir', default='build/web-dist')
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--quiet', action='store_true', help='no line per request')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, 'index.html')):
        sys.exit(f'serve-web: no index.html in {args.dir} (make web-dist makes it)')
    Handler.root = os.path.realpath(args.dir)
    if args.quiet:
        Handler.log_message = lambda *a: None
    server = http.server.ThreadingHTTPServer((args.host, args.port), Handler)
    print(f'serving http://{args.host}:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
