// Personal events where the user keeps them, the Today page's coming-up list
// and the month's day panel, against the fake shell and a fixed clock: the
// Today page adds one; on both, Edit opens the form on the stored event
// (its reminder time included) and a changed title survives a reload and
// reaches the shell (which the page takes again at a reload); Delete acts at
// once and its toast offers Undo, which puts the event back exactly, for its
// 8 s only; the toast's time stands still while the pointer rests on it or
// presses it, and a double click on Delete, or a second click after it,
// deletes one event, not the one that would move up under the pointer: the
// deleted row keeps its place, struck through, exactly while its toast offers
// Undo, and the toast waits while the pointer is on the list; a toast closed
// under the pointer leaves its place empty until the pointer leaves them.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startBrowser } from './browser.mjs';

/** 10 May 2026 (20 Ordibehesht 1405), 10:00 UTC. */
const todayJdn = 2461171;
const now = '2026-05-10T10:00:00Z';
/** A yearly event of today's date, reminded at 07:30: nothing in it is a form default. */
const dentist = {
  id: '0f8e2c1a-6b7d-4e3f-9a1b-2c3d4e5f6a7b', title: 'Dentist', calendar: 'jalali', year: 1399, month: 2, day: 20,
  repeat: 'yearly', remind: true, remindTime: '07:30',
};
const seeded = {
  'nv-settings': JSON.stringify({ onboarded: true }),
  'nv-personal-events': JSON.stringify([dentist]),
};

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

/** Where the rows stand: the Today page's coming-up card, or the day panel of today on the month page. */
const surfaces = [
  // The quote of the day, read after the first paint, comes above the list and moves it down.
  { name: 'the Today page', path: '/', open: (page) => page.locator('article[data-quote]').waitFor(),
    area: (page) => page.getByRole('region', { name: 'Coming up' }) },
  { name: 'the day panel', path: '/month/1405/2', open: (page) => page.locator(`[data-jdn="${todayJdn}"]`).click(),
    area: (page) => page.getByTestId('day-panel') },
];

async function openOn(surface, storage = seeded) {
  const page = await browser.open(surface.path, { clockAt: now, timezoneId: 'UTC', storage, host: { label: 'main' } });
  await surface.open(page);
  return page;
}

/** The list the shell was sent last, and the list in storage. */
const lastSent = (page) => page.evaluate(() => window.__host.calls.filter((c) => c.cmd === 'set_personal_events').at(-1)?.args.events);
const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('nv-personal-events')));
const rows = (surface, page) => surface.area(page).getByTestId('personal-occurrence');
const form = (page) => page.getByTestId('personal-form');

test('the Today page adds a personal event on today', async () => {
  const [today] = surfaces;
  const page = await openOn(today, { 'nv-settings': JSON.stringify({ onboarded: true }) });
  await today.area(page).getByRole('button', { name: '+ Add a personal event' }).click();
  await form(page).getByLabel('Title').fill('Plant the tree');
  await form(page).getByRole('button', { name: 'Save' }).click();
  await form(page).waitFor({ state: 'detached' });
  const [{ id, ...added }] = await lastSent(page);
  assert.match(id, /^[0-9a-f-]{36}$/);
  assert.deepEqual(added, { title: 'Plant the tree', calendar: 'jalali', year: 1405, month: 2, day: 20, repeat: 'yearly', remind: true, remindTime: '09:00' });
  assert.deepEqual(await rows(today, page).locator('p').allInnerTexts(),
    ['Plant the tree', 'Personal · reminder at 09:00', '20 Ordibehesht · Asha Vahishta 1405 · today']);
  assert.equal(await today.area(page).getByRole('button', { name: '+ Add a personal event' }).count(), 1, 'the button is back');
  page.assertClean();
  await page.close();
});

