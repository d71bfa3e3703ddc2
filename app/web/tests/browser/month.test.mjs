// The month page as a user reads and drives it: the month's own days in its
// list and heading, the grid's columns under the effective week start (also
// where the grid is built day by day at the ends of the supported range),
// weekend cells under each weekend setting, and the keys and swipes that
// step the month (mirrored right to left); and the go-to-year box, which
// refuses a year it cannot show with a message that names the years it can.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startBrowser } from './browser.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

/** 10 March 2025 (20 Esfand 1403), 08:00 UTC. */
const beforeNowruz = '2025-03-10T08:00:00Z';

async function openMonth(path, settings = {}, options = {}) {
  return browser.open(path, {
    viewport: { width: 1280, height: 900 },
    timezoneId: 'UTC',
    clockAt: beforeNowruz,
    storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale: 'en', ...settings }) },
    ...options,
  });
}

const heading = (page) => page.locator('h1').textContent();
/** The list of the month's events under the grid. */
const monthList = (page) => page.locator('section', { has: page.getByRole('heading', { name: 'This month', exact: true }) });

/**
 * The grid as drawn: the column headings, and for every day button its day
 * number, column, spoken label and whether its number is coloured as a
 * weekend day.
 */
const readGrid = (page) => page.getByRole('grid').evaluate((grid) => {
  const columns = [...grid.querySelectorAll('[role=columnheader]')].map((cell) => cell.textContent.trim());
  const days = [...grid.querySelectorAll('button[data-jdn]')].map((button) => {
    const cell = button.closest('[role=gridcell]');
    return {
      jdn: Number(button.dataset.jdn),
      column: [...cell.parentElement.children].indexOf(cell),
      label: button.getAttribute('aria-label'),
      weekendColour: Boolean(button.querySelector('.text-weekend')),
      inMonth: !button.classList.contains('text-muted'),
    };
  });
  return { columns, days };
});

const weekdayNames = ['Saturday', 'Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday'];
/** The weekday a day's spoken label begins with (0 = Saturday). */
const spokenWeekday = (label) => weekdayNames.findIndex((name) => label.startsWith(name));

/** Every day stands under the heading of its own weekday. */
function assertColumnsMatchWeekdays({ columns, days }, where) {
  for (const day of days) {
    const weekday = spokenWeekday(day.label);
    assert.ok(weekday >= 0, `${where}: ${day.label}`);
    assert.equal(columns[day.column], weekdayNames[weekday].slice(0, 3), `${where}: ${day.label} in column ${day.column}`);
  }
}

