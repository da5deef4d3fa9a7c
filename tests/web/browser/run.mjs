// The web build in headless Chromium, checked against the native game:
//   1. ?fixed&autoplay&seed=7&levels=2&trace gives the console trace that the native
//      `glosshop --headless --autoplay --seed 7 --levels 2 --trace` writes, line for line,
//      and a screenshot taken during play shows the brush and the finger;
//   2. a reload keeps the level and the coins that run saved (localStorage);
//   3. a synthetic touch starts a level and a synthetic drag steers the brush sideways;
//   4. the frame time at 540x960 (SwiftShader), reported.
//
// node run.mjs --page build/web --glosshop build/test/glosshop --modules build/browser-test
//              [--out build/browser-test/out]
// The page is served on 127.0.0.1 only; Chromium is the one on PATH (never downloaded).

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
for (const need of ['page', 'glosshop', 'modules']) {
  if (!args[need]) { console.error(`run.mjs: --${need} is needed`); process.exit(2); }
}
const out = path.resolve(args.out || path.join(args.modules, 'out'));
fs.mkdirSync(out, { recursive: true });
const { chromium } = createRequire(path.resolve(args.modules, 'package.json'))('playwright-core');
const { decodePng } = await import('./png.mjs');

let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) { passes++; console.log(`ok: ${what}`); } else { failures++; console.log(`FAILED: ${what}${detail ? '\n  ' + detail : ''}`); }
}

// ---- The native trace ----
const nativeTrace = path.join(out, 'native-trace.jsonl');
const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'glosshop-browser-'));
execFileSync(args.glosshop, ['--headless', '--autoplay', '--seed', '7', '--levels', '2', '--trace', nativeTrace,
  '--data-dir', dataDir], { stdio: 'ignore' });
fs.rmSync(dataDir, { recursive: true, force: true });
const nativeLines = fs.readFileSync(nativeTrace, 'utf8').split('\n').filter((l) => l.length > 0);

