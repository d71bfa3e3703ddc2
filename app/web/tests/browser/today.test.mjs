// The Today page in a real browser with a fake clock: rolling over at local
// and at Tehran midnight without a reload (Nowruz, the quote, on this day),
// the quote coming late without moving the page,
// the daily poem's draw, same-day restore, next day and failed loads, and
// couplets switching between two columns and stacked with the width.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { startBrowser } from './browser.mjs';

const link = [{ title: 'source', url: 'https://example.org/q' }];
const quote = (key, fa, en, pinned) => ({
  key, person: 'velmar', text: { fa, en }, sources: link, seq: 1, since_day: 2461121, pinned,
});
const quotesFile = JSON.stringify({
  schema_version: 1, channel: 'dev', package_version: 0, created_at: '2026-01-01T00:00:00Z',
  people: [{ key: 'velmar', name: { en: 'Velmar', fa: 'ولمر' }, translit: 'Velmar', sources: link }],
  quotes: [
    { ...quote('esfand-end', 'سطر یک\nسطر دو', 'Last day of winter', { calendar: 'jalali', month: 12, day: 29 }), seq: 1 },
    { ...quote('nowruz', 'بهار آمد\nسال نو', 'Spring has come', { calendar: 'jalali', month: 1, day: 1 }), seq: 2 },
  ],
});
const entry = (key, occurred_on, en) => ({
  key, occurred_on, precision: 'day', title: { en, fa: en }, summary: { en: `${en} summary`, fa: en }, people: [], sources: link,
});
// 1 Farvardin 1404 and 29 Esfand 1402.
const historyFile = JSON.stringify({ entries: [entry('spring-1404', '2025-03-21', 'A first of Farvardin'), entry('winter-1402', '2024-03-19', 'A last of Esfand')] });
const longHalf = 'این نیمهٔ نخست بیتی بسیار بلند است که باید جا شود';
const poemsFile = JSON.stringify({
  source: {},
  ghazals: [
    { n: 7, url: 'https://example.org/7', couplets: [[longHalf, 'نیمهٔ دوم بیت'], ['مصراع سوم', 'مصراع چهارم']] },
  ],
});

let poems = poemsFile;
let quotes = quotesFile;
/** While set, the quotes file is answered only once it resolves; `quotesAsked` is called when it is asked for. */
let quotesHeld = null;
let quotesAsked = () => {};
/** Who asked for the history file: the referrer of each request, the page's address or the worker script's. */
const historyReaders = [];
const json = (body) => (req, res) => { res.writeHead(200, { 'Content-Type': 'application/json' }); res.end(body()); };
let browser;
before(async () => {
  browser = await startBrowser({
    routes: {
      '/data/quotes.json': async (req, res) => { quotesAsked(); await quotesHeld; json(() => quotes)(req, res); },
      '/data/history.json': (req, res) => { historyReaders.push(req.headers.referer ?? ''); json(() => historyFile)(req, res); },
      '/data/velmar.json': json(() => poems),
    },
  });
});
after(async () => { await browser?.close(); });

const settings = (extra = {}) => ({ 'nv-settings': JSON.stringify({ onboarded: true, ...extra }) });

/** Opens a route with the page's clock set to `time`. */
async function openAt(path, time, options = {}) {
  const context = await browser.browser.newContext({ viewport: options.viewport ?? { width: 1100, height: 800 }, timezoneId: options.timezoneId ?? 'UTC', locale: 'en-US' });
  await context.clock.install({ time: new Date(time) });
  const page = await browser.openIn(context, path, options);
  const close = page.close.bind(page);
  page.close = async () => { await close(); await context.close(); };
  return page;
}

const nowruzText = (page) => page.locator('[data-fact="nowruz"]').textContent();
const quoteKey = (page) => page.locator('article[data-quote]').getAttribute('data-quote');
const historyKeys = (page) => page.locator('[data-history]').evaluateAll((rows) => rows.map((row) => row.dataset.history));

describe('rolling over without a reload', () => {
  for (const { name, time, boundary, zone } of [
    { name: 'local midnight', time: '2026-03-20T23:59:00Z', boundary: 'local', zone: 'UTC' },
    { name: 'Tehran midnight', time: '2026-03-20T20:29:00Z', boundary: 'tehran', zone: 'America/New_York' },
  ]) {
    test(name, async () => {
      const page = await openAt('/', time, { storage: settings({ dayBoundary: boundary }), timezoneId: zone });
      await page.getByRole('heading', { level: 1, name: '29 Esfand · Spenta Armaiti 1404' }).waitFor();
      assert.equal(await nowruzText(page), 'in 1 day');
      await page.locator('article[data-quote="esfand-end"]').waitFor();
      assert.deepEqual(await historyKeys(page), ['winter-1402']);
      await page.clock.runFor(70_000);
      await page.getByRole('heading', { level: 1, name: '1 Farvardin · Fravashi 1405' }).waitFor();
      assert.equal(await nowruzText(page), 'today');
      assert.equal(await quoteKey(page), 'nowruz');
      assert.deepEqual(await historyKeys(page), ['spring-1404']);
      page.assertClean();
      await page.close();
    });
  }
});

