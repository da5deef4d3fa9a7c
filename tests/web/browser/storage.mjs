// The page when the site's storage cannot take the progress, and when what it holds cannot be
// read; run by run.mjs, or alone:
//   node storage.mjs --page build/web --modules build/browser-test
//
//   1. storage filled (by other keys of the site) before the run: the page says that progress is
//      not being saved and why, play goes on, what was stored stays as it was, and once space is
//      freed the next save writes the progress made meanwhile and the notice goes;
//   2. a damaged store that cannot be kept aside (a 4.8-million-character value in a 5-million
//      storage): it is never saved over, and the page says so;
//   3. a save game that cannot be read: said once on the console and in a notice the player
//      can dismiss.

import { Checks, follow, launch, loadChromium, parseArgs, serve, storedLevel, summary } from './harness.mjs';

const PREFS = 'glosshop.prefs';

// What the page's notices show: { save, load } each { visible, text }.
function notices(page) {
  return page.evaluate(() => {
    const shown = (id) => {
      const e = document.getElementById(id);
      return { visible: !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden', text: e ? e.textContent : '' };
    };
    return { save: shown('gh-save-notice'), load: shown('gh-load-notice') };
  });
}

// A "save" trace line with a line after it: by then that save has been written, or has failed.
function saveFinished(count) {
  return (log) => {
    let finished = 0;
    log.traces.forEach((t, i) => { if (t.includes('"event":"save"') && i + 1 < log.traces.length) finished++; });
    return finished >= count;
  };
}

const done = (log) => log.lines.includes('glosshop: done');

// Fills the site's storage with other keys until not one more character fits.
async function fillStorage(page) {
  return page.evaluate(() => {
    let n = 0;
    for (let size = 1 << 20; size >= 1; size >>= 1) {
      const value = 'x'.repeat(size);
      for (;;) {
        try { localStorage.setItem('filler-' + n, value); n++; } catch (e) { break; }
      }
    }
    return n;
  });
}

export async function storageChecks({ chromium, site, checks }) {
  const check = checks.check.bind(checks);
  const context = await launch(chromium, { deviceScaleFactor: 1 });  // fewer pixels: faster levels
  const page = context.pages()[0] || await context.newPage();

  // 1. Full storage, with a small store of level 5 in it from before.
  await page.goto(site.blank);
  const before = JSON.stringify({ save_game: { string: '{"Level":5,"level":5}' } });
  const fillers = await page.evaluate((before) => { localStorage.clear(); localStorage.setItem('glosshop.prefs', before); }, before)
    .then(() => fillStorage(page));
  let log = follow(page);
  await page.goto(site.base + '?fixed&autoplay&seed=7&levels=2&trace');
  await log.until(saveFinished(1));
  let shown = await notices(page);
  let stored = await page.evaluate((key) => localStorage.getItem(key), PREFS);
  check(fillers > 0 && shown.save.visible && /not being saved/i.test(shown.save.text) && /full/.test(shown.save.text),
    'with the storage full, the page says that progress is not being saved and why',
    `${fillers} filler keys; notice ${JSON.stringify(shown.save)}`);
  check(stored === before, 'a save into full storage leaves what was stored as it was', `stored ${stored && stored.slice(0, 200)}`);
  check(log.lines.some((l) => /^glosshop: .*could not be saved: .*full/.test(l)), 'the console says why the progress is not saved',
    log.lines.filter((l) => l.startsWith('glosshop:')).join('\n  '));
  // Space freed: the next save writes everything played meanwhile, and the notice goes.
  await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('filler-')).forEach((k) => localStorage.removeItem(k)));
  await log.until(saveFinished(2));
  shown = await notices(page);
  check(!shown.save.visible, 'once a save works again the notice goes', JSON.stringify(shown.save));
  await log.until(done);
  const ended = summary(log.lines);
  stored = storedLevel(await page.evaluate((key) => localStorage.getItem(key), PREFS));
  check(ended && ended.level >= 6 && stored.level === ended.level && stored.coins === ended.coins &&
    log.lines.includes('glosshop: the progress is saved again'),
    'the progress played while the storage was full is saved once there is room',
    `summary ${JSON.stringify(ended)}, stored ${JSON.stringify(stored)}`);
  log.stop();

  // 2. A damaged store as big as most of the storage: keeping it aside fails, so nothing may be
  //    written over it.
  await page.goto(site.blank);
  const damagedLength = await page.evaluate((key) => {
    localStorage.clear();
    localStorage.setItem(key, '{"save_game": ' + 'x'.repeat(4800000));
    return localStorage.getItem(key).length;
  }, PREFS);
  log = follow(page);
  await page.goto(site.base + '?fixed&autoplay&seed=7&levels=1&trace');
  await log.until(done);
  shown = await notices(page);
  const after = await page.evaluate((key) => {
    const text = localStorage.getItem(key);
    return { length: text ? text.length : 0, intact: !!text && text === '{"save_game": ' + 'x'.repeat(4800000), keys: Object.keys(localStorage) };
  }, PREFS);
  check(damagedLength > 4800000 && after.intact && after.keys.length === 1,
    'a damaged store that cannot be kept aside is never saved over', JSON.stringify({ damagedLength, ...after }));
  check(shown.save.visible && /not being saved/i.test(shown.save.text) && /kept aside/.test(shown.save.text),
    'the page says that progress is not being saved since the damaged store cannot be kept', JSON.stringify(shown.save));
  check(log.lines.some((l) => /NOT saved/.test(l)) && !log.lines.some((l) => /now at level/.test(l)),
    'the summary says that the run\'s progress is not saved', log.lines.filter((l) => l.startsWith('glosshop:')).join('\n  '));
  log.stop();

  // 3. A save game that cannot be read: the player starts afresh, the text is kept, and both
  //    the console and the page say so once.
  const unreadable = [
    ['a level of 1e30', '{"Level":1e30,"hardCurrency":0,"highScore":0,"name":"Player","softCurrency":40,"levelProgress":0.0,"level":1e30}'],
    ['a levelProgress of NaN', '{"Level":3,"softCurrency":40,"levelProgress":NaN,"level":3}'],
    ['garbage', '\u0001garbage{{'],
  ];
  for (const [what, text] of unreadable) {
    await page.goto(site.blank);
    await page.evaluate(([key, text]) => {
      localStorage.clear();
      localStorage.setItem(key, JSON.stringify({ save_game: { string: text } }));
    }, [PREFS, text]);
    log = follow(page);
    await page.goto(site.base + '?fixed&trace&frames=5');
    await log.until(done);
    shown = await notices(page);
    const told = log.lines.filter((l) => /^glosshop: .*save game could not be read/.test(l));
    check(told.length === 1 && shown.load.visible && /save game could not be read/.test(shown.load.text) &&
      /save_game\.corrupt/.test(shown.load.text),
      `a save game with ${what} is told once on the console and on the page`,
      `console ${JSON.stringify(told)}, notice ${JSON.stringify(shown.load)}`);
    const dismiss = await page.$('#gh-load-notice button');
    if (dismiss) await dismiss.click();
    shown = await notices(page);
    check(dismiss && !shown.load.visible, `the notice of a save game with ${what} can be dismissed`);
    log.stop();
  }
  await context.close();
}

// Alone: node storage.mjs --page build/web --modules build/browser-test
if (import.meta.url === `file://${process.argv[1]}`) {
  const args = parseArgs(process.argv.slice(2));
  const site = await serve(args.page);
  const checks = new Checks();
  await storageChecks({ chromium: loadChromium(args.modules), site, checks });
  site.server.close();
  console.log(`${checks.passes} passed, ${checks.failures} failed`);
  process.exit(checks.failures === 0 ? 0 : 1);
}