for (const surface of surfaces) {
  describe(surface.name, () => {
    test('Edit opens the form at the stored 07:30, and saving it untouched keeps 07:30', async () => {
      const page = await openOn(surface);
      await rows(surface, page).getByRole('button', { name: 'Edit' }).click();
      assert.equal(await form(page).getByLabel('Title').inputValue(), 'Dentist');
      assert.equal(await form(page).getByLabel('Reminder time').inputValue(), '07:30');
      await form(page).getByRole('button', { name: 'Save' }).click();
      await form(page).waitFor({ state: 'detached' });
      assert.deepEqual(await lastSent(page), [dentist]);
      assert.match(await rows(surface, page).innerText(), /reminder at 07:30/);
      page.assertClean();
      await page.close();
    });

    test('a changed title reaches the shell and is still there after a reload', async () => {
      const page = await openOn(surface);
      await rows(surface, page).getByRole('button', { name: 'Edit' }).click();
      await form(page).getByLabel('Title').fill('Dentist, Dr Amini');
      await form(page).getByRole('button', { name: 'Save' }).click();
      await form(page).waitFor({ state: 'detached' });
      assert.deepEqual(await lastSent(page), [{ ...dentist, title: 'Dentist, Dr Amini' }]);
      await page.reload();
      await page.waitForSelector('html[data-hydrated]');
      await surface.open(page);
      assert.equal(await rows(surface, page).locator('p').first().innerText(), 'Dentist, Dr Amini');
      assert.equal(await lastSent(page), undefined, 'nothing is sent at start');
      page.assertClean();
      await page.close();
    });

    test('Delete acts at once; Undo on its toast restores the event exactly', async () => {
      const page = await openOn(surface);
      // The toast's 8 s do not run out while a busy machine is slow.
      await page.clock.pauseAt(new Date(Date.parse(now) + 60_000));
      // Deleted while its form is open: the form goes with it.
      await rows(surface, page).getByRole('button', { name: 'Edit' }).click();
      await form(page).waitFor();
      await rows(surface, page).getByRole('button', { name: 'Delete' }).click();
      await rows(surface, page).waitFor({ state: 'detached' });
      await form(page).waitFor({ state: 'detached' });
      assert.deepEqual(await lastSent(page), []);
      assert.deepEqual(await stored(page), []);
      await page.getByText('Deleted “\u2068Dentist\u2069”.').waitFor();
      await page.getByRole('button', { name: 'Undo' }).click();
      await rows(surface, page).waitFor();
      assert.deepEqual(await lastSent(page), [dentist]);
      assert.deepEqual(await stored(page), [dentist]);
      assert.equal(await page.getByRole('button', { name: 'Undo' }).count(), 0, 'the toast is gone');
      assert.match(await rows(surface, page).innerText(), /Dentist[\s\S]*6 years · reminder at 07:30/);
      page.assertClean();
      await page.close();
    });
  });
}

// The coming-up list may be long: the form of an edited event opens right
// under its row, where the pointer is, and the rows after it make room.
test('Edit on the Today page opens the form under its row, above the rows after it', async () => {
  const [today] = surfaces;
  const later = (title, day) => ({ ...dentist, id: `0f8e2c1a-6b7d-4e3f-9a1b-2c3d4e5f6a${day}`, title, day });
  const page = await openOn(today, {
    ...seeded, 'nv-personal-events': JSON.stringify([dentist, later('Bookshop', 25), later('Tea at the river', 30)]),
  });
  const row = (title) => rows(today, page).filter({ hasText: title });
  await row('Bookshop').getByRole('button', { name: 'Edit' }).click();
  const title = form(page).getByLabel('Title');
  assert.equal(await title.inputValue(), 'Bookshop');
  assert.ok(await title.evaluate((field) => document.activeElement === field), 'the title has the focus');
  const edited = await row('Bookshop').boundingBox();
  const next = await row('Tea at the river').boundingBox();
  const opened = await form(page).boundingBox();
  const under = opened.y - (edited.y + edited.height);
  assert.ok(under >= 0 && under < 16, `right under the row (${under} px below it)`);
  assert.ok(opened.y + opened.height <= next.y, 'above the next row');
  assert.equal(await today.area(page).getByRole('button', { name: '+ Add a personal event' }).count(), 1, 'a new event is still offered');
  page.assertClean();
  await page.close();
});