// ---- A server for the page, on 127.0.0.1 only ----
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const pageDir = path.resolve(args.page);
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(pageDir, name);
  if (!file.startsWith(pageDir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
  const body = fs.readFileSync(file);
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Length': body.length });
  res.end(body);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/index.html`;

// ---- Chromium from PATH, a fresh profile each run ----
function onPath(names) {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const n of names) { const p = path.join(dir, n); if (fs.existsSync(p)) return p; }
  }
  return null;
}
const executablePath = onPath(['chromium', 'chromium-browser', 'google-chrome']);
if (!executablePath) { console.error('run.mjs: no chromium on PATH'); process.exit(2); }
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glosshop-chromium-'));
const browser = await chromium.launchPersistentContext(profile, {
  executablePath,
  headless: true,
  chromiumSandbox: process.getuid && process.getuid() !== 0,  // no sandbox only as root
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  viewport: { width: 540, height: 960 },
  deviceScaleFactor: 2,  // 1080x1920 pixels, the screen of a headless native run
  hasTouch: true,
});

// Opens `query`, gathers the console until "glosshop: done" (or `until` says enough).
async function play(page, query, { until = null, during = null, timeoutMs = 15 * 60 * 1000 } = {}) {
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
      if (during) await during(traces).catch((e) => lines.push('during: ' + e.message));
    }
    if (text === 'glosshop: done' || (until && until(traces, lines))) done();
  };
  page.on('console', listener);
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.goto(base + query);
  const timer = setTimeout(() => done(), timeoutMs);
  await finished;
  clearTimeout(timer);
  page.off('console', listener);
  return { lines, traces };
}

function summary(lines) {
  const m = lines.map((l) => /now at level (\d+) with (\d+) coins/.exec(l)).find(Boolean);
  return m ? { level: Number(m[1]), coins: Number(m[2]) } : null;
}

const page = browser.pages()[0] || await browser.newPage();

// 1. The trace, and a screenshot during play.
let shot = null;
const first = await play(page, '?fixed&autoplay&seed=7&levels=2&trace', {
  during: async (traces) => {
    if (!shot && traces.length > 0 && traces[traces.length - 1].includes('"event":"grade"')) {
      shot = await page.screenshot({ path: path.join(out, 'play.png') });
    }
  },
});
if (!first.lines.includes('glosshop: done')) console.log(first.lines.slice(-20).join('\n'));
check(first.lines.includes('glosshop: done'), 'the autoplayed run ends with "glosshop: done"');
const mismatch = nativeLines.findIndex((line, i) => first.traces[i] !== line);
check(first.traces.length === nativeLines.length && mismatch < 0,
  `the console trace equals the native trace (${nativeLines.length} lines)`,
  mismatch >= 0 ? `line ${mismatch + 1}:\n  native: ${nativeLines[mismatch]}\n  web:    ${first.traces[mismatch]}`
    : `${first.traces.length} lines in the browser`);

if (shot) {
  const image = decodePng(shot);
  const colours = new Map();
  let skin = 0;
  let polish = 0;
  for (let i = 0; i < image.data.length; i += 4) {
    const [r, g, b] = [image.data[i], image.data[i + 1], image.data[i + 2]];
    const key = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    colours.set(key, (colours.get(key) || 0) + 1);
    if (r > 150 && g > 100 && b > 70 && r > g && g > b && r - b > 30 && r - b < 140) skin++;  // the finger
    if (r > 120 && g < 70 && b < 110 && r > 2 * b) polish++;  // the crimson polish of level 1
  }
  const pixels = image.width * image.height;
  const biggest = Math.max(...colours.values());
  check(colours.size > 200 && biggest < 0.6 * pixels, 'the screenshot during play is a picture, not one colour',
    `${colours.size} colours, the commonest covers ${(100 * biggest / pixels).toFixed(1)}%`);
  // The shot comes some frames after the grade it waits for, however long the page took to
  // answer: by then the brush may have hopped onto the next finger and hide most of it (the
  // farther fingers still show: from 1% of the picture up, 2 to 5% as a rule).
  check(skin > 0.004 * pixels && polish > 0.0005 * pixels, 'the screenshot shows the finger and the brush\'s polish',
    `skin ${(100 * skin / pixels).toFixed(2)}%, polish ${(100 * polish / pixels).toFixed(2)}%`);
} else {
  check(false, 'a screenshot was taken during play');
}

// 2. A reload keeps what the first run saved.
const saved = summary(first.lines);
const again = await play(page, '?fixed&trace&frames=5');
const start = again.traces.map((t) => JSON.parse(t)).find((t) => t.event === 'level_start');
const reloaded = summary(again.lines);
check(saved && reloaded && start && start.level === saved.level && reloaded.level === saved.level &&
  reloaded.coins === saved.coins, 'a reload keeps the level and the coins',
  `saved ${JSON.stringify(saved)}, after the reload ${JSON.stringify(reloaded)}, first level ${start && start.level}`);

// 3. A touch starts a level; a drag steers the brush sideways.
async function touchRun(drag) {
  await page.evaluate(() => window.localStorage.clear());
  // Touch events made in the page, as a finger's: start, moves, end on the canvas.
  const touch = (type, x, y) => page.evaluate(([type, x, y]) => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    const point = new Touch({ identifier: 1, target: canvas, clientX: rect.left + x, clientY: rect.top + y });
    const down = type === 'touchend' ? [] : [point];
    canvas.dispatchEvent(new TouchEvent(type, { touches: down, targetTouches: down, changedTouches: [point],
      bubbles: true, cancelable: true }));
  }, [type, x, y]);
  let started = false;
  const result = await play(page, '?fixed&trace&seed=7', {
    until: (traces) => traces.some((t) => t.includes('"event":"grade"') || t.includes('"event":"fall"')),
    during: async (traces) => {
      if (!started && traces.some((t) => t.includes('"state":"START"'))) {
        started = true;
        // Once the main menu has faded in; below its button, where a touch means "hop".
        await new Promise((resolve) => setTimeout(resolve, 1500));
        await touch('touchstart', 270, 900);
        if (drag) {
          for (let x = 270; x <= 530; x += 20) await touch('touchmove', x, 900);
        } else {
          await touch('touchend', 270, 900);
        }
      }
    },
    timeoutMs: 5 * 60 * 1000,
  });
  return result.traces.map((t) => JSON.parse(t));
}
const still = await touchRun(false);
check(still.some((t) => t.event === 'state' && t.state === 'PLAY'), 'a touch on the page starts the level');
const plain = still.find((t) => t.event === 'grade' || t.event === 'fall');
const steered = (await touchRun(true)).find((t) => t.event === 'grade' || t.event === 'fall');
check(plain && plain.event === 'grade' && plain.rating === 'Perfect' && steered &&
  (steered.event === 'fall' || steered.score < plain.score),
  'a drag to the side moves the brush off the nail it would paint straight on',
  `untouched: ${JSON.stringify(plain)}, dragged: ${JSON.stringify(steered)}`);

// 4. Frame time at 540x960 pixels.
await browser.close();
const small = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(os.tmpdir(), 'glosshop-chromium-')), {
  executablePath, headless: true, chromiumSandbox: process.getuid && process.getuid() !== 0,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  viewport: { width: 540, height: 960 }, deviceScaleFactor: 1,
});
const timed = await play(small.pages()[0] || await small.newPage(), '?fixed&autoplay&seed=7&levels=1');
const times = timed.lines.find((l) => l.startsWith('glosshop: frame times'));
console.log(`frame time at 540x960 (SwiftShader): ${times ? times.slice('glosshop: frame times '.length) : 'not reported'}`);
await small.close();
server.close();

console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
