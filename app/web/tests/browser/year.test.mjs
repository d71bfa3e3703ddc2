// The year page: bounds of the year buttons, the export through the shell's
// save dialog and its toast, and the printed year (A4 landscape, four months
// a row, no card across two sheets, light colours in the dark theme).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { startBrowser } from './browser.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const settings = (fields) => ({ 'nv-settings': JSON.stringify({ onboarded: true, ...fields }) });

/** A4 landscape less the 10 mm margins, in CSS pixels (96 per inch). */
const MM = 96 / 25.4;
const PRINT_WIDTH = Math.floor(277 * MM);
const PRINT_HEIGHT = Math.floor(190 * MM);

/** Where the review image of the printed year is kept (not committed). */
const reviewImage = new URL('../../test-output/year-print', import.meta.url).pathname;

describe('year buttons', () => {
  const bound = async (primaryCalendar, clockAt, button, stepped, heading) => {
    const page = await browser.open('/year', { storage: settings({ primaryCalendar }), clockAt, timezoneId: 'UTC' });
    const step = page.getByRole('button', { name: button });
    for (let at = 0; at < stepped; at++) await step.click();
    assert.equal((await page.getByRole('heading', { level: 1 }).textContent()).trim(), heading);
    assert.equal(await step.isDisabled(), true, `${button} at ${heading}`);
    page.assertClean();
    await page.close();
  };
  test('Jalali: the previous year stops at -61, the next at 3177', async () => {
    await bound('jalali', '0561-06-01T12:00:00Z', 'Previous year', 1, '-61');
    await bound('jalali', '3798-06-01T12:00:00Z', 'Next year', 0, '3177');
  });
  test('Gregorian: the previous year stops at 561, the next at 3798', async () => {
    await bound('gregorian', '0562-06-01T12:00:00Z', 'Previous year', 1, '561');
    await bound('gregorian', '3797-06-01T12:00:00Z', 'Next year', 1, '3798');
  });
  test('under the imperial era the heading is shifted, the month links are not', async () => {
    const page = await browser.open('/year', { storage: settings({ era: 'imperial' }), clockAt: '2025-06-01T12:00:00Z', timezoneId: 'UTC' });
    assert.equal((await page.getByRole('heading', { level: 1 }).textContent()).trim(), '2584');
    const links = await page.locator('a[href^="/month/"]').evaluateAll((all) => all.map((link) => link.getAttribute('href')));
    assert.deepEqual(links, Array.from({ length: 12 }, (_, at) => `/month/1404/${at + 1}`));
    page.assertClean();
    await page.close();
  });
});

describe('export', () => {
  test('the shell saves norvel-YEAR.ics and the toast counts its events; a cancelled save shows none', async () => {
    const page = await browser.open('/year', { storage: settings({}), host: { replies: { save_text_file: true } }, clockAt: '2025-06-01T12:00:00Z', timezoneId: 'UTC' });
    // The first toast is still there when the second export is cancelled:
    // the page's time stands still, so its 8 s never run out while a busy
    // machine is slow.
    await page.clock.pauseAt(new Date('2025-06-01T12:01:00Z'));
    const year = (await page.getByRole('heading', { level: 1 }).textContent()).trim();
    await page.getByRole('button', { name: 'Export to calendar (.ics)' }).click();
    await page.getByText(/^Saved \d+ events\.$/).waitFor();
    const saves = await page.evaluate(() => window.__host.calls.filter((call) => call.cmd === 'save_text_file'));
    assert.equal(saves.length, 1);
    assert.equal(saves[0].args.fileName, `norvel-${year}.ics`);
    const count = saves[0].args.contents.match(/^BEGIN:VEVENT\r$/gm)?.length ?? 0;
    assert.ok(count > 0);
    assert.equal(await page.getByText(`Saved ${count} events.`).count(), 1);

    await page.evaluate(() => { window.__host.replies.save_text_file = false; });
    await page.getByRole('button', { name: 'Export to calendar (.ics)' }).click();
    await page.waitForFunction(() => window.__host.calls.filter((call) => call.cmd === 'save_text_file').length === 2);
    assert.equal(await page.getByText(/^Saved \d+ events\.$/).count(), 1);
    page.assertClean();
    await page.close();
  });

  test('in a plain browser the file is downloaded, and the toast follows', async () => {
    const page = await browser.open('/year', { storage: settings({}), clockAt: '2025-06-01T12:00:00Z', timezoneId: 'UTC' });
    await page.clock.pauseAt(new Date('2025-06-01T12:01:00Z'));  // the toast's 8 s do not run out while the test reads the file
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: 'Export to calendar (.ics)' }).click(),
    ]);
    assert.equal(download.suggestedFilename(), 'norvel-1404.ics');
    const contents = readFileSync(await download.path(), 'utf8');
    assert.ok(contents.startsWith('BEGIN:VCALENDAR\r\n'));
    const count = contents.match(/^BEGIN:VEVENT\r$/gm).length;
    await page.getByText(`Saved ${count} events.`).waitFor();
    page.assertClean();
    await page.close();
  });
});

