// The first-run dialog's country and weekend: what Skip leaves agrees with
// itself (a Persian reader gets Iran and a Friday weekend), a weekend chosen
// on the week step is never replaced by the country chosen after it, the
// language chosen first moves a country nobody named, and Iran leads the
// list of countries. Next and Back stand in one place on every step.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startBrowser } from './browser.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('nv-settings') ?? '{}'));
const lastShellPrefs = (page) => page.evaluate(() => window.__host.calls.filter((call) => call.cmd === 'set_shell_prefs').at(-1)?.args);

async function firstRun(locale) {
  const page = await browser.open('/', { locale, host: { label: 'main' } });
  const dialog = page.getByRole('dialog');
  await dialog.waitFor();
  return { page, dialog };
}

/** The weekdays (0 = Saturday .. 6 = Friday) whose days the month page colours as the weekend. */
async function weekendColumns(page) {
  await page.goto(`${browser.url}/month/1405/11`);
  await page.waitForSelector('html[data-hydrated]');
  await page.getByRole('grid').waitFor();
  return page.getByRole('grid').evaluate((grid) => [...new Set([...grid.querySelectorAll('button[data-jdn]')]
    .filter((button) => button.querySelector('.text-weekend'))
    .map((button) => (Number(button.dataset.jdn) + 2) % 7))].sort());
}

describe('Skip on the first step', () => {
  for (const [locale, want, columns] of [
    ['fa', { locale: 'fa', country: 'IR', weekend: 'fri' }, [6]],
    ['fa-IR', { locale: 'fa', country: 'IR', weekend: 'fri' }, [6]],
    ['en-US', { locale: 'en', country: 'US', weekend: 'sat-sun' }, [0, 1]],
    ['en', { locale: 'en', country: '', weekend: 'sat-sun' }, [0, 1]],
  ]) {
    test(`a browser in ${locale} leaves ${want.country || 'no country'} and the weekend ${want.weekend}`, async () => {
      const { page, dialog } = await firstRun(locale);
      await dialog.getByRole('button', { name: locale.startsWith('fa') ? 'رد شدن' : 'Skip' }).click();
      await dialog.waitFor({ state: 'detached' });
      const record = await stored(page);
      assert.deepEqual({ locale: record.locale, country: record.country, weekend: record.weekend }, want);
      assert.deepEqual((await lastShellPrefs(page)).weekend, columns, 'the shell heard the weekend');
      assert.deepEqual(await weekendColumns(page), columns, 'the grid colours the weekend');
      page.assertClean();
      await page.close();
    });
  }
});

test('a weekend chosen before the country stays: Thursday and Friday, then Iran, seen again with Back', async () => {
  const { page, dialog } = await firstRun('fa');
  const next = dialog.getByRole('button', { name: 'بعدی' });
  await next.click();
  await next.click();
  const weekend = dialog.getByRole('combobox', { name: 'تعطیل آخر هفته' });
  assert.equal(await weekend.inputValue(), 'fri', 'the weekend step shows the weekend of Iran');
  await weekend.selectOption('thu-fri');
  await next.click();
  const country = dialog.getByRole('combobox', { name: 'محل زندگی' });
  assert.equal(await country.inputValue(), 'IR');
  await country.selectOption('US');
  await country.selectOption('IR');
  assert.equal(await dialog.getByTestId('weekend-kept').count(), 1, 'the dialog says the chosen weekend stays');
  assert.equal((await stored(page)).weekend, 'thu-fri');
  await dialog.getByRole('button', { name: 'قبلی' }).click();
  assert.equal(await weekend.inputValue(), 'thu-fri', 'Back shows the weekend as chosen');
  await next.click();
  await dialog.getByRole('button', { name: 'شروع' }).click();
  await dialog.waitFor({ state: 'detached' });
  const record = await stored(page);
  assert.deepEqual([record.country, record.weekend, record.onboarded], ['IR', 'thu-fri', true]);
  assert.deepEqual(await weekendColumns(page), [5, 6]);
  page.assertClean();
  await page.close();
});

test('with no weekend chosen the country brings its own; no country keeps the weekend', async () => {
  const { page, dialog } = await firstRun('en');
  for (let step = 1; step < 4; step++) await dialog.getByRole('button', { name: 'Next' }).click();
  const country = dialog.getByRole('combobox', { name: 'Where you live' });
  await country.selectOption('AF');
  assert.equal((await stored(page)).weekend, 'fri');
  await country.selectOption('');
  assert.deepEqual([(await stored(page)).country, (await stored(page)).weekend], ['', 'fri']);
  await country.selectOption('GB');
  assert.equal((await stored(page)).weekend, 'sat-sun');
  assert.equal(await dialog.getByTestId('weekend-kept').count(), 0);
  page.assertClean();
  await page.close();
});