describe('the month and its own days', () => {
  test('Esfand 1403 lists its own events and none of 1 Farvardin; the heading names the other calendar\'s months it covers', async () => {
    const page = await openMonth('/month/1403/12');
    assert.match(await heading(page), /^Esfand .* 1403$/);
    const text = await monthList(page).textContent();
    assert.doesNotMatch(text, /Nowruz/, 'Nowruz (1 Farvardin 1404) is not in Esfand');
    assert.match(text, /Esfand/);
    // 19 February – 20 March 2025; the grid runs on to 28 March.
    assert.equal(await page.getByText(/^Feb\b.*2025$/).textContent(), 'Feb – Mar 2025');
    page.assertClean();
    await page.close();
  });

  test('a Gregorian month names the Jalali months of its first and last day only', async () => {
    const page = await openMonth('/month/2025/12', { primaryCalendar: 'gregorian' });
    // 1 December 2025 is 10 Azar 1404 and 31 December 10 Dey 1404.
    assert.match(await page.getByText(/^Azar\b/).first().textContent(), /^Azar\b[^–]*– Dey\b[^–]* 1404$/);
    const list = await monthList(page).textContent();
    assert.doesNotMatch(list, /New Year's Day/, '1 January 2026 is not in December');
    page.assertClean();
    await page.close();
  });

  test('the heading ends on the month\'s last day where the grid runs on into another month', async () => {
    // Farvardin 1406 is 21 March – 20 April 2027 and begins on a Sunday: with
    // the week starting on Sunday the grid's last cell is 1 May.
    const page = await openMonth('/month/1406/1', { weekStart: 1 });
    assert.equal(await page.getByText(/^Mar\b.*2027$/).textContent(), 'Mar – Apr 2027');
    page.assertClean();
    await page.close();
  });
});

describe('the grid\'s columns', () => {
  const cases = [
    { name: 'Jalali, automatic week start: Saturday first', path: '/month/1404/1', settings: {}, first: 'Sat', dayOne: 2460756, dayOneWeekday: 6 },
    { name: 'Gregorian, automatic week start: Monday first', path: '/month/2025/1', settings: { primaryCalendar: 'gregorian' }, first: 'Mon', dayOne: 2460677, dayOneWeekday: 4 },
    { name: 'Gregorian, week starting on Sunday', path: '/month/2025/1', settings: { primaryCalendar: 'gregorian', weekStart: 1 }, first: 'Sun', dayOne: 2460677, dayOneWeekday: 4 },
    { name: 'the first supported month, built day by day', path: '/month/-61/1', settings: {}, first: 'Sat' },
    { name: 'the last supported month, built day by day', path: '/month/3177/12', settings: {}, first: 'Sat' },
  ];
  for (const { name, path, settings, first, dayOne, dayOneWeekday } of cases) {
    test(name, async () => {
      const page = await openMonth(path, settings);
      const grid = await readGrid(page);
      assert.equal(grid.columns[0], first);
      assert.ok(grid.days.length >= 28, `${path}: ${grid.days.length} days drawn`);
      assertColumnsMatchWeekdays(grid, path);
      if (dayOne !== undefined) {
        const day = grid.days.find((cell) => cell.jdn === dayOne);
        assert.equal(spokenWeekday(day.label), dayOneWeekday, day.label);
      }
      // The first drawn day of the month is its day 1.
      const inMonth = grid.days.filter((cell) => cell.inMonth);
      const [, y, m] = path.split('/').slice(1);
      assert.equal(inMonth.length >= 29, true, `${path}: ${inMonth.length} days of the month`);
      assert.match(inMonth[0].label, settings.primaryCalendar === 'gregorian' ? new RegExp(`\\b1, ${y}`) : / 1 /, `${y}/${m}`);
      page.assertClean();
      await page.close();
    });
  }
});

describe('weekend cells', () => {
  const cases = [
    { weekend: 'sat-sun', days: [0, 1] },
    { weekend: 'fri', days: [6] },
    { weekend: 'thu-fri', days: [5, 6] },
  ];
  for (const { weekend, days } of cases) {
    test(`"${weekend}" marks ${days.map((day) => weekdayNames[day]).join(' and ')}`, async () => {
      const page = await openMonth('/month/1404/2', { weekend });
      const { days: cells } = await readGrid(page);
      const working = cells.filter((cell) => cell.inMonth && !/\bholiday\b/i.test(cell.label));
      assert.ok(working.length > 20);
      for (const cell of working) {
        const want = days.includes(spokenWeekday(cell.label));
        assert.equal(cell.weekendColour, want, `colour of ${cell.label}`);
        assert.equal(/, weekend\b|\bweekend\b/.test(cell.label), want, `label of ${cell.label}`);
      }
      page.assertClean();
      await page.close();
    });
  }
});

describe('keys and swipes', () => {
  /** Presses a key on the page (not in a field) and returns the heading after it. */
  async function press(page, key, before) {
    await page.keyboard.press(key);
    await page.waitForFunction((text) => document.querySelector('h1')?.textContent !== text, before);
    return heading(page);
  }

  test('arrows step the month, mirrored right to left; PageUp/PageDown a year; "t" today', async () => {
    for (const [locale, previous, next] of [['en', 'ArrowLeft', 'ArrowRight'], ['fa', 'ArrowRight', 'ArrowLeft']]) {
      const page = await openMonth('/month/1403/12', { locale });
      const start = await heading(page);
      const forward = await press(page, next, start);
      assert.match(forward, locale === 'en' ? /^Farvardin .* 1404$/ : /^فروردین/, `${locale}: ${next} → next month`);
      const back = await press(page, previous, forward);
      assert.equal(back, start, `${locale}: ${previous} → previous month`);
      const yearOn = await press(page, 'PageDown', back);
      assert.match(yearOn, locale === 'en' ? /^Esfand .* 1404$/ : /۱۴۰۴$/);
      const yearBack = await press(page, 'PageUp', yearOn);
      assert.equal(yearBack, start);
      // Keys typed into a field stay there.
      await page.getByRole('textbox', { name: locale === 'en' ? 'Go to year' : /.+/ }).first().press(next);
      assert.equal(await heading(page), start);
      await page.locator('h1').click();
      await press(page, previous, start);
      const today = await press(page, 't', await heading(page));
      assert.equal(today, start, `${locale}: "t" → Esfand 1403, today's month`);
      page.assertClean();
      await page.close();
    }
  });

  test('a step draws the new heading and grid in the key\'s own task; the month\'s list follows after that frame', async () => {
    const page = await openMonth('/month/1403/12');
    const seen = await page.evaluate(async () => {
      const shown = () => ({
        heading: document.querySelector('h1').textContent,
        days: [...document.querySelectorAll('[role=grid] button[data-jdn]')].map((button) => Number(button.dataset.jdn)),
        list: [...document.querySelectorAll('main section li')].map((row) => row.textContent).join('|'),
      });
      const before = shown();
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
      // The key's own task: only the microtasks that the key queued have run.
      await Promise.resolve();
      await Promise.resolve();
      const inKeyTask = shown();
      const frame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
      await frame();
      await frame();
      return { before, inKeyTask, later: shown() };
    });
    assert.match(seen.before.heading, /^Esfand .* 1403$/);
    assert.match(seen.inKeyTask.heading, /^Farvardin .* 1404$/, 'the heading changes in the key\'s task');
    // 1 Farvardin 1404 is 21 March 2025, day number 2460756.
    assert.ok(seen.inKeyTask.days.includes(2460756), 'the grid shows Farvardin in the key\'s task');
    assert.ok(!seen.before.days.includes(2460756 + 10));
    assert.ok(seen.inKeyTask.days.includes(2460756 + 10));
    assert.equal(seen.inKeyTask.list, seen.before.list, 'the list is left for a later frame');
    assert.doesNotMatch(seen.before.list, /Nowruz/);
    assert.match(seen.later.list, /Nowruz/, 'the list follows with Farvardin\'s events');
    assert.deepEqual(seen.later.days, seen.inKeyTask.days);
    page.assertClean();
    await page.close();
  });

  test('a swipe against the reading direction shows the next month; a short or steep one nothing', async () => {
    for (const locale of ['en', 'fa']) {
      const page = await openMonth('/month/1403/12', { locale });
      const start = await heading(page);
      const swipe = (dx, dy) => page.getByRole('grid').evaluate((grid, [dx, dy]) => {
        const area = grid.parentElement;
        const rect = area.getBoundingClientRect();
        const x = rect.left + rect.width / 2;
        const y = rect.top + rect.height / 2;
        const touch = (cx, cy) => new Touch({ identifier: 1, target: area, clientX: cx, clientY: cy });
        area.dispatchEvent(new TouchEvent('touchstart', { touches: [touch(x, y)], changedTouches: [touch(x, y)], bubbles: true }));
        area.dispatchEvent(new TouchEvent('touchend', { touches: [], changedTouches: [touch(x + dx, y + dy)], bubbles: true }));
      }, [dx, dy]);
      const against = locale === 'en' ? -1 : 1;
      await swipe(30 * against, 0);
      await swipe(80 * against, 80);
      assert.equal(await heading(page), start, `${locale}: short and steep swipes do nothing`);
      await swipe(120 * against, 10);
      await page.waitForFunction((text) => document.querySelector('h1')?.textContent !== text, start);
      assert.match(await heading(page), locale === 'en' ? /^Farvardin/ : /^فروردین/, `${locale}: next month`);
      await swipe(-120 * against, 10);
      await page.waitForFunction((text) => document.querySelector('h1')?.textContent === text, start);
      page.assertClean();
      await page.close();
    }
  });
});

describe('go to year', () => {
  async function goTo(page, label, text) {
    await page.getByRole('textbox', { name: label }).fill(text);
    await page.getByRole('textbox', { name: label }).press('Enter');
  }

  test('refused entries say why and keep the text; a good year clears the message', async () => {
    const page = await openMonth('/month/1404/1');
    const heading = page.getByRole('heading', { level: 1 });
    const box = page.getByRole('textbox', { name: 'Go to year' });
    for (const [text, message] of [
      ['abc', 'Enter the year as a whole number from -61 to 3177.'],
      ['12.5', 'Enter the year as a whole number from -61 to 3177.'],
      ['99999', 'The calendar covers the years -61 to 3177.'],
      ['-62', 'The calendar covers the years -61 to 3177.'],
    ]) {
      await goTo(page, 'Go to year', text);
      assert.equal(await page.getByRole('alert').innerText(), message, text);
      assert.equal(await box.inputValue(), text);
      assert.equal(await box.getAttribute('aria-invalid'), 'true');
      assert.equal(await heading.innerText(), 'Farvardin · Fravashi 1404');
    }
    // Typing again takes the message away; an empty entry says nothing.
    await box.fill('');
    assert.equal(await page.getByRole('alert').count(), 0);
    await box.press('Enter');
    assert.equal(await page.getByRole('alert').count(), 0);
    await goTo(page, 'Go to year', '۱۳۹۹');
    assert.equal(await heading.innerText(), 'Farvardin · Fravashi 1399');
    assert.equal(await box.inputValue(), '');
    page.assertClean();
    await page.close();
  });

  test('the range follows the calendar and the era', async () => {
    const gregorian = await openMonth('/month/1404/1', { primaryCalendar: 'gregorian' });
    await goTo(gregorian, 'Go to year', '99999');
    assert.equal(await gregorian.getByRole('alert').innerText(), 'The calendar covers the years 561 to 3798.');
    await gregorian.close();
    const imperial = await openMonth('/month/1404/1', { era: 'imperial' });
    await goTo(imperial, 'Go to year', '1118');
    assert.equal(await imperial.getByRole('alert').innerText(), 'The calendar covers the years 1119 to 4357.');
    await imperial.close();
  });

  // Typed digits take the digits the heading writes the year in, whatever
  // the keyboard gives, one for one, so the caret stays where the user types.
  test('a year typed takes the page\'s digits as it is typed, the caret kept', async () => {
    // main calendar, language → keys typed, then Home and a key → the box, caret; the heading after Enter
    const cases = [
      ['jalali', 'fa', '410', '1', '۱۴۱۰', 'اسفند ۱۴۱۰'],
      ['jalali', 'en', '۴۱۰', '۱', '1410', 'Esfand · Spenta Armaiti 1410'],
      ['gregorian', 'fa', '۰۲۶', '2', '2026', 'March 2026'],
    ];
    for (const [primaryCalendar, locale, typed, first, shown, title] of cases) {
      const page = await openMonth('/month', { primaryCalendar, locale });
      const box = page.locator('main form input');
      await box.click();
      await page.keyboard.type(typed);
      await page.keyboard.press('Home');
      await page.keyboard.type(first);
      const state = await box.evaluate((field) => [field.value, field.selectionStart, field.selectionEnd]);
      assert.deepEqual(state, [shown, 1, 1], `${primaryCalendar}, ${locale}`);
      await box.press('Enter');
      assert.equal(await page.getByRole('heading', { level: 1 }).innerText(), title, `${primaryCalendar}, ${locale}`);
      assert.equal(await box.inputValue(), '');
      page.assertClean();
      await page.close();
    }
  });

  test('in Persian the message reads right to left and the first year keeps its minus sign in front', async () => {
    const page = await openMonth('/month/1404/1', { locale: 'fa' });
    await goTo(page, 'برو به سال', 'abc');
    const alert = page.getByRole('alert');
    assert.equal(await alert.innerText(), 'سال را با یک عدد درست از \u2066-۶۱\u2069 تا ۳۱۷۷ بنویسید.');
    // Drawn: the minus sign stands left of the digits 61 (read left to right), not after them.
    const [minus, digits] = await alert.evaluate((element) => {
      const text = element.firstChild;
      const at = text.data.indexOf('-');
      const rect = (start, end) => {
        const range = document.createRange();
        range.setStart(text, start);
        range.setEnd(text, end);
        return range.getBoundingClientRect();
      };
      return [rect(at, at + 1), rect(at + 1, at + 3)];
    });
    assert.ok(minus.right <= digits.left + 0.5, `minus ${JSON.stringify(minus)} digits ${JSON.stringify(digits)}`);
    page.assertClean();
    await page.close();
  });
});

describe('cells', () => {
  /** Personal events on 16 Esfand 1403 (6 March 2025), a day without a calendar event. */
  const personal = (title) => ({
    'nv-personal-events': JSON.stringify([{
      id: '6a1f0c2e-3b4d-4e5f-8a9b-0c1d2e3f4a5b', title, calendar: 'jalali', year: 1403, month: 12, day: 16,
      repeat: 'once', remind: false, remindTime: '09:00',
    }]),
  });
  const day16 = 2460741;

  /**
   * Each cell as drawn: its texts, label, classes, and the dots and title
   * that show; a cell without a day (beyond the supported range) as what
   * assistive technology and the pointer meet there.
   */
  const drawn = (page) => page.getByRole('grid').evaluate((grid) => [...grid.querySelectorAll('[role=gridcell]')].map((cell) => {
    const shown = (element) => element.getClientRects().length > 0;
    const button = [...cell.querySelectorAll('button')].find(shown);
    return {
      cell: [cell.getAttribute('aria-selected'), cell.getAttribute('aria-current'), cell.getAttribute('aria-hidden')],
      height: Math.round(cell.getBoundingClientRect().height),
      button: button && [button.dataset.jdn, button.getAttribute('aria-label'), button.className],
      texts: button && [...button.querySelectorAll('span')].filter(shown).map((span) => [span.className, span.textContent.trim()]),
    };
  }));

  // A title of the other direction, cut to fit its cell, keeps its start:
  // the first letters it is read from are drawn inside the cell.
  for (const [locale, title] of [['en', 'جلسه با دکتر ساعت ده در مطب خیابان ولیعصر'], ['fa', 'Meeting with the doctor at ten at the clinic']]) {
    test(`a ${locale === 'en' ? 'Persian title on an English' : 'English title on a Persian'} page is cut at its end`, async () => {
      const page = await browser.open('/month/1403/12', {
        viewport: { width: 1280, height: 900 }, timezoneId: 'UTC', clockAt: beforeNowruz,
        storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale }), ...personal(title) },
      });
      const cellTitle = page.locator(`button[data-jdn="${day16}"] [data-cell-title]`);
      await cellTitle.waitFor();
      const seen = await cellTitle.evaluate((element) => {
        const text = element.firstChild;
        const range = document.createRange();
        range.setStart(text, 0);
        range.setEnd(text, 2);
        const start = range.getBoundingClientRect();
        const box = element.getBoundingClientRect();
        return { cut: element.scrollWidth > element.clientWidth, start: [start.left, start.right], box: [box.left, box.right] };
      });
      assert.ok(seen.cut, 'the title is long enough to be cut');
      assert.ok(seen.start[0] >= seen.box[0] - 0.5 && seen.start[1] <= seen.box[1] + 0.5, JSON.stringify(seen));
      page.assertClean();
      await page.close();
    });
  }

  // A cell keeps its elements from month to month: what it drew for the
  // last month (dots, a title, a holiday's colours) must not stay behind.
  test('a grid reached by steps draws every cell as the grid opened at that month', async () => {
    const open = (path) => browser.open(path, {
      viewport: { width: 1280, height: 900 }, timezoneId: 'UTC', clockAt: beforeNowruz,
      storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale: 'en' }), ...personal('Dentist') },
    });
    const stepped = await open('/month/1403/12');
    await stepped.locator(`button[data-jdn="${day16}"] [data-cell-title]`).waitFor();
    const esfand = await drawn(stepped);
    assert.ok(esfand.some((cell) => cell.texts?.some(([, text]) => text === 'Dentist')), 'Esfand draws the personal event');
    await stepped.keyboard.press('ArrowRight');
    await stepped.waitForFunction(() => /^Farvardin/.test(document.querySelector('h1').textContent));
    const fresh = await open('/month/1404/1');
    await fresh.locator('[data-cell-title]:not([hidden])').first().waitFor();
    assert.deepEqual(await drawn(stepped), await drawn(fresh), 'Farvardin reached from Esfand');
    await stepped.keyboard.press('ArrowLeft');
    await stepped.waitForFunction(() => /^Esfand/.test(document.querySelector('h1').textContent));
    assert.deepEqual(await drawn(stepped), esfand, 'Esfand again');
    stepped.assertClean();
    fresh.assertClean();
    await stepped.close();
    await fresh.close();
  });

  // At the first supported month the grid reaches days the engine does not
  // know: those places are blank and inert, and a step away fills them again.
  // A day chosen before the steps stays chosen, and a click after them
  // chooses the day now drawn in that place.
  test('steps into and out of the first supported month draw its blank places as a fresh grid does', async () => {
    const open = (path) => browser.open(path, {
      viewport: { width: 1280, height: 900 }, timezoneId: 'UTC', clockAt: beforeNowruz,
      storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale: 'en' }) },
    });
    const firstMonth = () => /^Farvardin\b.*-61$/.test(document.querySelector('h1').textContent);
    const secondMonth = () => /^Ordibehesht\b.*-61$/.test(document.querySelector('h1').textContent);
    const stepped = await open('/month/-61/2');
    await stepped.locator('button[data-jdn]').first().waitFor();
    const second = await drawn(stepped);
    const chosen = Number(await stepped.locator('button[data-jdn]').nth(20).getAttribute('data-jdn'));
    await stepped.locator(`button[data-jdn="${chosen}"]`).click();
    await stepped.keyboard.press('ArrowLeft');
    await stepped.waitForFunction(firstMonth);
    const fresh = await open('/month/-61/1');
    await fresh.locator('button[data-jdn]').first().waitFor();
    const first = await drawn(fresh);
    assert.ok(first.some((cell) => cell.button === undefined && cell.cell[2] === 'true'), 'Farvardin -61 has blank places');
    const blankHeights = first.filter((cell) => cell.button === undefined).map((cell) => cell.height);
    assert.ok(blankHeights.every((height) => height === first.at(-1).height), `blank places as tall as days: ${blankHeights}`);
    assert.deepEqual(await drawn(stepped), first, 'Farvardin -61 reached by a step');
    await stepped.keyboard.press('ArrowRight');
    await stepped.waitForFunction(secondMonth);
    const back = await drawn(stepped);
    const chosenCell = back.findIndex((cell) => cell.button?.[0] === String(chosen));
    assert.equal(back[chosenCell].cell[0], 'true', 'the chosen day is still chosen');
    assert.deepEqual(back.map((cell, at) => (at === chosenCell ? null : cell)), second.map((cell, at) => (at === chosenCell ? null : cell)),
      'Ordibehesht -61 again');
    // A click on the place of the chosen day's neighbour chooses that neighbour.
    const neighbour = Number(back[chosenCell + 1].button[0]);
    await stepped.getByRole('grid').locator('[role=gridcell]').nth(chosenCell + 1).locator('button').click();
    await stepped.waitForFunction((jdn) => document.querySelector('[data-testid="day-panel"]')?.getAttribute('data-jdn') === String(jdn), neighbour);
    stepped.assertClean();
    fresh.assertClean();
    await stepped.close();
    await fresh.close();
  });

  // From 380 to 760 px a cell with dots is as tall as its neighbours.
  test('cells with dots keep the size of their neighbours in narrow windows', async () => {
    for (const width of [380, 600, 760]) {
      const page = await browser.open('/month/1403/12', {
        viewport: { width, height: 900 }, timezoneId: 'UTC', clockAt: beforeNowruz,
        storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale: 'en' }), ...personal('Dentist') },
      });
      await page.locator(`button[data-jdn="${day16}"]`).waitFor();
      const rows = await page.getByRole('grid').evaluate((grid) => [...grid.querySelectorAll('[role=row]')].slice(1).map((row) =>
        [...row.querySelectorAll('button[data-jdn]')].map((button) => ({
          height: Math.round(button.getBoundingClientRect().height),
          dots: button.querySelectorAll('.nv-dots:not([hidden]) > span:not([hidden])').length,
        }))));
      const withDots = rows.filter((row) => row.some((cell) => cell.dots > 0));
      assert.ok(withDots.length > 0, `${width} px: a week with dots`);
      for (const row of withDots) {
        const heights = new Set(row.map((cell) => cell.height));
        assert.equal(heights.size, 1, `${width} px: ${JSON.stringify(row)}`);
      }
      // And every week as tall as a week without dots.
      const plain = rows.filter((row) => row.every((cell) => cell.dots === 0)).map((row) => row[0].height);
      if (plain.length) for (const row of withDots) assert.equal(row[0].height, plain[0], `${width} px: weeks of one height`);
      page.assertClean();
      await page.close();
    }
  });
});