test('months stand one to a row, two from 640 px, three from 1024 px, four from 1280 px', async () => {
  // Loaded once, the page is looked at in each width as the window is resized.
  const page = await browser.open('/year', { storage: settings(), viewport: { width: 1280, height: 800 } });
  for (const [width, perRow] of [[600, 1], [640, 2], [1023, 2], [1024, 3], [1279, 3], [1280, 4]]) {
    await page.setViewportSize({ width, height: 800 });
    await page.waitForFunction((wide) => window.innerWidth === wide, width);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const tops = await page.locator('section:has(> a[href^="/month/"])').evaluateAll((cards) => cards.map((card) => card.getBoundingClientRect().top));
    assert.equal(tops.filter((top) => top === tops[0]).length, perRow, `${width} px`);
  }
  page.assertClean();
  await page.close();
});

test('in Persian the export button draws "(.ics)" left to right, its parentheses around it', async () => {
  const page = await browser.open('/year', { storage: settings({ locale: 'fa' }), viewport: { width: 1280, height: 800 } });
  const button = page.getByRole('button', { name: /ics/ });
  const order = await button.evaluate((element) => {
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    let text = walker.nextNode();
    while (text && !text.data.includes('ics')) text = walker.nextNode();
    const at = text.data.indexOf('(');
    return [...'(.ics)'].map((character, offset) => {
      const range = document.createRange();
      range.setStart(text, text.data.indexOf(character, at + (offset && 1)));
      range.setEnd(text, text.data.indexOf(character, at + (offset && 1)) + 1);
      return range.getBoundingClientRect().left;
    });
  });
  // Each character of the piece stands right of the one before it.
  assert.deepEqual(order.map((left, at) => at === 0 || left > order[at - 1]), [true, true, true, true, true, true], JSON.stringify(order));
  page.assertClean();
  await page.close();
});

describe('printing', () => {
  test('A4 landscape, four months a row, no card split, light colours in the dark theme', async () => {
    const page = await browser.open('/year', {
      storage: settings({ theme: 'dark' }), colorScheme: 'dark', viewport: { width: PRINT_WIDTH, height: PRINT_HEIGHT },
    });
    await page.emulateMedia({ media: 'print', colorScheme: 'dark' });
    const layout = await page.evaluate(() => {
      const shown = (element) => !!element && getComputedStyle(element).display !== 'none' && element.getClientRects().length > 0;
      const cards = [...document.querySelectorAll('section')].map((card) => {
        const box = card.getBoundingClientRect();
        return { top: box.top + window.scrollY, bottom: box.bottom + window.scrollY, left: box.left, breakInside: getComputedStyle(card).breakInside, background: getComputedStyle(card).backgroundColor };
      });
      return {
        cards,
        buttons: [...document.querySelectorAll('main button')].filter((button) => !button.closest('section') && shown(button)).length,
        header: shown(document.querySelector('header')),
        navigation: [...document.querySelectorAll('nav')].some(shown),
        body: getComputedStyle(document.body).backgroundColor,
        heading: document.querySelector('h1').textContent,
        today: (() => {
          const cell = document.querySelector('[aria-current="date"] button');
          const style = cell && getComputedStyle(cell);
          return cell && { weight: style.fontWeight, outline: style.outlineColor, holiday: /holiday/.test(cell.className) };
        })(),
      };
    });
    assert.equal(layout.cards.length, 12);
    const rows = [...new Set(layout.cards.map((card) => Math.round(card.top)))];
    assert.equal(rows.length, 3, `rows at ${rows}`);
    for (const row of rows) assert.equal(layout.cards.filter((card) => Math.round(card.top) === row).length, 4);
    for (const [at, card] of layout.cards.entries()) {
      assert.equal(card.breakInside, 'avoid', `card ${at + 1}`);
      assert.equal(Math.floor(card.top / PRINT_HEIGHT), Math.floor((card.bottom - 1) / PRINT_HEIGHT), `card ${at + 1} crosses a sheet`);
      assert.equal(card.background, 'rgb(255, 255, 255)');
    }
    assert.equal(layout.buttons, 0, 'no buttons in print');
    assert.equal(layout.header, false);
    assert.equal(layout.navigation, false);
    assert.equal(layout.body, 'rgb(255, 255, 255)');
    // Today carries no mark on paper: no outline, and no bold unless it is a holiday.
    assert.ok(layout.today, 'today is in the shown year');
    assert.equal(layout.today.outline, 'rgba(0, 0, 0, 0)');
    if (!layout.today.holiday) assert.equal(layout.today.weight, '400');

    const pdf = await page.pdf({ format: 'A4', landscape: true, preferCSSPageSize: true, printBackground: true });
    const sheets = pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g).length;
    assert.equal(sheets, 1, 'the year prints on one sheet');
    // A4 landscape: 842 x 595 points.
    const [width, height] = /\/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]/.exec(pdf.toString('latin1')).slice(1).map(Number);
    assert.deepEqual([Math.round(width), Math.round(height)], [842, 595]);
    mkdirSync(new URL('../../test-output/', import.meta.url), { recursive: true });
    writeFileSync(`${reviewImage}.pdf`, pdf);
    if (existsSync('/usr/bin/pdftoppm')) execFileSync('/usr/bin/pdftoppm', ['-png', '-r', '60', '-singlefile', `${reviewImage}.pdf`, reviewImage]);
    page.assertClean();
    await page.close();
  });
});
