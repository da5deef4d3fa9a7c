// The deployable web build (make web-dist) on an emulated phone (390x844, 3 device pixels a
// CSS pixel, touch), served with its compressed files by scripts/serve-web.py:
//   1. the server sends the .br copies with Content-Encoding, application/wasm and the cache
//      headers; the manifest parses and names icons that exist at their sizes; the fonts in
//      the data keep their licence, whose text is beside the page;
//   2. an autoplayed level: the service worker is active after it, the wasm was compiled
//      while it downloaded, and the game vibrated on landings, perfects and the finish;
//   3. a tap starts a level and the page's sound (which the browser holds until a gesture);
//      the screen wake lock is held while the level is played, let go when the page is
//      hidden and in the pause menu, taken again once play resumes; a phone turned sideways
//      gets the "turn your phone" cover and the game pauses; nothing of the game sits in the
//      screen's safe area (a notch and a home bar, emulated);
//   4. the game's vibration switch off: no vibration at all; a browser without vibration:
//      the level plays all the same;
//   5. a lost WebGL context mid-level, restored: drawing resumes and the level's trace is the
//      native game's, as without the loss; a context that stays lost gets a message;
//   6. offline: a reload still reaches the main menu and a level plays to its end.
//
// node phone.mjs --dist build/web-dist --glosshop build/test/glosshop --modules build/browser-test
//                [--out build/browser-test/out]
// Chromium is the one on PATH (never downloaded); the page is served on 127.0.0.1 only.

import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
for (const need of ['dist', 'glosshop', 'modules']) {
  if (!args[need]) { console.error(`phone.mjs: --${need} is needed`); process.exit(2); }
}
const out = path.resolve(args.out || path.join(args.modules, 'out'));
fs.mkdirSync(out, { recursive: true });
const { chromium } = createRequire(path.resolve(args.modules, 'package.json'))('playwright-core');
const { decodePng } = await import('./png.mjs');
const { play: followRun } = await import('./harness.mjs');

let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) { passes++; console.log(`ok: ${what}`); } else { failures++; console.log(`FAILED: ${what}${detail ? '\n  ' + detail : ''}`); }
}

// ---- The native trace of one level ----
const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'glosshop-phone-'));
const nativeTrace = path.join(out, 'phone-native-trace.jsonl');
execFileSync(args.glosshop, ['--headless', '--autoplay', '--seed', '7', '--levels', '1', '--trace', nativeTrace,
  '--data-dir', dataDir], { stdio: 'ignore' });
fs.rmSync(dataDir, { recursive: true, force: true });
const nativeLines = fs.readFileSync(nativeTrace, 'utf8').split('\n').filter((l) => l.length > 0);
const native = nativeLines.map((l) => JSON.parse(l));
function sameTrace(traces, what) {
  const mismatch = nativeLines.findIndex((line, i) => traces[i] !== line);
  check(traces.length === nativeLines.length && mismatch < 0, what,
    mismatch >= 0 ? `line ${mismatch + 1}:\n  native: ${nativeLines[mismatch]}\n  web:    ${traces[mismatch]}`
      : `${traces.length} lines in the browser, ${nativeLines.length} native`);
}

