// The web build in headless Chromium, checked against the native game:
//   1. ?fixed&autoplay&seed=7&levels=2&trace gives the console trace that the native
//      `glosshop --headless --autoplay --seed 7 --levels 2 --trace` writes, line for line,
//      and a screenshot taken during play shows the brush and the finger;
//   2. a reload keeps the level and the coins that run saved (localStorage);
//   3. a synthetic touch starts a level and a synthetic drag steers the brush sideways;
//   4. the frame time at 540x960 (SwiftShader), reported;
//   5. storage that is full or holds a store that cannot be read (storage.mjs);
//   6. two tabs of one site: one plays at a time, and the game is handed over (tabs.mjs).
//
// node run.mjs --page build/web --glosshop build/test/glosshop --modules build/browser-test
//              [--out build/browser-test/out]
// The page is served on 127.0.0.1 only; Chromium is the one on PATH (never downloaded).

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { Checks, launch, loadChromium, parseArgs, play as playUrl, serve, summary } from './harness.mjs';
import { storageChecks } from './storage.mjs';
import { tabChecks } from './tabs.mjs';

const args = parseArgs(process.argv.slice(2));
for (const need of ['page', 'glosshop', 'modules']) {
  if (!args[need]) { console.error(`run.mjs: --${need} is needed`); process.exit(2); }
}
const out = path.resolve(args.out || path.join(args.modules, 'out'));
fs.mkdirSync(out, { recursive: true });
const chromium = loadChromium(args.modules);
const { decodePng } = await import('./png.mjs');

const checks = new Checks();
const check = checks.check.bind(checks);

// ---- The native trace ----
const nativeTrace = path.join(out, 'native-trace.jsonl');
const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'glosshop-browser-'));
execFileSync(args.glosshop, ['--headless', '--autoplay', '--seed', '7', '--levels', '2', '--trace', nativeTrace,
  '--data-dir', dataDir], { stdio: 'ignore' });
fs.rmSync(dataDir, { recursive: true, force: true });
const nativeLines = fs.readFileSync(nativeTrace, 'utf8').split('\n').filter((l) => l.length > 0);

// ---- The page on 127.0.0.1 only, Chromium from PATH with a fresh profile ----
const site = await serve(args.page);
const base = site.base;
const browser = await launch(chromium);
const play = (page, query, options) => playUrl(page, base + query, options);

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
const small = await launch(chromium, { deviceScaleFactor: 1, hasTouch: false });
const timed = await play(small.pages()[0] || await small.newPage(), '?fixed&autoplay&seed=7&levels=1');
const times = timed.lines.find((l) => l.startsWith('glosshop: frame times'));
console.log(`frame time at 540x960 (SwiftShader): ${times ? times.slice('glosshop: frame times '.length) : 'not reported'}`);
await small.close();

// 5. Storage that is full or holds what cannot be read; 6. two tabs of one site.
await storageChecks({ chromium, site, checks });
await tabChecks({ chromium, site, checks });
site.server.close();

console.log(`${checks.passes} passed, ${checks.failures} failed`);
process.exit(checks.failures === 0 ? 0 : 1);
