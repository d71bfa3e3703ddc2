// The day panel of the month page: where it stands at each width, that a
// clicked day's panel is in view in a window of ordinary size, that opening
// and closing it never moves the grid under the pointer, the narrow
// sheet closing on Back and on Escape, and personal events added, edited and
// deleted on it (30 Esfand of a leap year among them), each change pushed
// whole to the shell, with a reminder time that is no time refused (and
// quoted as typed, key by key) and a full title said to be full.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startBrowser } from './browser.mjs';

const onboarded = { 'nv-settings': '{"onboarded":true}' };
const esfand30of1403 = 2460755; // 20 March 2025
const esfand29of1404 = 2461120; // 20 March 2026
let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

async function openMonth(path, width, options = {}) {
  return browser.open(path, { viewport: { width, height: 900 }, storage: onboarded, host: { label: 'main' }, ...options });
}

const panel = (page) => page.getByTestId('day-panel');
const box = async (locator) => locator.boundingBox();

describe('placement', () => {
  test('beside the month from 1024 px, under the grid from 720 px, a bottom sheet below that', async () => {
    for (const width of [1280, 1279, 1024, 1023, 720, 719]) {
      const page = await openMonth('/month/1404/1', width);
      const grid = page.getByRole('grid');
      await page.locator(`[data-jdn="${esfand30of1403 + 2}"]`).click();
      const card = await box(panel(page));
      const month = await box(grid);
      if (width >= 1024) {
        assert.ok(card.x > month.x + month.width, `${width}: beside the grid`);
        const rem = width >= 1280 ? 20 : 18;
        assert.ok(Math.abs(card.width - rem * 16) < 2, `${width}: ${rem} rem wide (${card.width})`);
        assert.ok(card.y < month.y, `${width}: aligned to the top`);
        assert.ok(Math.abs(card.x - (month.x + month.width) - 16) < 2, `${width}: the column beside the grid`);
      } else if (width >= 720) {
        const list = await box(page.getByRole('heading', { name: 'This month' }));
        assert.ok(card.y > month.y + month.height, `${width}: below the grid`);
        assert.ok(card.y + card.height < list.y, `${width}: above the month's list`);
        assert.ok(Math.abs(card.width - month.width) < 2, `${width}: as wide as the month column`);
      } else {
        const sheet = await page.evaluate(() => {
          const element = document.querySelector('[data-testid="day-panel"]').parentElement;
          const style = getComputedStyle(element);
          const rect = element.getBoundingClientRect();
          return { position: style.position, bottom: rect.bottom, width: rect.width, height: rect.height };
        });
        assert.equal(sheet.position, 'fixed');
        assert.equal(sheet.bottom, 900);
        assert.equal(sheet.width, width);
        assert.ok(sheet.height <= 675, `at most 75 % of the height (${sheet.height})`);
      }
      page.assertClean();
      await page.close();
    }
  });
});

// A window of ordinary size, the program's own first size among them: the
// panel of a clicked day, its add button too, is in view without scrolling
// by hand. (Under 1024 px it stands under the grid and a click does not
// scroll to it: see below.)
describe('a clicked day is seen', () => {
  for (const [width, height] of [[1100, 720], [1366, 768]]) {
    test(`at ${width} × ${height}`, async () => {
      // Bahman 1405 holds holidays: its list of the month is long.
      const page = await browser.open('/month/1405/11', { viewport: { width, height }, storage: onboarded, host: { label: 'main' } });
      for (const day of [2461440, 2461450]) {
        await page.locator(`[data-jdn="${day}"]`).click();
        const add = panel(page).getByRole('button', { name: '+ Add a personal event' });
        await page.waitForFunction((jdn) => document.querySelector('[data-testid="day-panel"]')?.getAttribute('data-jdn') === String(jdn), day);
        for (const [what, locator] of [['the panel\'s date', panel(page).getByRole('heading').first()], ['its add button', add]]) {
          await page.waitForFunction((element) => {
            const rect = element.getBoundingClientRect();
            return rect.top >= 0 && rect.bottom <= innerHeight && rect.left >= 0 && rect.right <= innerWidth;
          }, await locator.elementHandle()).catch(async () => {
            assert.fail(`${width} × ${height}, day ${day}: ${what} is out of sight at ${JSON.stringify(await box(locator))}`);
          });
        }
      }
      page.assertClean();
      await page.close();
    });
  }
});