// An edit saved or cancelled with the keyboard leaves the focus where the
// keyboard goes on: on the edited row's Edit where the form opened under the
// row, on "+ Add a personal event" where the form stood in that button's place.
describe('the focus after an edit', () => {
  const cases = [
    { surface: surfaces[0], key: 'Enter', focus: 'Edit', title: 'Dentist 2' },
    { surface: surfaces[0], key: 'Cancel', focus: 'Edit', title: 'Dentist' },
    { surface: surfaces[1], key: 'Enter', focus: '+ Add a personal event', title: 'Dentist 2' },
    { surface: surfaces[1], key: 'Cancel', focus: '+ Add a personal event', title: 'Dentist' },
  ];
  for (const { surface, key, focus, title } of cases) {
    test(`${surface.name}, ${key}`, async () => {
      const page = await openOn(surface);
      await rows(surface, page).getByRole('button', { name: 'Edit' }).click();
      await page.waitForFunction(() => document.activeElement?.closest('[data-testid="personal-form"]'));
      await page.keyboard.press('End');
      await page.keyboard.type(' 2');
      if (key === 'Enter') await page.keyboard.press('Enter');
      else {
        await form(page).getByRole('button', { name: 'Cancel' }).focus();
        await page.keyboard.press('Enter');
      }
      await form(page).waitFor({ state: 'detached' });
      assert.equal(await rows(surface, page).locator('p').first().innerText(), title);
      const focused = await page.evaluate(() => {
        const active = document.activeElement;
        return !active || active === document.body ? 'nothing' : active.textContent.trim();
      });
      assert.equal(focused, focus, 'the focus once the form has closed');
      assert.ok(await surface.area(page).evaluate((area) => area.contains(document.activeElement)), 'in the same list');
      page.assertClean();
      await page.close();
    });
  }
});

test('Undo is offered for the toast\'s 8 s only', async () => {
  const page = await openOn(surfaces[0]);
  // The page's time stands still from here on but for the steps below.
  await page.clock.pauseAt(new Date(Date.parse(now) + 60_000));
  await rows(surfaces[0], page).getByRole('button', { name: 'Delete' }).click();
  const undo = page.getByRole('button', { name: 'Undo' });
  await undo.waitFor();
  // The pointer leaves the list, which would hold the toast.
  await page.mouse.move(0, 0);
  await page.clock.runFor(7_999);
  assert.equal(await undo.count(), 1, 'still there before 8 s');
  await page.clock.runFor(1);
  await undo.waitFor({ state: 'detached' });
  await page.clock.resume();
  await page.reload();
  await page.waitForSelector('html[data-hydrated]');
  assert.equal(await rows(surfaces[0], page).count(), 0);
  assert.deepEqual(await stored(page), []);
  page.assertClean();
  await page.close();
});

test('the toast stays while the pointer is on it, also past its 8 s, and its Undo still works', async () => {
  const page = await openOn(surfaces[0]);
  await page.clock.pauseAt(new Date(Date.parse(now) + 60_000));
  await rows(surfaces[0], page).getByRole('button', { name: 'Delete' }).click();
  const undo = page.getByRole('button', { name: 'Undo' });
  await undo.hover();
  await page.clock.runFor(30_000);
  // A slow press: down, a long time, up.
  await page.mouse.down();
  await page.clock.runFor(5_000);
  await page.mouse.up();
  await rows(surfaces[0], page).waitFor();
  assert.deepEqual(await stored(page), [dentist]);
  assert.equal(await undo.count(), 0, 'Undo closed its toast');
  page.assertClean();
  await page.close();
});

test('a toast the pointer has left goes after what was left of its time, and not at once', async () => {
  const page = await openOn(surfaces[0]);
  await page.clock.pauseAt(new Date(Date.parse(now) + 60_000));
  await rows(surfaces[0], page).getByRole('button', { name: 'Delete' }).click();
  const undo = page.getByRole('button', { name: 'Undo' });
  await page.mouse.move(0, 0);
  await page.clock.runFor(7_500);
  await undo.hover();
  await page.clock.runFor(10_000);
  await page.mouse.move(5, 5);
  await page.clock.runFor(1_999);
  assert.equal(await undo.count(), 1, 'still there just after the pointer left');
  await page.clock.runFor(1);
  await undo.waitFor({ state: 'detached' });
  page.assertClean();
  await page.close();
});