// Parsed whole on the page's own thread for a few lines, the two files left
// its web process some 3.5 MB heavier for good; a worker of its own reads
// the day: the history file is asked for by the worker's script, never by
// the page.
test('Today reads its day of quotes and history in a worker of its own', async () => {
  historyReaders.length = 0;
  const page = await openAt('/', '2026-03-20T12:00:00Z', { storage: settings() });
  await page.locator('article[data-quote="esfand-end"]').waitFor();
  assert.deepEqual(await historyKeys(page), ['winter-1402']);
  assert.equal(historyReaders.length, 1);
  assert.match(new URL(historyReaders[0]).pathname, /\/workers\/quotesHistoryDay\.worker-[\w-]+\.js$/);
  page.assertClean();
  await page.close();
});

describe('a page that lists them reads every quote and entry; Today then shows its day as before', () => {
  // list page → its rows (the data attribute naming each) → what it lists once opened from Today
  for (const { path, key, listed } of [
    { path: '/history', key: 'entry', listed: ['spring-1404', 'winter-1402'] },
    { path: '/quotes', key: 'quote', listed: ['esfand-end', 'nowruz'] },
  ]) {
    test(path, async () => {
      const page = await openAt('/', '2026-03-20T12:00:00Z', { storage: settings() });
      await page.locator('article[data-quote="esfand-end"]').waitFor();
      assert.deepEqual(await historyKeys(page), ['winter-1402']);
      await page.locator(`a[href="${path}"]`).first().click();
      const rows = page.locator(`main [data-${key}]`);
      await rows.nth(1).waitFor();
      assert.deepEqual((await rows.evaluateAll((list, name) => list.map((row) => row.dataset[name]), key)).sort(), listed);
      await page.locator('a[href="/"]').first().click();
      await page.locator('[data-history="winter-1402"]').waitFor();
      assert.equal(await quoteKey(page), 'esfand-end');
      assert.deepEqual(await historyKeys(page), ['winter-1402']);
      page.assertClean();
      await page.close();
    });
  }
});

// The day's quote is read after the page is shown. A quote of the common
// shape (one couplet, of the longer of the data's own, with a work and a
// translator) coming late moves nothing below it, wide and narrow, in
// both languages.
describe('the quote of the day coming late moves nothing below it', () => {
  const own = JSON.parse(readFileSync(new URL('../../static/data/quotes.json', import.meta.url), 'utf8'));
  const common = own.quotes.find((quote) => quote.key === 'hafez-g119-1');
  for (const [locale, width] of [['en', 1100], ['fa', 1100], ['en', 380], ['fa', 380]]) {
    test(`${locale} at ${width} px`, async () => {
      quotes = JSON.stringify({ ...own, quotes: [{ ...common, key: 'nowruz', pinned: { calendar: 'jalali', month: 1, day: 1 } }] });
      let release;
      quotesHeld = new Promise((resolve) => { release = resolve; });
      const asked = new Promise((resolve) => { quotesAsked = resolve; });
      try {
        const page = await openAt('/', '2026-03-21T12:00:00Z', { storage: settings({ locale }), viewport: { width, height: 800 } });
        const below = () => page.evaluate(() => ['#fal-title', '#today-coming-up', 'section[aria-labelledby="today-coming-up"] button']
          .map((selector) => Math.round(document.querySelector(selector).getBoundingClientRect().top)));
        await page.locator('#today-coming-up').waitFor();
        await asked;
        const settled = () => page.evaluate(async () => {
          await document.fonts.ready;
          await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        });
        await settled();
        const before = await below();
        release();
        await page.locator('article[data-quote="nowruz"]').waitFor();
        // The couplets are fitted to the width in the frames after they come.
        await settled();
        assert.deepEqual(await below(), before);
        const card = await page.locator('article[data-quote="nowruz"]').boundingBox();
        assert.ok(card.x >= 0 && card.x + card.width <= width, `the card (${card.x} + ${card.width}) stands within the page`);
        page.assertClean();
        await page.close();
      } finally {
        release?.();
        quotesHeld = null;
        quotesAsked = () => {};
        quotes = quotesFile;
      }
    });
  }
});