test('the language chosen first moves a country nobody named, and Iran leads the list', async () => {
  const { page, dialog } = await firstRun('en');
  const countryWeekend = async () => { const r = await stored(page); return [r.country ?? '', r.weekend ?? 'sat-sun']; };
  assert.deepEqual(await countryWeekend(), ['', 'sat-sun']);
  await dialog.getByLabel('فارسی').check();
  assert.deepEqual(await countryWeekend(), ['IR', 'fri']);
  await dialog.getByLabel('English').check();
  assert.deepEqual(await countryWeekend(), ['', 'sat-sun']);
  await dialog.getByLabel('فارسی').check();
  for (let step = 1; step < 4; step++) await dialog.getByRole('button', { name: 'بعدی' }).click();
  const names = await dialog.getByRole('combobox', { name: 'محل زندگی' }).locator('option').allTextContents();
  assert.deepEqual(names.slice(0, 4), ['تعطیلات محلی نشان داده نشود', 'ایران', 'افغانستان', 'تاجیکستان']);
  assert.equal(names.length, 21);
  page.assertClean();
  await page.close();
});

test('the country step says what a country does, and it is done at once: its weekend and its holidays', async () => {
  for (const [locale, next, label, help] of [
    ['en', 'Next', 'Where you live', "Sets your weekend and shows your country's public holidays, where Norvel has them."],
    ['fa', 'بعدی', 'محل زندگی', 'تعطیل آخر هفته را تعیین می‌کند و تعطیلات رسمی کشورتان را، اگر نورول آن‌ها را داشته باشد، نشان می‌دهد.'],
  ]) {
    const { page, dialog } = await firstRun(locale);
    for (let step = 1; step < 4; step++) await dialog.getByRole('button', { name: next }).click();
    const country = dialog.getByRole('combobox', { name: label });
    assert.equal(await country.locator('xpath=preceding::p[1]').innerText(), help, locale);
    await country.selectOption('DE');
    await page.waitForFunction(() => window.__host.calls.filter((call) => call.cmd === 'set_shell_prefs').at(-1)?.args.groups.includes('germany'));
    assert.deepEqual((await lastShellPrefs(page)).groups, ['iran', 'germany'], `${locale}: followed before the dialog ends`);
    assert.deepEqual((await lastShellPrefs(page)).weekend, [0, 1], `${locale}: the weekend`);
    page.assertClean();
    await page.close();
  }
});

describe('Next and Back keep one place on every step, and every choice on it can be reached', () => {
  const names = { en: ['Next', 'Back', 'Start'], fa: ['بعدی', 'قبلی', 'شروع'] };
  for (const [locale, width, height] of [['en', 1280, 720], ['fa', 1280, 720], ['en', 380, 720], ['fa', 380, 720], ['fa', 380, 420]]) {
    test(`${locale}, ${width} × ${height} px`, async () => {
      const page = await browser.open('/', { locale, host: { label: 'main' }, viewport: { width, height } });
      const dialog = page.getByRole('dialog');
      await dialog.waitFor();
      const [next, back, start] = names[locale].map((name) => dialog.getByRole('button', { name, exact: true }));
      const nexts = [];
      const backs = [];
      for (let step = 1; step <= 4; step++) {
        nexts.push(await (step < 4 ? next : start).boundingBox());
        if (step > 1) backs.push(await back.boundingBox());
        // Each control of the step, scrolled to where the step's choices scroll, is what lies on top at its middle.
        const hidden = await dialog.evaluate((box) => [...box.querySelectorAll('input, select, button')].filter((control) => {
          control.scrollIntoView({ block: 'nearest' });
          const { left, top, width: w, height: h } = control.getBoundingClientRect();
          const onTop = document.elementFromPoint(left + w / 2, top + h / 2);
          return !(onTop === control || control.contains(onTop) || onTop?.contains(control));
        }).map((control) => control.outerHTML.slice(0, 80)));
        assert.deepEqual(hidden, [], `step ${step}: controls that cannot be reached`);
        if (step < 4) await next.click();
      }
      const [first] = nexts;
      assert.ok(first.y + first.height <= height && first.x >= 0 && first.x + first.width <= width, 'Next is in the window');
      for (const [at, box] of nexts.entries()) assert.deepEqual(box, first, `Next (Start) on step ${at + 1}`);
      for (const [at, box] of backs.entries()) assert.deepEqual(box, backs[0], `Back on step ${at + 2}`);
      page.assertClean();
      await page.close();
    });
  }
});