const witness = { ...dentist, id: '1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d', title: 'Witness', remind: false };
const baker = { ...dentist, id: '2b3c4d5e-6f7a-4b8c-9d0e-1f2a3b4c5d6e', title: 'Baker', remind: false };

test('a double click on Delete deletes one event, not the next one moving up under the pointer', async () => {
  const [, panel] = surfaces;
  const page = await openOn(panel, { ...seeded, 'nv-personal-events': JSON.stringify([dentist, witness]) });
  await page.clock.pauseAt(new Date(Date.parse(now) + 60_000));
  await rows(panel, page).first().getByRole('button', { name: 'Delete' }).dblclick();
  await page.getByRole('button', { name: 'Undo' }).waitFor();
  assert.deepEqual(await stored(page), [witness]);
  assert.equal(await page.getByRole('button', { name: 'Undo' }).count(), 1, 'one toast');
  page.assertClean();
  await page.close();
});

test('a second click where Delete was deletes nothing more; the row keeps its place while its Undo is offered', async () => {
  for (const surface of surfaces) {
    const page = await openOn(surface, { ...seeded, 'nv-personal-events': JSON.stringify([dentist, witness, baker]) });
    await page.clock.pauseAt(new Date(Date.parse(now) + 60_000));
    const button = rows(surface, page).first().getByRole('button', { name: 'Delete' });
    await button.scrollIntoViewIfNeeded();
    const place = await button.boundingBox();
    const [x, y] = [place.x + place.width / 2, place.y + place.height / 2];
    await page.mouse.click(x, y);
    await page.getByRole('button', { name: 'Undo' }).waitFor();
    // A click of its own (not the second of a double click) at the same place.
    await page.mouse.click(x, y);
    assert.deepEqual(await stored(page), [witness, baker], surface.name);
    assert.equal(await page.getByRole('button', { name: 'Undo' }).count(), 1, `${surface.name}: one toast`);
    const gone = surface.area(page).getByTestId('deleted-occurrence');
    assert.equal(await gone.innerText().then((text) => text.split('\n')[0]), 'Dentist', `${surface.name}: kept in its place`);
    assert.deepEqual(await rows(surface, page).locator('p:first-child').allInnerTexts(), ['Witness', 'Baker']);
    assert.equal((await rows(surface, page).first().boundingBox()).y > place.y, true, `${surface.name}: the next row has not moved up`);
    // The pointer goes to the toast's Undo: the row stays, struck through, while Undo is offered.
    await page.getByRole('button', { name: 'Undo' }).hover();
    assert.equal(await gone.count(), 1, `${surface.name}: still in its place`);
    await page.getByRole('button', { name: 'Undo' }).click();
    await gone.waitFor({ state: 'detached' });
    assert.deepEqual(await rows(surface, page).locator('p:first-child').allInnerTexts(), ['Dentist', 'Witness', 'Baker']);
    assert.ok(Math.abs((await rows(surface, page).first().getByRole('button', { name: 'Delete' }).boundingBox()).y - place.y) < 1,
      `${surface.name}: back in its place`);
    assert.deepEqual(await stored(page), [dentist, witness, baker], `${surface.name}: back by Undo`);
    page.assertClean();
    await page.close();
  }
});