// The arrows either side of the month's name keep their places through a
// year of steps, whatever the names' lengths ("Ordibehesht · Asha Vahishta"
// and "Tir"), in both languages and at every width, and the name is read
// whole: never cut, never wider than its box. The heading's box keeps its
// height, so nothing under it moves either.
describe('the heading', () => {
  const places = (page) => page.evaluate(() => {
    const box = (element) => {
      const rect = element.getBoundingClientRect();
      return [rect.left, rect.top, rect.width, rect.height].map(Math.round).join(' ');
    };
    const title = document.querySelector('main h1');
    const range = document.createRange();
    range.selectNodeContents(title);
    const text = range.getBoundingClientRect();
    const frame = title.getBoundingClientRect();
    return {
      arrows: [...title.parentElement.querySelectorAll('button')].map(box).join(' | '),
      heading: box(title),
      grid: box(document.querySelector('[role=grid]')),
      name: title.textContent.trim(),
      fits: text.left >= frame.left - 0.5 && text.right <= frame.right + 0.5 && text.top >= frame.top - 0.5 && text.bottom <= frame.bottom + 0.5,
    };
  });

  for (const [locale, era, pronunciation, next] of [
    ['en', 'ordinary', 'ipa', 'Next month'], ['en', 'imperial', 'respell', 'Next month'], ['fa', 'ordinary', 'ipa', 'ماه بعد'],
  ]) {
    test(`the arrows stay put through a year of steps: ${locale}, ${era} era, ${pronunciation}`, async () => {
      for (const width of [380, 719, 720, 1023, 1024, 1100, 1280, 1600]) {
        const page = await openMonth('/month/1405/1', { locale, era, pronunciation }, { viewport: { width, height: 800 } });
        const first = await places(page);
        for (let step = 1; step <= 12; step++) {
          const before = await heading(page);
          await page.getByRole('button', { name: next, exact: true }).click();
          await page.waitForFunction((text) => document.querySelector('main h1').textContent !== text, before);
          const now = await places(page);
          const where = `${locale} ${era} at ${width} px, ${now.name}`;
          assert.equal(now.arrows, first.arrows, `${where}: the arrows moved`);
          assert.equal(now.heading, first.heading, `${where}: the heading's box changed`);
          assert.equal(now.grid, first.grid, `${where}: the grid moved`);
          assert.ok(now.fits, `${where}: the name runs out of its box`);
        }
        page.assertClean();
        await page.close();
      }
    });
  }
});
