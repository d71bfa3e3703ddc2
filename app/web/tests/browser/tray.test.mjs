// The tray pop-over page: it fits its 320 × 500 window without scrolling in
// both languages, steps months, records `open_day` for a clicked day and
// `show_main_window` for its button; the main window then opens that day's
// month with the day's panel, once.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startBrowser } from './browser.mjs';

const window320 = { width: 320, height: 500 };
let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const openTray = (locale = 'en', replies = {}) => browser.open('/tray', {
  viewport: window320,
  locale: locale === 'fa' ? 'fa-IR' : 'en-US',
  storage: { 'nv-settings': JSON.stringify({ onboarded: locale === 'fa', locale }) },
  host: { label: 'tray', replies },
});

const calls = (page, cmd) => page.evaluate((name) => window.__host.calls.filter((c) => c.cmd === name).map((c) => c.args), cmd);

for (const locale of ['en', 'fa']) {
  test(`${locale}: every part fits the window, also with a month of six weeks, and nothing scrolls`, async () => {
    const page = await openTray(locale);
    const tray = page.getByTestId('tray');
    await tray.getByTestId('tray-coming-up').waitFor();
    assert.equal(await page.getByRole('dialog').count(), 0, 'no onboarding in the pop-over');
    const next = page.getByRole('button', { name: locale === 'fa' ? 'ماه بعد' : 'Next month' });
    for (let steps = 0; (await page.getByRole('row').count()) < 7; steps++) {
      assert.ok(steps < 12, 'a month of six weeks within a year');
      await next.click();
    }
    const fit = await page.evaluate(() => {
      const root = document.scrollingElement;
      const tray = document.querySelector('[data-testid="tray"]');
      const bottom = (element) => element.getBoundingClientRect().bottom;
      const list = document.querySelector('[data-testid="tray-coming-up"]');
      const rows = [...document.querySelectorAll('[role="row"]')];
      return {
        scroll: [root.scrollWidth, root.scrollHeight],
        tray: [tray.getBoundingClientRect().width, tray.getBoundingClientRect().height],
        lastWeek: bottom(rows.at(-1)),
        listCut: list.scrollHeight > list.clientHeight + 1,
        listBottom: bottom(list),
        buttonTop: document.querySelector('[data-testid="tray"] > button').getBoundingClientRect().top,
        buttonBottom: bottom(document.querySelector('[data-testid="tray"] > button')),
      };
    });
    assert.deepEqual(fit.scroll, [320, 500]);
    assert.deepEqual(fit.tray, [320, 500]);
    assert.equal(fit.listCut, false, 'both coming events are shown whole');
    assert.ok(fit.lastWeek <= fit.listBottom && fit.listBottom <= fit.buttonTop, JSON.stringify(fit));
    assert.ok(fit.buttonBottom <= 500 - 16, JSON.stringify(fit));
    assert.equal(await page.title(), locale === 'fa' ? 'نورول' : 'Norvel');
    page.assertClean();
    await page.close();
  });
}

test('months step across years; in Persian the previous button points right and stands on the right', async () => {
  const page = await openTray('fa');
  const heading = page.locator('#tray-month');
  const previous = page.getByRole('button', { name: 'ماه قبل' });
  const next = page.getByRole('button', { name: 'ماه بعد' });
  const monthOf = async () => (await heading.innerText()).trim();
  // Walk to Esfand, then over the year's end and back.
  for (let steps = 0; !(await monthOf()).startsWith('اسفند'); steps++) {
    assert.ok(steps < 12);
    await next.click();
  }
  const esfand = await monthOf();
  await next.click();
  const farvardin = await monthOf();
  assert.ok(farvardin.startsWith('فروردین'), farvardin);
  assert.notEqual(farvardin.split(' ')[1], esfand.split(' ')[1], 'the year moved on');
  await previous.click();
  assert.equal(await monthOf(), esfand);
  assert.equal(await previous.innerText(), 'chevron_right');
  assert.ok((await previous.boundingBox()).x > (await next.boundingBox()).x);
  page.assertClean();
  await page.close();
});

