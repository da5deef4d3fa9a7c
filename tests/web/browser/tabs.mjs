// Two tabs of one site: one plays at a time. Run by run.mjs, or alone:
//   node tabs.mjs --page build/web --modules build/browser-test
//
// With the Web Locks API, and again without it (the localStorage fallback):
//   1. a second page of the same context, opened while the first plays, says that the game is
//      open in another tab and does not start (it never reads or writes the store);
//   2. its button hands over: the first page saves, stops and says so, and the second starts
//      from the progress the first saved;
//   3. the first page's own button takes the game back the same way.

import { Checks, follow, launch, loadChromium, parseArgs, serve, sleep, storedLevel, summary } from './harness.mjs';

// In real time, as a player's tabs run: a page of fixed frames runs them back to back and
// leaves little of its renderer's time to a second page of the site, which shares it.
const RUN = '?autoplay&seed=7&levels=40&trace';

// The tab notice: { visible, text, button }.
function tabNotice(page) {
  return page.evaluate(() => {
    const e = document.getElementById('gh-tab');
    const visible = !!e && e.getClientRects().length > 0;
    const button = e && e.querySelector('button');
    return { visible, text: visible ? e.textContent : '', button: button && button.getClientRects().length > 0 ? button.textContent : '' };
  });
}

async function waitForNotice(page, pattern, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const shown = await tabNotice(page);
    if (shown.visible && pattern.test(shown.text)) return shown;
    if (Date.now() > until) return shown;
    await sleep(100);
  }
}

const levelEnds = (count) => (log) => log.traces.filter((t) => t.includes('"event":"level_end"')).length >= count;
const doneAfter = (from) => (log) => log.lines.slice(from).includes('glosshop: done');
const firstStart = (log, from = 0) => log.traces.slice(from).map((t) => JSON.parse(t)).find((t) => t.event === 'level_start');

async function pageOf(context, withoutLocks) {
  const page = await context.newPage();
  // Where a browser has no Web Locks, the page falls back on localStorage's events.
  if (withoutLocks) await page.addInitScript(() => { delete Navigator.prototype.locks; });
  return page;
}

export async function tabChecks({ chromium, site, checks }) {
  const check = checks.check.bind(checks);
  for (const withoutLocks of [false, true]) {
    const how = withoutLocks ? ' (without Web Locks)' : '';
    const context = await launch(chromium);
    const a = await pageOf(context, withoutLocks);
    await a.goto(site.blank);
    await a.evaluate(() => localStorage.clear());
    check(await a.evaluate(() => !navigator.locks) === withoutLocks, `the page has${withoutLocks ? ' no' : ''} Web Locks${how}`);
    const logA = follow(a);
    await a.goto(site.base + RUN);
    await logA.until(levelEnds(1));

    // 1. A second page while the first plays.
    const b = await pageOf(context, withoutLocks);
    const logB = follow(b);
    await b.goto(site.base + RUN);
    let shown = await waitForNotice(b, /open in another tab/);
    check(shown.visible && /Gloss Hop is open in another tab/.test(shown.text) && /play here/i.test(shown.button),
      `a second tab says that the game is open in another tab, with a button to play there${how}`, JSON.stringify(shown));
    const aTraces = logA.traces.length;
    const playsOn = await logA.until((log) => log.traces.length > aTraces, 60000);
    await sleep(2000);
    check(playsOn && logB.traces.length === 0 && !logB.lines.some((l) => /Loaded player|Created new player|glosshop: done/.test(l)),
      `the second tab does not start while the first plays on${how}`,
      `second tab: ${logB.lines.slice(0, 5).join(' | ')}; first tab ${aTraces} -> ${logA.traces.length} trace lines`);

    // 2. Its button hands the game over.
    await b.click('#gh-tab button');
    const handedOver = await logA.until(doneAfter(0), 60000);
    const leftAt = summary(logA.lines);
    shown = await waitForNotice(a, /now playing in another tab/);
    check(handedOver && leftAt && shown.visible && /Gloss Hop is now playing in another tab/.test(shown.text) &&
      /play here/i.test(shown.button),
      `the first tab saves, stops and says that the game now plays in the other${how}`,
      `summary ${JSON.stringify(leftAt)}, notice ${JSON.stringify(shown)}; ` +
      logA.lines.filter((l) => l.startsWith('glosshop:')).join(' | '));
    await logB.until((log) => firstStart(log) !== undefined, 60000);
    const startB = firstStart(logB);
    const stoppedTraces = logA.traces.length;
    await sleep(1000);
    check(leftAt && startB && startB.level === leftAt.level && logA.traces.length === stoppedTraces &&
      !(await tabNotice(b)).visible,
      `the second tab starts from the progress the first saved, and the first plays no more${how}`,
      `first stopped at ${JSON.stringify(leftAt)}, second starts at ${JSON.stringify(startB)}`);

    // 3. The first tab takes it back.
    await logB.until(levelEnds(1), 120000);
    const fromA = logA.lines.length;
    const fromATraces = logA.traces.length;
    await a.click('#gh-tab button');
    const backAgain = await logB.until(doneAfter(0), 60000);
    const leftB = summary(logB.lines);
    await logA.until((log) => firstStart(log, fromATraces) !== undefined, 60000);
    const startA = firstStart(logA, fromATraces);
    shown = await waitForNotice(b, /now playing in another tab/);
    const stored = storedLevel(await a.evaluate(() => localStorage.getItem('glosshop.prefs')));
    check(backAgain && leftB && startA && leftAt && startA.level === leftB.level && leftB.level > leftAt.level && shown.visible &&
      stored.level >= leftB.level,
      `the first tab's button takes the game back, from where the second left it${how}`,
      `second stopped at ${JSON.stringify(leftB)}, first starts at ${JSON.stringify(startA)}, stored ${JSON.stringify(stored)}; ` +
      logA.lines.slice(fromA).filter((l) => l.startsWith('glosshop:')).join(' | '));
    await context.close();
  }
}

// Alone: node tabs.mjs --page build/web --modules build/browser-test
if (import.meta.url === `file://${process.argv[1]}`) {
  const args = parseArgs(process.argv.slice(2));
  const site = await serve(args.page);
  const checks = new Checks();
  await tabChecks({ chromium: loadChromium(args.modules), site, checks });
  site.server.close();
  console.log(`${checks.passes} passed, ${checks.failures} failed`);
  process.exit(checks.failures === 0 ? 0 : 1);
}