// Opening a day's panel and closing it again leaves every cell of the grid
// where it was and the page's scroll where it was, so that a click aimed at
// another day, measured before, lands on that day: beside the grid (its
// column kept while no day is chosen), under it (no scroll to the panel; a
// page scrolled down to the panel keeps its scroll when the panel closes),
// and under the narrow sheet.
describe('the grid stays under the pointer', () => {
  const cells = (page) => page.evaluate(() => ({
    scroll: document.querySelector('main').scrollTop,
    cells: [...document.querySelectorAll('[role=grid] button[data-jdn]')]
      .map((button) => [button.getBoundingClientRect().x, button.getBoundingClientRect().y, button.getBoundingClientRect().width].map(Math.round).join(' '))
      .join(' | '),
  }));
  const middle = async (page, jdn) => {
    const rect = await box(page.locator(`[data-jdn="${jdn}"]`));
    return [rect.x + rect.width / 2, rect.y + rect.height / 2];
  };
  const bahman9 = 2461435;

  for (const [width, height] of [[1600, 900], [1280, 800], [1100, 720], [1024, 700], [1023, 700], [900, 600], [800, 720], [720, 600], [400, 700]]) {
    test(`at ${width} × ${height}`, async () => {
      // Bahman 1405 holds holidays: its list of the month is long.
      const page = await browser.open('/month/1405/11', { viewport: { width, height }, storage: onboarded, host: { label: 'main' } });
      const before = await cells(page);
      const [first, second, third] = [await middle(page, bahman9), await middle(page, bahman9 + 8), await middle(page, bahman9 + 15)];
      const opens = async ([x, y], jdn, what) => {
        await page.mouse.click(x, y);
        await page.waitForFunction((day) => document.querySelector('[data-testid="day-panel"]')?.getAttribute('data-jdn') === String(day), jdn)
          .catch(async () => assert.fail(`${width} px, ${what}: opened ${await panel(page).getAttribute('data-jdn').catch(() => 'nothing')}, not ${jdn}`));
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        assert.deepEqual(await cells(page), before, `${width} px, ${what}: the grid moved`);
      };
      await opens(first, bahman9, 'a first day');
      if (width >= 720) {
        await opens(second, bahman9 + 8, 'a second day at its place before the first click');
        // The user scrolls down to the panel's end and closes it there (with Escape: its close button is
        // at its top, out of sight when the panel is tall).
        await page.locator('main').evaluate((main) => main.scrollTo({ top: main.scrollHeight }));
        const scrolled = await cells(page);
        assert.ok(scrolled.scroll > 0, `${width} px: the page scrolls down to the panel`);
        await page.keyboard.press('Escape');
        await panel(page).waitFor({ state: 'detached' });
        assert.deepEqual(await cells(page), scrolled, `${width} px: closing the panel moved the grid`);
        await page.locator('main').evaluate((main) => main.scrollTo({ top: 0 }));
        await opens(third, bahman9 + 15, 'a third day after the panel closed');
      } else {
        await page.keyboard.press('Escape');
        await panel(page).waitFor({ state: 'detached' });
        assert.deepEqual(await cells(page), before, `${width} px: closing the sheet moved the grid`);
      }
      page.assertClean();
      await page.close();
    });
  }
});