// ---- The folder, served as a host would ----
const server = spawn('python3', [path.join(here, '../../../scripts/serve-web.py'), '--dir', args.dist, '--port', '0',
  '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
const origin = await new Promise((resolve, reject) => {
  server.stdout.on('data', (d) => { const m = /serving (http:\S+)\//.exec(String(d)); if (m) resolve(m[1]); });
  server.on('exit', (code) => reject(new Error(`serve-web.py ended with ${code}`)));
});
const base = `${origin}/index.html`;

// 1. What the server sends, the manifest and its icons, the fonts' licence.
async function get(name, encoding = 'br, gzip') {
  const response = await fetch(`${origin}/${name}`, { headers: { 'Accept-Encoding': encoding } });
  return { response, body: Buffer.from(await response.arrayBuffer()) };
}
const html = (await get('index.html')).body.toString('utf8');
const hashed = Object.fromEntries(['js', 'wasm', 'data'].map((ext) => [ext, (new RegExp(`glosshop\\.[0-9a-f]{12}\\.${ext}`).exec(html) || [])[0]]));
check(hashed.js && hashed.wasm && hashed.data, 'the page names the content-hashed js, wasm and data', JSON.stringify(hashed));
{
  const wasm = await get(hashed.wasm);
  const page = await get('index.html');
  const gz = await get(hashed.wasm, 'gzip');
  const plain = await get(hashed.wasm, 'identity');
  const h = (r, k) => r.response.headers.get(k) || '';
  check(h(wasm, 'content-encoding') === 'br' && h(gz, 'content-encoding') === 'gzip' && !h(plain, 'content-encoding') &&
    h(wasm, 'content-type') === 'application/wasm' && /immutable/.test(h(wasm, 'cache-control')) &&
    h(page, 'cache-control') === 'no-cache' && plain.body.length > 2 * Number(h(wasm, 'content-length')),
  'the server sends brotli, gzip or plain as asked, application/wasm, immutable hashed files and index.html no-cache',
  `wasm: ${h(wasm, 'content-encoding')} ${h(wasm, 'content-type')} ${h(wasm, 'cache-control')}, page: ${h(page, 'cache-control')}`);
}
let manifest = null;
try { manifest = JSON.parse((await get('manifest.webmanifest')).body.toString('utf8')); } catch (e) { /* judged below */ }
check(manifest && manifest.name === 'Gloss Hop' && manifest.short_name && manifest.start_url &&
  ['standalone', 'fullscreen'].includes(manifest.display) && manifest.orientation === 'portrait' &&
  /^#[0-9a-f]{6}$/i.test(manifest.theme_color) && /^#[0-9a-f]{6}$/i.test(manifest.background_color),
'the manifest parses: name, short name, start URL, display, portrait, colours', JSON.stringify(manifest));
function pngSize(buffer) {
  return buffer.length > 24 && buffer.toString('latin1', 1, 4) === 'PNG' ? `${buffer.readUInt32BE(16)}x${buffer.readUInt32BE(20)}` : null;
}
{
  const icons = (manifest && manifest.icons) || [];
  const problems = [];
  for (const icon of icons) {
    const { response, body } = await get(icon.src);
    if (!response.ok || response.headers.get('content-type') !== 'image/png' || pngSize(body) !== icon.sizes) {
      problems.push(`${icon.src}: ${response.status} ${response.headers.get('content-type')} ${pngSize(body)} (says ${icon.sizes})`);
    }
  }
  const sizes = icons.map((i) => i.sizes);
  check(problems.length === 0 && sizes.includes('192x192') && sizes.includes('512x512') &&
    icons.some((i) => /maskable/.test(i.purpose || '')), 'the manifest names icons that exist: 192 and 512 px, one maskable',
  problems.join('; ') || JSON.stringify(icons));
  const linked = [...html.matchAll(/<link rel="(icon|apple-touch-icon)" href="([^"]+)"/g)].map((m) => m[2]);
  const found = await Promise.all(linked.map(async (name) => pngSize((await get(name)).body)));
  check(linked.length === 2 && found.every(Boolean), 'the favicon and the apple-touch-icon exist', `${linked} -> ${found}`);
}
{
  // The fonts' names are UTF-16 (big-endian): the licence's first words, once in each face.
  const data = (await get(hashed.data)).body;
  const words = Buffer.from('Fonts are (c) Bitstream', 'utf16le').swap16();
  let copies = 0;
  for (let at = data.indexOf(words); at >= 0; at = data.indexOf(words, at + 1)) copies++;
  const licence = await get('LICENSE-fonts.txt');
  check(copies === 2 && licence.response.ok && /Bitstream Vera/.test(licence.body.toString('utf8')),
    'both fonts keep their licence in their names, and the licence text is beside the page', `${copies} copies in the data`);
}

// ---- Chromium from PATH: a phone ----
function onPath(names) {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const n of names) { const p = path.join(dir, n); if (fs.existsSync(p)) return p; }
  }
  return null;
}
const executablePath = onPath(['chromium', 'chromium-browser', 'google-chrome']);
if (!executablePath) { console.error('phone.mjs: no chromium on PATH'); process.exit(2); }
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glosshop-phone-chromium-'));
const phone = { width: 390, height: 844 };
const browser = await chromium.launchPersistentContext(profile, {
  executablePath,
  headless: true,
  chromiumSandbox: process.getuid && process.getuid() !== 0,  // no sandbox only as root
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
  viewport: phone,
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
});

// What every page records: vibrations, wake locks, the sound's state, how the wasm was
// compiled. The sound is held as a browser holds it: suspended until resumed within a user
// gesture (headless Chromium would let it play at once).
function recorders() {
  window.__record = { vibrations: [], locks: [], streamed: 0, saves: 0, state: '' };
  const record = window.__record;
  const log = console.log.bind(console);
  console.log = (...a) => {
    const text = String(a[0]);
    if (text.startsWith('trace: ')) {
      if (text.includes('"event":"save"')) record.saves++;
      const m = /"state":"([A-Z_]+)"/.exec(text);
      if (m) record.state = m[1];
    }
    log(...a);
  };
  if ('vibrate' in Navigator.prototype && !sessionStorage.getItem('no-vibrate')) {
    Object.defineProperty(navigator, 'vibrate', { configurable: true, value: (p) => { record.vibrations.push(p); return true; } });
  } else {
    delete Navigator.prototype.vibrate;
  }
  Object.defineProperty(navigator, 'wakeLock', {
    configurable: true,
    value: {
      request: (type) => {
        const lock = new EventTarget();
        lock.type = type;
        lock.released = false;
        lock.release = () => {
          if (!lock.released) { lock.released = true; record.locks.push(['release', record.state]); lock.dispatchEvent(new Event('release')); }
          return Promise.resolve();
        };
        record.locks.push(['request', record.state]);
        return Promise.resolve(lock);
      },
    },
  });
  const streaming = WebAssembly.instantiateStreaming;
  if (streaming) WebAssembly.instantiateStreaming = (...a) => { record.streamed++; return streaming(...a); };
  const Real = window.AudioContext;
  window.__sounds = [];
  window.AudioContext = class extends Real {
    constructor(options) {
      super(options);
      window.__sounds.push(this);
      super.suspend();
    }
    resume() { return navigator.userActivation.isActive ? super.resume() : new Promise(() => {}); }
  };
}

// Opens `query` on `page` and gathers the console until "glosshop: done" or `until`.
const play = (page, query, options = {}) => followRun(page, base + query, { timeoutMs: 10 * 60 * 1000, ...options });
// Each page starts as a new player (the first time it loads; a reload keeps what it saved),
// then `setup` runs, then the recorders.
async function newPage(setup = null, arg = null) {
  const page = await browser.newPage();
  await page.addInitScript(() => {
    if (!sessionStorage.getItem('fresh')) { sessionStorage.setItem('fresh', '1'); localStorage.clear(); }
  });
  if (setup) await page.addInitScript(setup, arg);
  await page.addInitScript(recorders);
  return page;
}
const record = (page) => page.evaluate(() => window.__record);
const waitFor = async (page, fn, arg, timeoutMs = 60000) => page.waitForFunction(fn, arg, { timeout: timeoutMs, polling: 50 });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A picture, not one colour; its top `top` rows (CSS pixels) all of the page's background.
function judgeShot(png, top = 0) {
  const image = decodePng(png);
  const colours = new Map();
  for (let i = 0; i < image.data.length; i += 4) {
    const key = (image.data[i] >> 3) << 10 | (image.data[i + 1] >> 3) << 5 | (image.data[i + 2] >> 3);
    colours.set(key, (colours.get(key) || 0) + 1);
  }
  const rows = Math.round(top * image.height / phone.height);
  let strange = 0;
  for (let y = 0; y < rows; y++) {
    for (let x = 0; x < image.width; x++) {
      const i = (y * image.width + x) * 4;
      if (Math.abs(image.data[i] - 0x2a) > 2 || Math.abs(image.data[i + 1] - 0x10) > 2 || Math.abs(image.data[i + 2] - 0x36) > 2) strange++;
    }
  }
  return { colours: colours.size, commonest: Math.max(...colours.values()) / (image.width * image.height), strange };
}

// 2. An autoplayed level: the worker, streaming, vibrations.
const expected = {
  soft: JSON.stringify([19]), light: JSON.stringify([21]), success: JSON.stringify([25, 70, 40]), medium: JSON.stringify([28]),
};
{
  const page = await newPage();
  const run = await play(page, '?fixed&autoplay&seed=7&levels=1&trace');
  if (!run.lines.includes('glosshop: done')) console.log(run.lines.slice(-15).join('\n'));
  sameTrace(run.traces, 'the deployed page plays the native game\'s level');
  const worker = await page.evaluate(async () => {
    const registration = await Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(() => r(null), 30000))]);
    return registration && registration.active ? registration.active.state : 'none';
  });
  check(worker === 'activated', 'the service worker is active after the first load', worker);
  const seen = await record(page);
  check(seen.streamed === 1, 'the wasm is compiled while it downloads (served as application/wasm)', `${seen.streamed} streamed`);
  const patterns = seen.vibrations.map((p) => JSON.stringify(p));
  const count = (p) => patterns.filter((x) => x === p).length;
  const perfects = native.filter((t) => t.event === 'grade' && t.rating === 'Perfect').length;
  check(count(expected.soft) >= 1 && count(expected.success) === perfects && count(expected.medium) === 1 &&
    patterns.every((p) => Object.values(expected).includes(p)),
  'the level vibrates: landings (soft), a pattern for each perfect, a medium one at the finish',
  `${patterns.length} calls: ${patterns.join(' ')}; ${perfects} perfects`);
  await page.close();
}

