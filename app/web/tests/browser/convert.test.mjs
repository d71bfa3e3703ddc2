// The convert page with the clock on 1 Farvardin 1404 (21 March 2025): a
// table of typed dates to what the result card shows, the refill on a
// calendar switch, and the month names in Persian.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startBrowser } from './browser.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const settings = (extra = {}) => ({ 'nv-settings': JSON.stringify({ onboarded: true, ...extra }) });

const openConvert = (extra) =>
  browser.open('/convert', { storage: settings(extra), clockAt: '2025-03-21T12:00:00Z', timezoneId: 'UTC' });

const resultText = async (page) => (await page.locator('section[aria-live]').textContent()).replace(/\s+/g, ' ').trim();

async function type(page, day, month, year) {
  await page.getByLabel('Day').fill(day);
  await page.getByLabel('Month').selectOption(String(month));
  await page.getByLabel('Year').fill(year);
}

const counted = ' · Counted in the Persian (Solar) calendar';

test('typed Jalali dates to results and messages', async () => {
  const page = await openConvert();
  // Untouched: today.
  assert.equal(await resultText(page),
    'Result Friday March 21, 2025 2025-03-21 · 1 Farvardin · Fravashi 1404 1404 is not a leap year '
    + `Time from this date to today 0 years, 0 months, 0 days 0 days in total${counted}`);
  const cases = [
    // [day, month, year, what the card shows]
    ['۲', 1, '۱۴۰۴', `Result Saturday March 22, 2025 2025-03-22 · 2 Farvardin · Fravashi 1404 1404 is not a leap year Time from today to this date 0 years, 0 months, 1 day 1 day in total${counted}`],
    ['٣٠', 12, '١٤٠٣', `Result Thursday March 20, 2025 2025-03-20 · 30 Esfand · Spenta Armaiti 1403 1403 is a leap year Time from this date to today 0 years, 0 months, 1 day 1 day in total${counted}`],
    ['1', 1, '1403', `Result Wednesday March 20, 2024 2024-03-20 · 1 Farvardin · Fravashi 1403 1403 is a leap year Time from this date to today 1 year, 0 months, 0 days 366 days in total${counted}`],
    ['30', 12, '1404', 'Result That month has only 29 days in that year.'],
    ['32', 1, '1404', 'Result That month has only 31 days in that year.'],
    ['1', 1, '1e3', 'Result Enter the year as a whole number.'],
    ['0x10', 1, '1404', 'Result Enter the day as a whole number.'],
    ['1', 1, 'Infinity', 'Result Enter the year as a whole number.'],
    ['', 1, '1404', 'Result Enter the day as a whole number.'],
    ['1', 1, '1403.5', 'Result Enter the year as a whole number.'],
    ['1', 1, '3178', 'Result That date is outside the supported range: years -61 to 3177.'],
    ['1', 1, '-62', 'Result That date is outside the supported range: years -61 to 3177.'],
    ['1', 1, '4294968700', 'Result That date is outside the supported range: years -61 to 3177.'],
  ];
  for (const [day, month, year, shown] of cases) {
    await type(page, day, month, year);
    assert.equal(await resultText(page), shown, `${day}/${month}/${year}`);
  }
  assert.equal(await page.getByRole('alert').count(), 1);
  page.assertClean();
  await page.close();
});

test('switching the calendar refills a valid date and keeps an invalid one as typed', async () => {
  const page = await openConvert();
  await type(page, '1', 1, '1404');
  await page.getByLabel('Gregorian').check();
  assert.deepEqual(
    [await page.getByLabel('Day').inputValue(), await page.getByLabel('Month').inputValue(), await page.getByLabel('Year').inputValue()],
    ['21', '3', '2025'],
  );
  assert.match(await resultText(page), /^Result Friday 1 Farvardin · Fravashi 1404 /);
  await page.getByLabel('Day').fill('');
  await page.getByLabel('Persian (Solar)').check();
  assert.equal(await page.getByLabel('Year').inputValue(), '2025');
  assert.equal(await resultText(page), 'Result Enter the day as a whole number.');
  page.assertClean();
  await page.close();
});

test('in Persian under the imperial era: the year field starts at 2584, month options in Persian digits', async () => {
  const page = await openConvert({ locale: 'fa', era: 'imperial' });
  const year = page.locator('input[inputmode="numeric"]').nth(1);
  assert.equal(await year.inputValue(), '۲۵۸۴');
  assert.equal((await page.locator('select option').first().textContent()).trim(), 'فروردین (۱)');
  await year.fill('2584');
  assert.match(await resultText(page), /March 21, 2025/);
  page.assertClean();
  await page.close();
});

// A Gregorian year inside a Persian sentence is a number of that sentence:
// Persian digits, as the Jalali years are.
test('in Persian the supported years of either calendar are in Persian digits', async () => {
  const page = await openConvert({ locale: 'fa' });
  const year = page.locator('input[inputmode="numeric"]').nth(1);
  for (const [calendar, range] of [['میلادی', 'سال‌های ۵۶۱ تا ۳۷۹۸.'], ['خورشیدی', 'سال‌های \u2066-۶۱\u2069 تا ۳۱۷۷.']]) {
    await page.getByLabel(calendar, { exact: true }).check();
    await year.fill('99999');
    const shown = await resultText(page);
    assert.ok(shown.endsWith(range), shown);
    assert.doesNotMatch(shown, /[0-9]/);
  }
  page.assertClean();
  await page.close();
});

// Keys pressed one by one, as the user types: the field shows the digits
// the page writes that date in, the caret stays where the next key goes,
// and the result follows every key.
test('typed digits take the page\'s digits as they are typed: Persian for a Jalali date, Latin for a Gregorian one', async () => {
  const page = await openConvert({ locale: 'fa' });
  const [day, year] = [page.locator('input[inputmode="numeric"]').nth(0), page.locator('input[inputmode="numeric"]').nth(1)];
  const caret = (field) => field.evaluate((input) => [input.value, input.selectionStart, input.selectionEnd]);
  assert.deepEqual([await day.inputValue(), await year.inputValue()], ['۱', '۱۴۰۴']);
  await year.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('140');
  assert.deepEqual(await caret(year), ['۱۴۰', 3, 3]);
  await page.keyboard.type('3');
  assert.deepEqual(await caret(year), ['۱۴۰۳', 4, 4]);
  assert.match(await resultText(page), /2024-03-20/);
  // Keys at the start: the caret stays after them, not at the end.
  await page.keyboard.press('Home');
  await page.keyboard.press('Delete');
  await page.keyboard.press('Delete');
  assert.deepEqual(await caret(year), ['۰۳', 0, 0]);
  await page.keyboard.type('1');
  assert.deepEqual(await caret(year), ['۱۰۳', 1, 1]);
  await page.keyboard.type('3');
  assert.deepEqual(await caret(year), ['۱۳۰۳', 2, 2]);
  assert.match(await resultText(page), /1924-03-21/);
  await day.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('12');
  assert.deepEqual(await caret(day), ['۱۲', 2, 2]);
  assert.match(await resultText(page), /1924-04-01/);
  // Persian digits typed into a Gregorian date are shown, and read, as Latin ones.
  await page.getByLabel('میلادی', { exact: true }).check();
  assert.deepEqual([await day.inputValue(), await year.inputValue()], ['1', '1924']);
  await year.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('۲۰۲۵');
  assert.deepEqual(await caret(year), ['2025', 4, 4]);
  assert.match(await resultText(page), /۱۴۰۴\/۰۱\/۱۲/);
  page.assertClean();
  await page.close();
});