test('a deleted row is struck through exactly while its toast offers Undo, with the pointer on the list or away', async () => {
  for (const surface of surfaces) {
    const page = await openOn(surface, { ...seeded, 'nv-personal-events': JSON.stringify([dentist, witness, baker]) });
    await page.clock.pauseAt(new Date(Date.parse(now) + 60_000));
    const struck = surface.area(page).getByTestId('deleted-occurrence');
    const undo = page.getByRole('button', { name: 'Undo' });
    /** The struck-through rows and the toasts' Undo buttons, which must agree. */
    const agree = async (titles, when) => {
      const shown = await struck.locator('p:first-child').allInnerTexts();
      const offered = await page.locator('div[aria-live] > div').allInnerTexts();
      assert.deepEqual(shown, titles, `${surface.name}, ${when}: the struck rows`);
      assert.deepEqual(offered.map((text) => /Deleted “\u2068?(.*?)\u2069?”/.exec(text)?.[1] ?? text), titles,
        `${surface.name}, ${when}: the toasts`);
    };
    const deleteRow = async (title) => {
      const button = rows(surface, page).filter({ hasText: title }).getByRole('button', { name: 'Delete' });
      await button.scrollIntoViewIfNeeded();
      await button.click();
      await undo.filter({ visible: true }).first().waitFor();
    };
    await deleteRow('Dentist');
    // The pointer leaves the list: Dentist's toast runs its time (3 s of its 8 s).
    await page.mouse.move(0, 0);
    await page.clock.runFor(5_000);
    await agree(['Dentist'], 'after 5 s away');
    await deleteRow('Witness');
    // A minute with the pointer resting on the list: the toasts wait with their rows.
    await page.clock.runFor(60_000);
    await agree(['Dentist', 'Witness'], 'a minute on the list');
    await page.mouse.move(0, 0);
    await agree(['Dentist', 'Witness'], 'the pointer just gone');
    await page.clock.runFor(2_999);
    await agree(['Dentist', 'Witness'], 'before the 3 s left of Dentist\'s toast');
    await page.clock.runFor(1);
    await struck.filter({ hasText: 'Dentist' }).waitFor({ state: 'detached' });
    await agree(['Witness'], 'after them');
    await page.clock.runFor(8_000 - 3_000 - 1);
    await agree(['Witness'], 'before the 8 s of Witness\'s toast');
    await page.clock.runFor(1);
    await struck.waitFor({ state: 'detached' });
    await agree([], 'after them');
    assert.deepEqual(await rows(surface, page).locator('p:first-child').allInnerTexts(), ['Baker']);
    assert.deepEqual(await stored(page), [baker]);
    page.assertClean();
    await page.close();
  }
});

// Two toasts, the lower one closed with its button: the other stays where the
// user saw it, so that a click there is its Undo; once the pointer has left
// the toasts, the empty place goes and the other closes up to the corner.
test('a closed toast leaves its place empty while the pointer is on the toasts', async () => {
  const [today] = surfaces;
  for (const width of [1100, 400]) {
    const page = await browser.open(today.path, {
      clockAt: now, timezoneId: 'UTC', host: { label: 'main' }, viewport: { width, height: 720 },
      storage: { ...seeded, 'nv-personal-events': JSON.stringify([dentist, witness, baker]) },
    });
    await today.open(page);
    await page.clock.pauseAt(new Date(Date.parse(now) + 60_000));
    for (const title of ['Dentist', 'Witness']) {
      await rows(today, page).filter({ hasText: title }).getByRole('button', { name: 'Delete' }).click();
      await page.locator('div[aria-live] > div').filter({ hasText: title }).waitFor();
    }
    const toastOf = (title) => page.locator('div[aria-live] > div').filter({ hasText: title });
    const undo = toastOf('Dentist').getByRole('button', { name: 'Undo' });
    const seen = await undo.boundingBox();
    await toastOf('Witness').getByRole('button', { name: 'Close' }).click();
    await toastOf('Witness').waitFor({ state: 'detached' });
    assert.deepEqual(await undo.boundingBox(), seen, `${width} px: the other toast stays where it was`);
    // The pointer goes from the closed toast's place to the Undo seen, through the gap between them.
    await page.mouse.move(seen.x + seen.width / 2, seen.y + seen.height + 4);
    assert.deepEqual(await undo.boundingBox(), seen, `${width} px: still there, the pointer between the toasts`);
    await page.mouse.move(0, 0);
    await page.waitForFunction((top) => document.querySelector('div[aria-live] > div button').getBoundingClientRect().top > top, seen.y);
    const closedUp = await undo.boundingBox();
    assert.ok(closedUp.y > seen.y + 20, `${width} px: closed up once the pointer left: ${seen.y} → ${closedUp.y}`);
    await undo.click();
    await toastOf('Dentist').waitFor({ state: 'detached' });
    assert.deepEqual(await rows(today, page).locator('p:first-child').allInnerTexts(), ['Dentist', 'Baker'], `${width} px`);
    page.assertClean();
    await page.close();
  }
});