// 3. A tap: the level and the sound start; the wake lock; sideways; the safe area.
{
  const page = await newPage();
  const cdp = await browser.newCDPSession(page);
  const notch = { top: 47, bottom: 34, left: 0, right: 0 };
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: notch });
  await play(page, '?fixed&trace&seed=7', { until: (traces) => traces.some((t) => t.includes('"state":"START"')) });
  await sleep(1500);  // the main menu fades in
  const before = await page.evaluate(() => window.__sounds.map((s) => s.state));
  await page.touchscreen.tap(phone.width / 2, phone.height - 150);  // below the menu's button: "hop"
  await waitFor(page, () => window.__record.state === 'PLAY');
  await waitFor(page, () => window.__sounds.every((s) => s.state === 'running'), null, 5000).catch(() => {});
  const after = await page.evaluate(() => window.__sounds.map((s) => s.state));
  check(before.length === 1 && before[0] === 'suspended' && after[0] === 'running',
    'a tap starts the page\'s sound, which waited for a gesture', `before ${before}, after ${after}`);

  await waitFor(page, () => window.__record.locks.length > 0, null, 10000).catch(() => {});
  let locks = (await record(page)).locks;
  check(locks.length === 1 && locks[0][0] === 'request' && locks[0][1] === 'PLAY', 'the screen is kept on once the level plays',
    JSON.stringify(locks));

  const rect = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { top: r.top, bottom: r.bottom }; });
  const shot = judgeShot(await page.screenshot({ path: path.join(out, 'phone-play.png'), scale: 'css' }), notch.top);
  check(rect.top >= notch.top && rect.bottom <= phone.height - notch.bottom && shot.strange === 0 && shot.colours > 200,
    'no part of the game (its HUD on top) sits in the safe area of a notch and a home bar',
    `canvas ${rect.top}..${rect.bottom} of ${phone.height}, ${shot.strange} game pixels in the top ${notch.top} px, ${shot.colours} colours`);

  // Hidden: the game pauses (and saves), the lock goes; visible: the pause menu, no lock; Esc
  // resumes and the lock is taken again.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await sleep(300);
  locks = (await record(page)).locks;
  check(locks.length === 2 && locks[1][0] === 'release', 'a hidden page lets the screen go', JSON.stringify(locks));
  await setHidden(false);
  await sleep(800);
  locks = (await record(page)).locks;
  check(locks.length === 2, 'back on the page, the pause menu keeps the screen free', JSON.stringify(locks));
  await page.keyboard.press('Escape');
  await waitFor(page, () => window.__record.locks.length >= 3, null, 10000).catch(() => {});
  locks = (await record(page)).locks;
  check(locks.length === 3 && locks[2][0] === 'request', 'resumed, the level keeps the screen on again', JSON.stringify(locks));

  // Sideways: the cover, and the game in the background (it saves and lets the screen go).
  const savesBefore = (await record(page)).saves;
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await sleep(800);
  const sideways = await page.evaluate(() => ({
    cover: getComputedStyle(document.getElementById('sideways')).display,
    canvas: getComputedStyle(document.getElementById('canvas')).visibility,
    text: document.getElementById('sideways').innerText,
  }));
  locks = (await record(page)).locks;
  const savesAfter = (await record(page)).saves;
  check(sideways.cover === 'flex' && sideways.canvas === 'hidden' && /Turn your phone/.test(sideways.text) &&
    locks[locks.length - 1][0] === 'release' && savesAfter === savesBefore + 1,
  'a phone turned sideways shows "turn your phone" and the game waits in the background',
  `${JSON.stringify(sideways)}, locks ${JSON.stringify(locks)}, saves ${savesBefore} -> ${savesAfter}`);
  await page.screenshot({ path: path.join(out, 'phone-sideways.png'), scale: 'css' });
  await page.setViewportSize(phone);
  await sleep(500);
  const upright = await page.evaluate(() => getComputedStyle(document.getElementById('sideways')).display);
  check(upright === 'none', 'turned upright again, the cover goes', upright);
  await cdp.detach();
  await page.close();
}