describe('the narrow sheet', () => {
  test('Back closes it and the page stays; a second choice replaces the first', async () => {
    const page = await openMonth('/month/1404/1', 600);
    await page.locator(`[data-jdn="${esfand30of1403 + 2}"]`).click();
    // The backdrop covers the grid; the keyboard still reaches it.
    await page.locator(`[data-jdn="${esfand30of1403 + 5}"]`).press('Enter');
    assert.equal(await panel(page).getAttribute('data-jdn'), String(esfand30of1403 + 5));
    await page.goBack();
    await panel(page).waitFor({ state: 'detached' });
    assert.equal(new URL(page.url()).pathname, '/month/1404/1');
    page.assertClean();
    await page.close();
  });

  // A panel opened in a wide window becomes the sheet when the window
  // narrows: Back then closes the sheet, as it does one opened there, rather
  // than leaving the month with the day (and a form typed into) in it.
  test('a panel that became the sheet as the window narrowed closes on Back; the month stays', async () => {
    const page = await openMonth('/month/1404/1', 1100);
    await page.locator(`[data-jdn="${esfand30of1403 + 2}"]`).click();
    await panel(page).waitFor();
    const entries = await page.evaluate(() => history.length);
    await page.setViewportSize({ width: 400, height: 900 });
    await page.waitForFunction((before) => history.length > before, entries);
    await page.goBack();
    await panel(page).waitFor({ state: 'detached' });
    assert.equal(new URL(page.url()).pathname, '/month/1404/1');
    page.assertClean();
    await page.close();
  });

  test('Escape closes it and leaves the history as it was', async () => {
    const page = await openMonth('/month/1404/1', 600);
    const before = await page.evaluate(() => history.state);
    await page.locator(`[data-jdn="${esfand30of1403 + 2}"]`).click();
    await panel(page).waitFor();
    await page.keyboard.press('Escape');
    await panel(page).waitFor({ state: 'detached' });
    await page.waitForFunction((state) => JSON.stringify(history.state) === state, JSON.stringify(before));
    // The backdrop closes it too.
    await page.locator(`[data-jdn="${esfand30of1403 + 3}"]`).click();
    await page.mouse.click(10, 10);
    await panel(page).waitFor({ state: 'detached' });
    page.assertClean();
    await page.close();
  });
});

