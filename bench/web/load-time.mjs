// What a phone on a slow 4G line waits for: the deployed page (make web-dist) served with its
// brotli files by scripts/serve-web.py, opened in headless Chromium as a phone (390x844, touch)
// under CDP's Network.emulateNetworkConditions (150 ms round trip, 1.6 Mbit/s each way):
//   - the first visit: the time from the navigation to the main menu (the game's START, with
//     its first frame drawn), and the bytes the server sent for it, the service worker's
//     copies included (they come after the main menu, mostly from the browser's cache);
//   - a repeat visit, the service worker in place: the same time, and the bytes sent.
// Each visit is made RUNS times, each first visit in a fresh profile; the medians are given.
// A measurement, not a test: it fails only when the page does not reach its main menu.
//
// node bench/web/load-time.mjs --dist build/web-dist --modules build/browser-test [--runs 5]

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
for (const need of ['dist', 'modules']) {
  if (!args[need]) { console.error(`load-time.mjs: --${need} is needed`); process.exit(2); }
}
const runs = Number(args.runs || 5);
const { chromium } = createRequire(path.resolve(args.modules, 'package.json'))('playwright-core');
const slow4g = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };

// The server, counting the body bytes it sends (one line a request on stderr).
const server = spawn('python3', [path.join(here, '../../scripts/serve-web.py'), '--dir', args.dist, '--port', '0'],
  { stdio: ['ignore', 'pipe', 'pipe'] });
const sent = [];
server.stderr.on('data', (d) => {
  for (const line of String(d).split('\n')) {
    const m = /"GET (\S+) [^"]*" (\d+) (\d+)/.exec(line);
    if (m) sent.push({ path: m[1], status: Number(m[2]), bytes: Number(m[3]) });
  }
});
const origin = await new Promise((resolve) => server.stdout.on('data', (d) => {
  const m = /serving (http:\S+)\//.exec(String(d)); if (m) resolve(m[1]);
}));

const executablePath = ['/usr/bin/chromium', '/usr/bin/chromium-browser', '/usr/bin/google-chrome'].find((p) => fs.existsSync(p));
async function launch() {
  return chromium.launchPersistentContext(fs.mkdtempSync(path.join(os.tmpdir(), 'glosshop-load-')), {
    executablePath, headless: true, chromiumSandbox: process.getuid && process.getuid() !== 0,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
}

// One visit: milliseconds from the navigation's start to the main menu, and the bytes sent.
async function visit(context) {
  const page = await context.newPage();
  await page.addInitScript(() => {
    const log = console.log.bind(console);
    console.log = (...a) => {
      if (window.__menuAt === undefined && String(a[0]).includes('"state":"START"')) {
        // START is traced as the menu is set up; the menu is on screen with the next frame.
        requestAnimationFrame(() => requestAnimationFrame(() => { window.__menuAt = performance.now(); }));
      }
      log(...a);
    };
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', slow4g);
  const before = sent.length;
  await page.goto(`${origin}/index.html?trace`);
  await page.waitForFunction(() => window.__menuAt !== undefined, null, { timeout: 60000, polling: 20 });
  const menuMs = await page.evaluate(() => window.__menuAt);
  // The service worker's copies: until it is active (the first visit).
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => null));
  await page.waitForTimeout(1500);  // late requests (the manifest's icons)
  const requests = sent.slice(before);
  await page.close();
  return { menuMs, bytes: requests.reduce((n, r) => n + r.bytes, 0), requests };
}

const median = (values) => { const s = [...values].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const first = [];
const repeat = [];
for (let i = 0; i < runs; i++) {
  const context = await launch();
  first.push(await visit(context));
  repeat.push(await visit(context));
  await context.close();
}
const gameFiles = (r) => r.requests.filter((q) => /glosshop\.[0-9a-f]+\.(js|wasm|data)$|index\.html|\.webmanifest|\.png|LICENSE/.test(q.path));
console.log(`slow 4G (150 ms, 1.6 Mbit/s), brotli, ${runs} runs, medians:`);
console.log(`  first visit:  main menu after ${Math.round(median(first.map((v) => v.menuMs)))} ms` +
  ` (${first.map((v) => Math.round(v.menuMs)).join(', ')}); ${median(first.map((v) => v.bytes))} bytes sent`);
console.log(`  repeat visit: main menu after ${Math.round(median(repeat.map((v) => v.menuMs)))} ms` +
  ` (${repeat.map((v) => Math.round(v.menuMs)).join(', ')}); ${median(repeat.map((v) => v.bytes))} bytes sent,` +
  ` ${median(repeat.map((v) => gameFiles(v).reduce((n, q) => n + q.bytes, 0)))} of them game files`);
console.log('  first visit\'s requests: ' + first[0].requests.map((r) => `${r.path} ${r.status} ${r.bytes}`).join(', '));
console.log('  repeat visit\'s requests: ' + (repeat[0].requests.map((r) => `${r.path} ${r.status} ${r.bytes}`).join(', ') || 'none'));
server.kill();