describe('daily poem', () => {
  test('a draw stays for the day, comes back after a reload and gives way to the button the next day', async () => {
    poems = poemsFile;
    const page = await openAt('/today', '2026-05-10T22:00:00Z', { storage: settings() });
    await page.getByRole('button', { name: "Open today's fal" }).click();
    await page.getByText('Ghazal 7').waitFor();
    const today = Number(await page.locator('[data-today]').getAttribute('data-today'));
    assert.deepEqual(JSON.parse(await page.evaluate(() => localStorage.getItem('nv-fal'))), { day: today, n: 7 });
    await page.reload();
    await page.getByText('Ghazal 7').waitFor();
    assert.equal(await page.getByRole('button', { name: "Open today's fal" }).count(), 0);
    await page.clock.runFor(2 * 3600_000 + 5_000);
    await page.getByRole('button', { name: "Open today's fal" }).waitFor();
    assert.equal(await page.getByText('Ghazal 7').count(), 0);
    page.assertClean();
    await page.close();
  });

  test('a stored number missing from the file leaves the introduction', async () => {
    poems = poemsFile;
    // 2461171 is 10 May 2026.
    const page = await openAt('/', '2026-05-10T10:00:00Z', { storage: { ...settings(), 'nv-fal': '{"day":2461171,"n":99}' } });
    await page.getByRole('button', { name: "Open today's fal" }).waitFor();
    assert.equal(await page.locator('[data-today]').getAttribute('data-today'), '2461171');
    assert.equal(await page.getByText(/^Ghazal/).count(), 0);
    page.assertClean();
    await page.close();
  });

  test('an empty or unreadable file leaves the introduction with the button usable again', async () => {
    const page = await openAt('/', '2026-05-10T10:00:00Z', { storage: settings() });
    const button = page.getByRole('button', { name: "Open today's fal" });
    for (const body of ['', '{"ghazals": [']) {
      poems = body;
      await button.click();
      await page.waitForFunction(() => ![...document.querySelectorAll('button')].some((b) => b.disabled));
      assert.equal(await button.isEnabled(), true);
      assert.equal(await page.getByText(/^Ghazal/).count(), 0);
    }
    poems = poemsFile;
    await button.click();
    await page.getByText('Ghazal 7').waitFor();
    page.assertClean();
    await page.close();
  });
});

test('couplets stand in two columns when wide, stacked when narrow, first half on the right', async () => {
  poems = poemsFile;
  const page = await openAt('/', '2026-05-10T10:00:00Z', { storage: { ...settings(), 'nv-fal': '{"day":2461171,"n":7}' } });
  const poem = page.locator('section[aria-labelledby="fal-title"] blockquote');
  const layout = () => poem.getAttribute('data-layout');
  await page.getByText('Ghazal 7').waitFor();
  await page.waitForFunction(() => document.querySelector('section[aria-labelledby="fal-title"] blockquote')?.dataset.layout === 'columns');
  const [first, second] = await poem.locator('[data-couplet]').first().locator('[data-half]').evaluateAll((halves) => halves.map((half) => half.getBoundingClientRect().x));
  assert.ok(first > second, 'the first half stands to the right of the second');
  // Both halves of every couplet on one baseline (a zero-size box at the end of each half sits on it).
  const baselines = await poem.locator('[data-couplet]').evaluateAll((couplets) => couplets.map((couplet) => [...couplet.querySelectorAll('[data-half]')].map((half) => {
    const probe = document.createElement('span');
    probe.style.cssText = 'display: inline-block; width: 0; height: 0';
    half.append(probe);
    const y = probe.getBoundingClientRect().top;
    probe.remove();
    return y;
  })));
  for (const [right, left] of baselines) assert.ok(Math.abs(right - left) < 0.5, `baselines ${right} and ${left}`);
  await page.setViewportSize({ width: 360, height: 800 });
  await page.waitForFunction(() => document.querySelector('section[aria-labelledby="fal-title"] blockquote')?.dataset.layout === 'stacked');
  await page.setViewportSize({ width: 1100, height: 800 });
  await page.waitForFunction(() => document.querySelector('section[aria-labelledby="fal-title"] blockquote')?.dataset.layout === 'columns');
  assert.equal(await layout(), 'columns');
  page.assertClean();
  await page.close();
});

describe('quotes page', () => {
  for (const { locale, search, author, poet } of [
    { locale: 'en', search: 'Spring', author: 'Velmar', poet: 'Poet' },
    { locale: 'fa', search: 'spring', author: 'ولمر', poet: 'شاعر' },
  ]) {
    test(`search and author filter in ${locale}`, async () => {
      const page = await browser.open('/quotes', { storage: settings({ locale }) });
      const count = () => page.locator('[data-count]').getAttribute('data-count');
      await page.locator('article[data-quote]').first().waitFor();
      assert.equal(await count(), '2');
      const field = page.getByRole('searchbox');
      await field.fill(search);
      await page.waitForFunction(() => document.querySelector('[data-count]')?.dataset.count === '1');
      assert.deepEqual(await page.locator('article[data-quote]').evaluateAll((cards) => cards.map((card) => card.dataset.quote)), ['nowruz']);
      await field.fill(author);
      await page.waitForFunction(() => document.querySelector('[data-count]')?.dataset.count === '2');
      await page.getByLabel(poet).selectOption('velmar');
      await field.fill('no such words');
      await page.waitForFunction(() => document.querySelector('[data-count]')?.dataset.count === '0');
      assert.equal(await page.locator('article[data-quote]').count(), 0);
      page.assertClean();
      await page.close();
    });
  }
});