describe('personal events', () => {
  /** The list the shell was sent last. */
  const lastSent = (page) => page.evaluate(() => window.__host.calls.filter((c) => c.cmd === 'set_personal_events').at(-1)?.args.events);
  const rows = (page) => panel(page).getByTestId('personal-occurrence');
  /** The row's title and lines. */
  const lines = (page) => rows(page).locator('p').allInnerTexts();

  test('added on 30 Esfand, shown on 29 Esfand of a common year, edited, made once, deleted', async () => {
    const page = await openMonth('/month/1403/12', 1300);
    await page.locator(`[data-jdn="${esfand30of1403}"]`).click();
    await panel(page).getByRole('button', { name: '+ Add a personal event' }).click();
    const form = page.getByTestId('personal-form');
    // The title box takes the focus; white space alone saves nothing.
    await page.keyboard.type('   ');
    await form.getByRole('button', { name: 'Save' }).click();
    await form.waitFor();
    await form.getByLabel('Title').fill('Leap birthday');
    await form.getByRole('button', { name: 'Save' }).click();
    await form.waitFor({ state: 'detached' });
    let sent = await lastSent(page);
    assert.equal(sent.length, 1);
    const { id, ...added } = sent[0];
    assert.match(id, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    assert.deepEqual(added, { title: 'Leap birthday', calendar: 'jalali', year: 1403, month: 12, day: 30, repeat: 'yearly', remind: true, remindTime: '09:00' });
    assert.deepEqual(await lines(page), ['Leap birthday', 'Personal · reminder at 09:00']);

    // A year on, Esfand has 29 days: the event falls on its last day.
    await page.getByRole('textbox', { name: 'Go to year' }).fill('1404');
    await page.getByRole('button', { name: 'Go', exact: true }).click();
    await page.locator(`[data-jdn="${esfand29of1404}"]`).click();
    assert.deepEqual(await lines(page), ['Leap birthday', 'Personal · 1 year · reminder at 09:00']);

    // Edit with the reminder time cleared, then wrong: Save is refused with a
    // message that says why, nothing is sent, and the form stays until the
    // time is mended.
    await rows(page).getByRole('button', { name: 'Edit' }).click();
    await form.getByLabel('Title').fill('Leap day party');
    const time = form.getByLabel('Reminder time');
    const message = form.getByTestId('reminder-time-error');
    for (const [typed, says] of [['', 'Type a time, such as 08:30.'], ['2575', '“\u20682575\u2069” is not a time of day: the hours go up to 23 and the minutes up to 59, as in 08:30.']]) {
      await time.fill(typed);
      await form.getByRole('button', { name: 'Save' }).click();
      assert.equal(await message.textContent(), says, `${JSON.stringify(typed)}: the message`);
      assert.equal(await time.inputValue(), typed);
      assert.deepEqual(await lastSent(page), sent, `${JSON.stringify(typed)}: nothing sent`);
      assert.ok(await form.isVisible());
    }
    await time.fill('0745');
    await message.waitFor({ state: 'detached' });
    await form.getByRole('button', { name: 'Save' }).click();
    await form.waitFor({ state: 'detached' });
    sent = await lastSent(page);
    assert.deepEqual(sent, [{ ...added, id, title: 'Leap day party', remindTime: '07:45' }]);
    assert.deepEqual(await lines(page), ['Leap day party', 'Personal · 1 year · reminder at 07:45']);

    // Only once: gone from the other years.
    await rows(page).getByRole('button', { name: 'Edit' }).click();
    await form.getByLabel('Only once').check();
    await form.getByRole('button', { name: 'Save' }).click();
    await rows(page).waitFor({ state: 'detached' });
    assert.equal((await lastSent(page))[0].repeat, 'once');

    await page.goto(`${browser.url}/month/1403/12`);
    await page.waitForSelector('html[data-hydrated]');
    await page.locator(`[data-jdn="${esfand30of1403}"]`).click();
    await rows(page).getByRole('button', { name: 'Delete' }).click();
    await rows(page).waitFor({ state: 'detached' });
    assert.deepEqual(await lastSent(page), []);
    // The deleted row keeps its place while its toast offers Undo; closing the toast takes it.
    await page.mouse.move(0, 0);
    assert.equal(await panel(page).getByTestId('deleted-occurrence').count(), 1);
    await page.locator('div[aria-live] > div').getByRole('button', { name: 'Close' }).click();
    await panel(page).getByTestId('deleted-occurrence').waitFor({ state: 'detached' });
    assert.equal(await panel(page).getByText('No events on this day.').count(), 1);
    page.assertClean();
    await page.close();
  });

  // The calendar choice is a group named by its whole label; its rows and
  // those below stay where they are once the title has text.
  test('the add form: the calendar group named in full, its rows kept in place as the title is typed', async () => {
    const page = await openMonth('/month/1403/12', 1300);
    await page.locator(`[data-jdn="${esfand30of1403}"]`).click();
    await panel(page).getByRole('button', { name: '+ Add a personal event' }).click();
    const form = page.getByTestId('personal-form');
    const group = form.getByRole('group', { name: 'Keep the date in the calendar', exact: true });
    assert.deepEqual(await group.getByRole('radio').evaluateAll((radios) => radios.map((radio) => radio.value)), ['jalali', 'gregorian']);
    const places = () => form.locator('input[type=radio], input[type=checkbox]').evaluateAll((inputs) =>
      inputs.map((input) => Math.round(input.getBoundingClientRect().top)));
    const before = await places();
    await page.keyboard.type('Dentist');
    assert.deepEqual(await places(), before);
    page.assertClean();
    await page.close();
  });

  test('a new event kept in the Gregorian calendar; Cancel and a change of day close the form', async () => {
    const page = await openMonth('/month/1404/1', 1300, { locale: 'fa-IR', storage: { 'nv-settings': '{"onboarded":true,"locale":"fa"}' } });
    await page.locator(`[data-jdn="${esfand30of1403 + 1}"]`).click();
    await panel(page).getByRole('button', { name: '+ افزودن رویداد شخصی' }).click();
    const form = page.getByTestId('personal-form');
    await form.getByLabel('عنوان').fill('سفر');
    await form.getByLabel('میلادی').check();
    // An emptied time is refused in Persian; the field shows Persian digits.
    const time = form.getByLabel('ساعت یادآوری');
    assert.equal(await time.inputValue(), '۰۹:۰۰');
    await time.fill('');
    await form.getByRole('button', { name: 'ذخیره' }).click();
    assert.equal(await form.getByTestId('reminder-time-error').textContent(), 'ساعتی بنویسید، مانند ۰۸:۳۰.');
    assert.equal(await lastSent(page), undefined, 'nothing sent');
    await time.fill('۹۹۹۹');
    await time.press('Tab');
    assert.equal(await form.getByTestId('reminder-time-error').textContent(),
      '«\u2068۹۹۹۹\u2069» ساعت درستی نیست؛ ساعت را تا ۲۳ و دقیقه را تا ۵۹ بنویسید، مانند ۰۸:۳۰.');
    // With the reminder off the time is not asked for: the last time stands.
    await form.getByLabel('یادآوری در ساعت').uncheck();
    await form.getByTestId('reminder-time-error').waitFor({ state: 'detached' });
    await form.getByRole('button', { name: 'ذخیره' }).click();
    const [saved] = await lastSent(page);
    assert.deepEqual({ ...saved, id: undefined }, {
      id: undefined, title: 'سفر', calendar: 'gregorian', year: 2025, month: 3, day: 21, repeat: 'yearly', remind: false, remindTime: '09:00',
    });
    assert.deepEqual(await lines(page), ['سفر', 'شخصی']);

    await panel(page).getByRole('button', { name: '+ افزودن رویداد شخصی' }).click();
    await form.getByRole('button', { name: 'انصراف' }).click();
    await form.waitFor({ state: 'detached' });
    await panel(page).getByRole('button', { name: '+ افزودن رویداد شخصی' }).click();
    await page.locator(`[data-jdn="${esfand30of1403 + 2}"]`).click();
    await form.waitFor({ state: 'detached' });
    page.assertClean();
    await page.close();
  });

  // Typed key by key: the field shows each key as typed (in the page's
  // digits), and the refusal quotes it; a full title says so.
  for (const { locale, add, title, time, nines, quoted, fullText } of [
    { locale: 'en', add: '+ Add a personal event', title: 'Title', time: 'Reminder time', nines: ['9', '99', '999', '9999'],
      quoted: '“\u20689999\u2069”', fullText: 'The title has reached its limit of 80 characters.' },
    { locale: 'fa', add: '+ افزودن رویداد شخصی', title: 'عنوان', time: 'ساعت یادآوری', nines: ['۹', '۹۹', '۹۹۹', '۹۹۹۹'],
      quoted: '«\u2068۹۹۹۹\u2069»', fullText: 'عنوان به حداکثر ۸۰ نویسه رسیده است.' },
  ]) {
    test(`${locale}: the time as typed, refused as typed; a title at 80 characters says it is full`, async () => {
      const page = await openMonth('/month/1404/1', 1300, { storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale }) } });
      await page.locator(`[data-jdn="${esfand30of1403 + 2}"]`).click();
      await panel(page).getByRole('button', { name: add }).click();
      const form = page.getByTestId('personal-form');
      const field = form.getByLabel(time);
      await field.click();
      for (const shown of nines) {
        await field.press('9');
        assert.equal(await field.inputValue(), shown);
      }
      await field.press('Tab');
      const refusal = await form.getByTestId('reminder-time-error').textContent();
      assert.ok(refusal.startsWith(quoted), refusal);
      assert.equal(await field.inputValue(), nines.at(-1));

      const titleField = form.getByLabel(title, { exact: true });
      const full = form.getByTestId('title-full');
      await titleField.fill('x'.repeat(79));
      assert.equal(await full.count(), 0, '79 characters');
      await titleField.press('y');
      await titleField.press('z');
      assert.equal(await titleField.inputValue(), `${'x'.repeat(79)}y`);
      assert.equal(await full.textContent(), fullText);
      assert.equal(await titleField.getAttribute('aria-describedby'), await full.getAttribute('id'));
      page.assertClean();
      await page.close();
    });
  }
});

