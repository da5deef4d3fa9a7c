// What the browser tests share: the page served on 127.0.0.1, Chromium from PATH with a fresh
// profile, a run of the page followed on its console, and the tally of checks.

import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

// "--name value" pairs of the command line.
export function parseArgs(argv) {
  return Object.fromEntries(
    argv.reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
}

export function loadChromium(modules) {
  return createRequire(path.resolve(modules, 'package.json'))('playwright-core').chromium;
}

// Serves `pageDir` on 127.0.0.1 only, and /blank: an empty page of the same origin, where a
// test reaches the site's localStorage without starting the game.
export async function serve(pageDir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
  const root = path.resolve(pageDir);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    if (name === 'blank') { res.writeHead(200, { 'Content-Type': 'text/html' }); res.end('<!doctype html><title>blank</title>'); return; }
    const file = path.join(root, name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
    const body = fs.readFileSync(file);
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Length': body.length });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { server, origin, base: `${origin}/index.html`, blank: `${origin}/blank` };
}

function onPath(names) {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const n of names) { const p = path.join(dir, n); if (fs.existsSync(p)) return p; }
  }
  return null;
}

// A persistent context of the Chromium on PATH (never a downloaded one) in a fresh profile,
// or in `profile` when given.
export async function launch(chromium, { profile = null, deviceScaleFactor = 2, hasTouch = true, viewport = { width: 540, height: 960 }, args = [] } = {}) {
  const executablePath = onPath(['chromium', 'chromium-browser', 'google-chrome']);
  if (!executablePath) throw new Error('no chromium on PATH');
  const dir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'glosshop-chromium-'));
  return chromium.launchPersistentContext(dir, {
    executablePath,
    headless: true,
    chromiumSandbox: process.getuid && process.getuid() !== 0,  // no sandbox only as root
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', ...args],
    viewport,
    deviceScaleFactor,  // 2: 1080x1920 pixels, the screen of a headless native run
    hasTouch,
  });
}

// Follows a page's console from now on: every line, the trace lines (without "trace: "), and
// promises for a line that matches.
export function follow(page) {
  const log = { lines: [], traces: [], waiters: [] };
  const listener = (msg) => {
    const text = msg.text();
    log.lines.push(text);
    if (text.startsWith('trace: ')) log.traces.push(text.slice('trace: '.length));
    log.waiters = log.waiters.filter((w) => !(w.test(log) && (w.resolve(), true)));
  };
  page.on('console', listener);
  page.on('pageerror', (e) => log.lines.push('pageerror: ' + e.message));
  // Resolves once `test(log)` holds, true; false after `timeoutMs`.
  log.until = (test, timeoutMs = 5 * 60 * 1000) => new Promise((resolve) => {
    if (test(log)) { resolve(true); return; }
    const timer = setTimeout(() => { log.waiters = log.waiters.filter((w) => w.test !== test); resolve(false); }, timeoutMs);
    log.waiters.push({ test, resolve: () => { clearTimeout(timer); resolve(true); } });
  });
  log.stop = () => page.off('console', listener);
  log.events = () => log.traces.map((t) => JSON.parse(t));
  return log;
}

// Opens `query` on `page` and gathers the console until "glosshop: done" (or `until` says
// enough); `during` runs at every trace line.
export async function play(page, url, { until = null, during = null, timeoutMs = 15 * 60 * 1000 } = {}) {
  const lines = [];
  const traces = [];
  let done;
  const finished = new Promise((resolve) => { done = resolve; });
  const listener = async (msg) => {
    const text = msg.text();
    lines.push(text);
    if (text.startsWith('trace: ')) {
      traces.push(text.slice('trace: '.length));
      // A step still running when the run has been judged (the page is gone) is dropped.
      if (during) await during(traces, lines).catch((e) => lines.push('during: ' + e.message));
    }
    if (text === 'glosshop: done' || (until && until(traces, lines))) done();
  };
  const errors = (e) => lines.push('pageerror: ' + e.message);
  page.on('console', listener);
  page.on('pageerror', errors);
  await page.goto(url);
  const timer = setTimeout(() => done(), timeoutMs);
  await finished;
  clearTimeout(timer);
  page.off('console', listener);
  page.off('pageerror', errors);
  return { lines, traces };
}

// "now at level N with C coins" of a run's summary, or null.
export function summary(lines) {
  const m = lines.map((l) => /now at level (\d+) with (\d+) coins/.exec(l)).find(Boolean);
  return m ? { level: Number(m[1]), coins: Number(m[2]) } : null;
}

// The player's level in the site's stored preferences as the next start would read them:
// { level } (1 when there is no save game yet), or { problem } when the store is not readable.
export function storedLevel(text) {
  if (text == null) return { level: 1 };
  let store;
  try { store = JSON.parse(text); } catch (e) { return { problem: 'glosshop.prefs is not JSON' }; }
  if (!store || typeof store !== 'object' || Array.isArray(store)) return { problem: 'glosshop.prefs is not an object' };
  for (const [key, entry] of Object.entries(store)) {
    const kinds = entry && typeof entry === 'object' ? Object.keys(entry) : [];
    if (kinds.length !== 1 || !['int', 'float', 'string', 'bytes', 'int64', 'double', 'null'].includes(kinds[0])) {
      return { problem: `the entry "${key}" is of no known kind` };
    }
  }
  if (!store.save_game) return { level: 1 };
  let player;
  try { player = JSON.parse(store.save_game.string); } catch (e) { return { problem: 'save_game is not JSON' }; }
  if (!Number.isInteger(player.Level) || player.Level < 1) return { problem: `save_game's Level is ${player.Level}` };
  return { level: player.Level, coins: player.softCurrency };
}

export class Checks {
  constructor() { this.passes = 0; this.failures = 0; }
  check(ok, what, detail = '') {
    if (ok) { this.passes++; console.log(`ok: ${what}`); } else { this.failures++; console.log(`FAILED: ${what}${detail ? '\n  ' + detail : ''}`); }
    return ok;
  }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