// 4. The vibration switch off; a browser without vibration.
{
  // The switch as the game keeps it: the preference's JSON text, in the page's storage.
  const page = await newPage(() => {
    if (!sessionStorage.getItem('muted')) {
      sessionStorage.setItem('muted', '1');
      localStorage.setItem('glosshop.prefs', JSON.stringify({ vibration_muted: { string: 'true' } }));
    }
  });
  const run = await play(page, '?fixed&autoplay&seed=7&levels=1&trace');
  const seen = await record(page);
  check(run.lines.includes('glosshop: done') && seen.vibrations.length === 0,
    'with the game\'s vibration switch off, a level vibrates not once', `${seen.vibrations.length} calls`);
  await page.close();

  const bare = await newPage(() => sessionStorage.setItem('no-vibrate', '1'));
  const plain = await play(bare, '?fixed&autoplay&seed=7&levels=1&trace');
  const vibrates = await bare.evaluate(() => 'vibrate' in navigator);
  check(!vibrates && plain.lines.includes('glosshop: done') && !plain.lines.some((l) => l.startsWith('pageerror')),
    'where the browser cannot vibrate, the level plays all the same', plain.lines.filter((l) => l.startsWith('pageerror')).join('; '));
  await bare.close();
}

// 5. The WebGL context lost and restored mid-level; one that stays lost.
{
  const page = await newPage();
  const lose = () => page.evaluate(() => {
    window.__lost = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.__lost.loseContext();
  });
  const restore = () => page.evaluate(() => window.__lost.restoreContext());
  let phase = 'before';
  let restoredAt = -1;
  let shot = null;
  const run = await play(page, '?fixed&autoplay&seed=7&levels=1&trace', {
    during: async (traces) => {
      const last = traces[traces.length - 1];
      if (phase === 'before' && last.includes('"event":"grade"')) {
        phase = 'lost';
        await lose();
        await sleep(500);
        await restore();
        phase = 'restored';
        restoredAt = traces.length;
      } else if (phase === 'restored' && traces.length >= restoredAt + 2 && !shot) {
        phase = 'shot';
        shot = await page.screenshot({ path: path.join(out, 'phone-restored.png') });
      }
    },
  });
  sameTrace(run.traces, 'a context lost and restored mid-level: the level\'s trace is the native one, as without the loss');
  const judged = shot ? judgeShot(shot) : null;
  check(judged && judged.colours > 200 && judged.commonest < 0.6, 'after the context is back the scene is drawn again',
    JSON.stringify(judged));
  await page.close();

  const still = await newPage();
  await play(still, '?fixed&trace&seed=7', { until: (traces) => traces.some((t) => t.includes('"state":"START"')) });
  await sleep(500);
  await still.evaluate(() => {
    window.__lost = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.__lost.loseContext();
  });
  await sleep(3000);
  const notice = await still.evaluate(() => { const n = document.getElementById('notice'); return n.classList.contains('hidden') ? '' : n.textContent; });
  await still.evaluate(() => window.__lost.restoreContext());
  await sleep(1500);
  const gone = await still.evaluate(() => document.getElementById('notice').classList.contains('hidden'));
  const menu = judgeShot(await still.screenshot());
  check(/lost/.test(notice) && /reload/i.test(notice) && gone && menu.colours > 200,
    'a context that stays lost gets a message in place of a blank canvas, gone once the game draws again',
    `notice "${notice}", hidden after: ${gone}, ${menu.colours} colours`);
  await still.close();
}

// 6. Offline: a reload reaches the main menu, and a level plays to its end.
{
  const page = await newPage();
  let fromNetwork = 0;
  page.on('response', (r) => { if (!r.fromServiceWorker() && r.url().startsWith(origin)) fromNetwork++; });
  await browser.setOffline(true);
  const run = await play(page, '?fixed&autoplay&seed=7&levels=1&trace');
  await browser.setOffline(false);
  check(run.traces.some((t) => t.includes('"state":"START"')) && run.lines.includes('glosshop: done'),
    'offline, the page reaches the main menu and a level plays to its end', run.lines.slice(-3).join(' | '));
  sameTrace(run.traces, 'offline, the level is the native game\'s');
  check(fromNetwork === 0, 'offline, every file comes from the service worker', `${fromNetwork} from the network`);
  await page.close();
}

await browser.close();
server.kill();
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