// A window that changes between its layouts (the panel beside the month,
// under the grid, a bottom sheet) moves the open form as it is: its text,
// the caret where it was and the focus stay, and the next keys land there.
describe('an open form across the window\'s layouts', () => {
  for (const { locale, add, edit, words } of [
    { locale: 'en', add: '+ Add a personal event', edit: 'Edit', words: ['house', 'Tea ', 'at ', 'the ', ' by', ' the', ' river'] },
    { locale: 'fa', add: '+ افزودن رویداد شخصی', edit: 'ویرایش', words: ['خانه', 'چای ', 'در ', 'کهنه ', ' کنار', ' این', ' رود'] },
  ]) {
    test(`${locale}: the add form, then the edit form, at 1100, 400, 800 and 1100 px`, async () => {
      const page = await openMonth('/month/1403/12', 1100, { storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale }) } });
      await page.locator(`[data-jdn="${esfand30of1403}"]`).click();
      const title = page.getByTestId('personal-form').locator('input:not([type])');
      /** The form's place ("sheet", floating over the page, or "page"), its title, caret and focus. */
      const state = () => page.evaluate(() => {
        const field = document.querySelector('[data-testid="personal-form"] input:not([type])');
        if (!field) return ['no form'];
        let place = 'page';
        for (let at = field; at; at = at.parentElement) if (getComputedStyle(at).position === 'fixed') place = 'sheet';
        return [place, field.value, field.selectionStart, document.activeElement === field];
      });
      /** At each width in turn, its keys typed at once where the caret stands. */
      const across = async (text, caret, keys) => {
        for (const [at, width] of [400, 800, 1100].entries()) {
          await page.setViewportSize({ width, height: 900 });
          await page.keyboard.type(keys[at]);
          text = text.slice(0, caret) + keys[at] + text.slice(caret);
          caret += keys[at].length;
          assert.deepEqual(await state(), [width < 720 ? 'sheet' : 'page', text, caret, true], `${width} px`);
        }
        return text;
      };

      await panel(page).getByRole('button', { name: add }).click();
      await page.keyboard.type(words[0]);
      await page.keyboard.press('Home');
      const added = await across(words[0], 0, words.slice(1, 4));
      await page.getByTestId('personal-form').locator('button[type=submit]').click();
      const row = panel(page).getByTestId('personal-occurrence');
      assert.equal(await row.locator('p').first().innerText(), added);

      await row.getByRole('button', { name: edit }).click();
      await title.press('End');
      const edited = await across(added, added.length, words.slice(4));
      await page.getByTestId('personal-form').locator('button[type=submit]').click();
      assert.equal(await row.locator('p').first().innerText(), edited);
      page.assertClean();
      await page.close();
    });
  }
});