test('without events the coming-up list is absent; the grid still works', async () => {
  const page = await openTray('en', { package_file: '{"events":[]}' });
  await page.getByRole('grid').waitFor();
  assert.equal(await page.getByTestId('tray-coming-up').count(), 0);
  page.assertClean();
  await page.close();
});

test('a day of another month opens in the main window with its panel, once', async () => {
  const tray = await openTray('en');
  await tray.getByRole('button', { name: 'Next month' }).click();
  const cell = tray.locator('[data-jdn]').filter({ visible: true }).nth(14);
  const jdn = Number(await cell.getAttribute('data-jdn'));
  await cell.click();
  assert.deepEqual(await calls(tray, 'open_day'), [{ jdn }]);
  await tray.getByRole('button', { name: 'Open Norvel' }).click();
  assert.deepEqual(await calls(tray, 'show_main_window'), [{}]);
  tray.assertClean();

  // The shell hands the day to the main window, which shows it.
  const main = await browser.open('/', { storage: { 'nv-settings': '{"onboarded":true}' }, host: { label: 'main' }, viewport: { width: 1300, height: 900 } });
  await main.waitForFunction(() => window.__host.calls.some((c) => c.cmd === 'take_open_day'));
  await main.evaluate((day) => window.__host.emit('open-day', day), jdn);
  await main.waitForURL(/\/month\/\d+\/\d+$/);
  const panel = main.getByTestId('day-panel');
  await panel.waitFor();
  assert.equal(await panel.count(), 1);
  assert.equal(Number(await panel.getAttribute('data-jdn')), jdn);
  // The URL carries the day's month, the one the pop-over showed.
  const [, y, m] = new URL(main.url()).pathname.split('/').slice(1);
  assert.equal(await tray.locator('#tray-month').innerText().then((text) => text.endsWith(` ${y}`)), true);
  assert.ok(Number(m) >= 1 && Number(m) <= 12);
  // Taken once: another visit to the month opens no panel by itself.
  await main.getByRole('link', { name: 'Today', exact: true }).click();
  await main.getByRole('link', { name: 'Month', exact: true }).click();
  await main.waitForURL(/\/month$/);
  await main.getByRole('grid').waitFor();
  assert.equal(await panel.count(), 0);
  main.assertClean();
  await main.close();
  await tray.close();
});

test('a day kept by the shell at start opens once', async () => {
  const main = await browser.open('/', {
    storage: { 'nv-settings': '{"onboarded":true}' }, host: { label: 'main', replies: { take_open_day: 2460756 } }, viewport: { width: 1300, height: 900 },
  });
  await main.waitForURL(/\/month\/1404\/1$/);
  await main.getByTestId('day-panel').waitFor();
  assert.equal(await main.getByTestId('day-panel').count(), 1);
  assert.equal(await main.getByRole('heading', { level: 2, name: '1 Farvardin · Fravashi 1404' }).count(), 1);
  main.assertClean();
  await main.close();
});

// The main window's first size puts the panel under the month and its list,
// far below the fold: a day from the tray is scrolled into view, whether it
// came as "open-day" or was kept by the shell until the page started.
for (const way of ['open-day', 'take_open_day']) {
  test(`${way}: at the main window's first size (1100 × 720) the day's panel is in view`, async () => {
    const jdn = 2460756;
    const main = await browser.open('/', {
      storage: { 'nv-settings': '{"onboarded":true}' },
      host: { label: 'main', replies: way === 'take_open_day' ? { take_open_day: jdn } : {} },
      viewport: { width: 1100, height: 720 },
    });
    if (way === 'open-day') {
      await main.waitForFunction(() => window.__host.calls.some((c) => c.cmd === 'take_open_day'));
      await main.evaluate((day) => window.__host.emit('open-day', day), jdn);
    }
    await main.waitForURL(/\/month\/1404\/1$/);
    await main.getByTestId('day-panel').waitFor();
    await main.waitForFunction(() => {
      const box = document.querySelector('[data-testid="day-panel"]').getBoundingClientRect();
      return box.top >= 0 && box.bottom <= innerHeight;
    });
    main.assertClean();
    await main.close();
  });
}
