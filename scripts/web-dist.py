#!/usr/bin/env python3
"""Makes the folder to deploy the web build from (make web-dist).

    scripts/web-dist.py PAGE_DIR OUT_DIR

From the page that `make web` builds (PAGE_DIR, build/web), OUT_DIR (build/web-dist) gets:
- glosshop.<hash>.js, .wasm and .data: named after their contents, so that a host can let
  browsers keep them for ever (Cache-Control: immutable) and a new build never meets an old
  copy; index.html and the script name them so;
- sw.js, the service worker (from src/platform/web/page/sw.js), which keeps every file below
  in a cache named after the version and the hash of all the files, for offline play;
- index.html, the manifest, the icons and the fonts' licence under their own names;
- beside every file that compresses (all but the PNG icons), a .br (brotli -q 11) and a .gz
  (gzip -9) copy, for a server that sends them as they are (nginx's brotli_static and
  gzip_static, scripts/serve-web.py).
OUT_DIR is emptied first. Only Python's standard library and the brotli command are used.
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WORKER_TEMPLATE = os.path.join(HERE, '..', 'src', 'platform', 'web', 'page', 'sw.js')
HASHED = ['glosshop.data', 'glosshop.wasm', 'glosshop.js']  # in this order: the js names the others
PLAIN = ['index.html', 'manifest.webmanifest', 'LICENSE-fonts.txt', 'icon-192.png', 'icon-512.png',
         'icon-maskable-512.png', 'favicon-32.png']
# Shipped beside the page for whoever looks, but not cached for offline play.
BESIDE = ['LICENSE.txt', 'THIRD-PARTY.md']
HASH_LENGTH = 12


def digest(data):
    return hashlib.sha256(data).hexdigest()[:HASH_LENGTH]


def compress(path):
    """The .br and .gz siblings of `path`, made once and kept only when they are smaller."""
    with open(path, 'rb') as f:
        raw = f.read()
    brotli = subprocess.run(['brotli', '-c', '-q', '11', path], check=True, stdout=subprocess.PIPE).stdout
    gz = gzip.compress(raw, compresslevel=9, mtime=0)
    for suffix, data in (('.br', brotli), ('.gz', gz)):
        if len(data) < len(raw):
            with open(path + suffix, 'wb') as f:
                f.write(data)


def without_comments(text, kind):
    """The text as shipped: the comments written for this game's developers left out.

    html: <!-- --> comments, /* */ comments in the style, whole-line // comments in the script;
    js: whole-line // comments. Lines are also stripped of their indentation. Comments inside
    strings are not looked for: the page and the worker have none."""
    if kind == 'html':
        text = re.sub(r'<!--.*?-->\s*', '', text, flags=re.S)
        text = re.sub(r'/\*.*?\*/\s*', '', text, flags=re.S)
    lines = [line.strip() for line in text.split('\n')]
    return '\n'.join(line for line in lines if line and not line.startswith('//')) + '\n'


def version_of(index_html):
    match = re.search(r'id="version">version ([^<]+)<', index_html)
    if not match:
        sys.exit('web-dist: the page does not say its version (id="version")')
    return match.group(1)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    page, out = sys.argv[1], sys.argv[2]
    for name in HASHED + PLAIN + BESIDE:
        if not os.path.isfile(os.path.join(page, name)):
            sys.exit(f'web-dist: {os.path.join(page, name)} is missing (make web builds it)')

    files = {}  # name in OUT_DIR -> bytes
    renamed = {}  # glosshop.wasm -> glosshop.<hash>.wasm
    for name in HASHED:
        with open(os.path.join(page, name), 'rb') as f:
            data = f.read()
        if name == 'glosshop.js':
            text = data.decode('utf-8')
            for old, new in renamed.items():
                text = text.replace(old, new)
            data = text.encode('utf-8')
        stem, ext = os.path.splitext(name)
        renamed[name] = f'{stem}.{digest(data)}{ext}'
        files[renamed[name]] = data
    raw_sizes = {'wasmBytes': len(files[renamed['glosshop.wasm']]),
                 'dataBytes': len(files[renamed['glosshop.data']])}

    for name in PLAIN:
        with open(os.path.join(page, name), 'rb') as f:
            files[name] = f.read()
    html = files['index.html'].decode('utf-8')
    for old, new in renamed.items():
        html = html.replace(old, new)
    marker = '<script id="gh-dist" type="application/json">{}</script>'
    if marker not in html:
        sys.exit('web-dist: the page has no gh-dist block to fill in')
    dist = dict(worker='sw.js', **raw_sizes)
    html = html.replace(marker, f'<script id="gh-dist" type="application/json">{json.dumps(dist)}</script>')
    files['index.html'] = without_comments(html, 'html').encode('utf-8')

    # The cache is named after the version and every file's contents.
    version = version_of(html)
    build = hashlib.sha256()
    for name in sorted(files):
        build.update(name.encode('utf-8') + b'\0' + hashlib.sha256(files[name]).digest())
    cache = f'glosshop-{version}-{build.hexdigest()[:HASH_LENGTH]}'
    with open(WORKER_TEMPLATE, encoding='utf-8') as f:
        worker = f.read()
    worker = worker.replace("'@CACHE@'", json.dumps(cache)).replace('@FILES@', json.dumps(sorted(files)))
    files['sw.js'] = without_comments(worker, 'js').encode('utf-8')

    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    for name, data in files.items():
        path = os.path.join(out, name)
        with open(path, 'wb') as f:
            f.write(data)
        if not name.endswith('.png'):
            compress(path)
    for name in BESIDE:
        shutil.copyfile(os.path.join(page, name), os.path.join(out, name))
        compress(os.path.join(out, name))
    print(f'web-dist: {out}: {len(files)} files, cache {cache}')


if __name__ == '__main__':
    main()