// A form that closes with the focus in it gives the focus to the button in
// its place: the keyboard goes on where it was, and Enter after a saved
// event starts the next one.
describe('the focus after the form closes', () => {
  /** What has the focus: the add button, the form's title, or another element's tag and text. */
  const focused = (page) => page.evaluate(() => {
    const active = document.activeElement;
    if (!active || active === document.body) return 'nothing';
    if (active.closest('[data-testid="personal-form"]') && active.tagName === 'INPUT' && active.type !== 'radio' && active.type !== 'checkbox') return 'title';
    if (active.textContent.trim() === '+ Add a personal event') return 'add';
    return `${active.tagName} ${active.textContent.trim()}`;
  });
  const cases = [
    { name: 'a new event saved with Enter', open: 'add', close: async (page) => { await page.keyboard.type('Dentist'); await page.keyboard.press('Enter'); }, titles: ['Tea', 'Dentist'] },
    { name: 'an edit saved with Enter', open: 'edit', close: async (page) => { await page.keyboard.type(' at nine'); await page.keyboard.press('Enter'); }, titles: ['Tea at nine'] },
    { name: 'a new event cancelled from the keyboard', open: 'add', close: async (page) => { await page.getByTestId('personal-form').getByRole('button', { name: 'Cancel' }).focus(); await page.keyboard.press('Enter'); }, titles: ['Tea'] },
    { name: 'an edit cancelled with a click', open: 'edit', close: async (page) => { await page.getByTestId('personal-form').getByRole('button', { name: 'Cancel' }).click(); }, titles: ['Tea'] },
  ];
  for (const { name, open, close, titles } of cases) {
    test(name, async () => {
      const tea = { id: 'tea', title: 'Tea', calendar: 'jalali', year: 1404, month: 1, day: 3, repeat: 'yearly', remind: false, remindTime: '09:00' };
      const page = await openMonth('/month/1404/1', 1300, { storage: { ...onboarded, 'nv-personal-events': JSON.stringify([tea]) } });
      await page.locator(`[data-jdn="${esfand30of1403 + 3}"]`).click();
      const form = page.getByTestId('personal-form');
      if (open === 'add') await panel(page).getByRole('button', { name: '+ Add a personal event' }).click();
      else await panel(page).getByTestId('personal-occurrence').getByRole('button', { name: 'Edit' }).click();
      await page.waitForFunction(() => document.activeElement?.closest('[data-testid="personal-form"]'));
      if (open === 'edit') await page.keyboard.press('End');
      await close(page);
      await form.waitFor({ state: 'detached' });
      assert.deepEqual(await panel(page).getByTestId('personal-occurrence').locator('p:first-child').allInnerTexts(), titles);
      assert.equal(await focused(page), 'add', 'where the focus is once the form has closed');
      // The next Enter opens a new form, its title ready for typing.
      await page.keyboard.press('Enter');
      await form.waitFor();
      assert.equal(await focused(page), 'title');
      page.assertClean();
      await page.close();
    });
  }
});
