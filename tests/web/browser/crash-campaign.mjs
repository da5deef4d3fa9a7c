// Closes the autoplaying page at random moments and checks that no progress is lost.
//
// Each round opens the page in ?fixed&autoplay mode (with hands or hold-to-paint now and then)
// in one Chromium profile, and after a random delay ends it: four times in five the tab is
// closed (page.close, as a player closes it), else its renderer is crashed (nothing of the page
// runs after that). --closes is the number of rounds. Then a page of the same site with no game in it checks what the next
// start would find in localStorage:
//   - "glosshop.prefs" is a readable store (JSON, every entry of a known kind, a save game
//     with a level), and no damaged copy ("glosshop.prefs.corrupt-<n>") was ever needed;
//   - the saved level never goes back: it is at least what the previous check found, and at
//     least the level of the last save that the round's trace proves finished (a "save" line
//     followed by any later line: the page writes the store before it goes on).
// The figures go to the terminal; the exit code is 1 when any check failed.
//
//   node tests/web/browser/crash-campaign.mjs --page build/web --modules build/browser-test \
//        [--closes 300] [--max-delay 30] [--seed 1]
// (make test-web-browser installs the modules into build/browser-test.)

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { follow, launch, loadChromium, parseArgs, serve, sleep, storedLevel } from './harness.mjs';

const args = parseArgs(process.argv.slice(2));
if (!args.page || !args.modules) {
  console.error('crash-campaign.mjs: --page and --modules are needed');
  process.exit(2);
}
const closes = Number(args.closes || 300);
const maxDelay = Number(args['max-delay'] || 30);
if (!(closes >= 1) || !(maxDelay > 0)) {
  console.error('crash-campaign.mjs: --closes must be at least 1, --max-delay above 0');
  process.exit(2);
}

// The campaign's own random numbers, from --seed (mulberry32), so that a run can be repeated.
let state = Number(args.seed || 1) >>> 0;
function random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

// The level of the last "save" line that a later line follows, or 0.
function lastProvenSave(traces) {
  let level = 0;
  for (let i = 0; i + 1 < traces.length; i++) {
    if (traces[i].includes('"event":"save"')) level = Math.max(level, JSON.parse(traces[i]).level);
  }
  return level;
}

const chromium = loadChromium(args.modules);
const site = await serve(args.page);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glosshop-crash-campaign-'));
// A small screen: the campaign is about saves, and levels go faster when frames draw less.
const context = await launch(chromium, { profile, deviceScaleFactor: 1, viewport: { width: 270, height: 480 } });
// What the next start would find, read by a page of the site with no game in it. A new one
// each time: a crashed renderer takes every page it holds with it.
async function readStore() {
  const checker = await context.newPage();
  await checker.goto(site.blank);
  const seen = await checker.evaluate(() => ({
    text: localStorage.getItem('glosshop.prefs'),
    kept: Object.keys(localStorage).filter((k) => k.startsWith('glosshop.prefs.corrupt')),
  }));
  await checker.close();
  return seen;
}
for (const page of context.pages()) await page.close();
const first = await context.newPage();
await first.goto(site.blank);
await first.evaluate(() => localStorage.clear());
await first.close();

const figures = { closes: 0, crashes: 0, checks: 0, failures: 0, started: 0, provenSaves: 0, highest: 1, lostToCrash: 0 };
let previous = 1;
const started = Date.now();
for (let round = 1; round <= closes; round++) {
  const mode = ['', '', '&hands', '&press-mode'][Math.floor(random() * 4)];
  const delay = random() * maxDelay * 1000;
  const crash = random() < 0.2;
  const page = await context.newPage();
  const log = follow(page);
  await page.goto(site.base + `?fixed&autoplay&levels=100000&seed=${round}${mode}&trace`, { waitUntil: 'commit' });
  await sleep(delay);
  if (crash) {
    const cdp = await context.newCDPSession(page);
    // The call never answers (the page is gone): give it a moment, not a wait.
    await Promise.race([cdp.send('Page.crash').catch(() => {}), sleep(500)]);
    await page.close().catch(() => {});
    figures.crashes++;
  } else {
    await page.close();
    figures.closes++;
  }
  log.stop();
  if (log.traces.some((t) => t.includes('"event":"level_start"'))) figures.started++;
  const proven = lastProvenSave(log.traces);
  if (proven > 0) figures.provenSaves++;

  const seen = await readStore();
  const stored = storedLevel(seen.text);
  figures.checks++;
  const problems = [];
  if (stored.problem) problems.push(stored.problem);
  if (seen.kept.length > 0) problems.push(`a damaged store was kept aside (${seen.kept.join(', ')})`);
  if (!stored.problem && stored.level < previous) problems.push(`the level went back from ${previous} to ${stored.level}`);
  if (!stored.problem && stored.level < proven) {
    // A tab closed the ordinary way keeps every save it finished; a crashed renderer may lose
    // the browser's last write of it, which no page can help (counted, not failed).
    if (crash) figures.lostToCrash++;
    else problems.push(`the level ${stored.level} is below the last finished save (${proven})`);
  }
  if (problems.length > 0) {
    figures.failures++;
    console.log(`round ${round} (${crash ? 'crash' : 'close'} after ${(delay / 1000).toFixed(1)} s${mode}): ` +
      problems.join('; '));
  }
  if (!stored.problem) {
    previous = Math.max(previous, stored.level);
    figures.highest = Math.max(figures.highest, stored.level);
  }
  if (round % 25 === 0 || round === closes) {
    console.log(`${round} rounds: level ${figures.highest}, ${figures.failures} failed, ` +
      `${((Date.now() - started) / 1000).toFixed(0)} s`);
  }
}
await context.close();
site.server.close();
fs.rmSync(profile, { recursive: true, force: true });

const seconds = (Date.now() - started) / 1000;
console.log(`browser crash campaign: ${figures.closes} tabs closed and ${figures.crashes} renderers crashed at random ` +
  `moments (up to ${maxDelay} s in), ${figures.checks} checks, ${figures.failures} failed; the game started in ` +
  `${figures.started} rounds and finished a save in ${figures.provenSaves}; the store reached level ${figures.highest}; ` +
  `saves lost with a crashed renderer: ${figures.lostToCrash}; ${seconds.toFixed(0)} s`);
process.exit(figures.failures === 0 ? 0 : 1);
