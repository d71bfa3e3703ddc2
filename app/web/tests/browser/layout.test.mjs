// The frame around every route: navigation by width, the More sheet in
// history, the stale-data banner and its Retry, "Not saved" coming and going
// without moving the page, the engine failing to load,
// first run in Persian, and the order of the start-up's shell commands.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { startBrowser } from './browser.mjs';

const onboarded = { 'nv-settings': '{"onboarded":true}' };
let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

/** Resizes the page's viewport; once the page has the new width, waits for two of its frames so that its layout follows. */
async function resize(page, viewport) {
  await page.setViewportSize(viewport);
  await page.waitForFunction((width) => window.innerWidth === width, viewport.width);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// Each route is loaded once and looked at in every width: the frame follows
// the window's width as it changes, as it does when the user resizes it.
describe('frame by width', () => {
  const routes = ['/', '/month', '/year', '/convert', '/events', '/history', '/library', '/quotes', '/settings', '/feedback'];
  for (const path of routes) {
    test(path, async () => {
      const page = await browser.open(path, { viewport: { width: 1280, height: 800 }, storage: onboarded });
      for (const width of [719, 720, 1024, 1280]) {
        await resize(page, { width, height: 800 });
        const frame = await page.evaluate(() => {
          const shown = (selector) => {
            const element = document.querySelector(selector);
            return !!element && getComputedStyle(element).display !== 'none';
          };
          const side = document.querySelector('nav[class*="w-16"]');
          const sideShown = !!side && getComputedStyle(side).display !== 'none';
          return {
            header: shown('header'),
            side: sideShown,
            bottom: shown('nav.fixed.bottom-0'),
            // A label kept for screen readers only is one pixel wide.
            labels: sideShown && [...side.querySelectorAll('a > span:not(.nv-icon)')].some((span) => span.getBoundingClientRect().width > 1),
          };
        });
        assert.equal(frame.header, true, `${width} px: header`);
        assert.equal(frame.side, width >= 720, `${width} px: side navigation`);
        assert.equal(frame.bottom, width < 720, `${width} px: bottom bar`);
        assert.equal(frame.labels, width >= 1024, `${width} px: labels`);
      }
      page.assertClean();
      await page.close();
    });
  }

  test('the tray page has no frame', async () => {
    const tray = await browser.open('/tray', { viewport: { width: 320, height: 500 }, storage: onboarded });
    assert.equal(await tray.locator('header').count(), 0);
    tray.assertClean();
    await tray.close();
  });
});

// What the user types into a page is kept when the window changes between
// its layouts (side navigation or bottom bar): the field is the same one,
// its text, caret and focus stay, and the next key lands in it.
test('a field typed into keeps its text and focus across the layouts', async () => {
  for (const [path, label] of [
    ['/convert', 'Year'], ['/events', 'Search events'], ['/history', 'Search history'], ['/library', 'Search'],
    ['/quotes', 'Search quotes'], ['/feedback', 'Message'],
  ]) {
    const page = await browser.open(path, { viewport: { width: 1100, height: 800 }, storage: onboarded });
    const field = page.getByLabel(label, { exact: true });
    await field.click();
    await field.press('End');
    let text = `${await field.inputValue()}1`;
    await page.keyboard.type('1');
    for (const [key, width] of [['2', 400], ['3', 1100]]) {
      await resize(page, { width, height: 800 });
      await page.keyboard.type(key);
      text += key;
      assert.deepEqual(await field.evaluate((input) => [input.value, input.selectionStart, document.activeElement === input]),
        [text, text.length, true], `${path} at ${width} px`);
    }
    page.assertClean();
    await page.close();
  }
});

test('side navigation: every entry named by its label, none with a tooltip, icons only or not', async () => {
  const labels = ['Today', 'Month', 'Year', 'Events', 'Convert', 'Quotes', 'History', 'Library', 'Settings'];
  for (const width of [800, 1280]) {
    const page = await browser.open('/', { viewport: { width, height: 800 }, storage: onboarded });
    const side = page.getByRole('navigation', { name: 'Main' }).and(page.locator('nav[class*="w-16"]'));
    const links = side.getByRole('link');
    assert.equal(await links.count(), labels.length);
    for (const [at, name] of labels.entries()) {
      assert.equal(await side.getByRole('link', { name, exact: true }).count(), 1, `${width} px: ${name}`);
      assert.equal(await links.nth(at).getAttribute('title'), null, `${width} px: a tooltip on ${name}`);
    }
    await side.getByRole('link', { name: 'Month', exact: true }).click();
    await page.waitForURL('**/month');
    page.assertClean();
    await page.close();
  }
});

// With icons only (720 to 1023 px) an entry's name shows beside its icon,
// towards the page, while the pointer rests on it or the keyboard focus is
// on it: within the entry's own row, so never over the entry below.
test('icons only: the name beside the icon on hover and keyboard focus, never over the next entry', async () => {
  for (const [locale, names] of [['en', ['Month', 'Events']], ['fa', ['ماه', 'رویدادها']]]) {
    const page = await browser.open('/', { viewport: { width: 800, height: 800 }, storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale }) } });
    await page.waitForSelector('html[data-hydrated]');
    const side = page.locator('nav[class*="w-16"]');
    const links = side.getByRole('link');
    const column = await side.boundingBox();
    /** The shown name of entry `at`: its box and text, or null while it is hidden. */
    const shown = async (at) => {
      const label = links.nth(at).locator('[data-nav-label]');
      const box = await label.boundingBox();
      return box && box.width > 1 && box.height > 1 ? { box, text: (await label.textContent()).trim() } : null;
    };
    const besideItsEntry = async (at, name, how) => {
      const name_ = await shown(at);
      assert.ok(name_, `${locale}: no name shown on ${how}`);
      assert.equal(name_.text, name);
      const entry = await links.nth(at).boundingBox();
      const next = await links.nth(at + 1).boundingBox();
      const { box } = name_;
      if (locale === 'fa') assert.ok(box.x + box.width <= column.x + 0.5, `${locale} ${how}: left of the column`);
      else assert.ok(box.x >= column.x + column.width - 0.5, `${locale} ${how}: right of the column`);
      assert.ok(box.y >= entry.y - 0.5 && box.y + box.height <= entry.y + entry.height + 0.5, `${locale} ${how}: within its row`);
      assert.ok(box.y + box.height <= next.y, `${locale} ${how}: over the next entry`);
    };
    assert.equal(await shown(1), null, 'no name at rest');
    await links.nth(1).hover();
    await besideItsEntry(1, names[0], 'hover');
    await page.mouse.move(column.x + column.width + 300, 700);
    assert.equal(await shown(1), null, 'the name goes with the pointer');
    await links.nth(2).focus();
    await page.keyboard.press('Tab');
    await besideItsEntry(3, names[1], 'keyboard focus');
    page.assertClean();
    await page.close();
  }
});

// WebKitGTK ignores the bidirectional isolates (and embeddings) of a text
// that stands directly in a flex or grid box, as an anonymous item: "(.ics)"
// came out as "(ics.)" on the Persian year page. Every such text stands in an
// element of its own.
test('texts with bidirectional isolates never stand directly in a flex or grid box', async () => {
  const found = [];
  for (const [locale, digits] of [['fa', 'auto'], ['en', 'persian']]) {
    const page = await browser.open('/', {
      viewport: { width: 1280, height: 900 }, timezoneId: 'UTC', clockAt: '2025-03-10T08:00:00Z',
      storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale, digits }) },
    });
    for (const path of ['/', '/month/1403/12', '/year', '/convert', '/events', '/event/nowruz', '/history', '/quotes', '/settings']) {
      await page.goto(browser.url + path);
      await page.waitForSelector('html[data-hydrated]');
      if (path.startsWith('/month')) await page.locator('button[data-jdn="2460745"]').click();
      if (path === '/history' || path === '/quotes') await page.locator('p[data-count]').waitFor();
      found.push(...await page.evaluate((where) => {
        const out = [];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          if (!/[\u2066-\u2069\u202a-\u202e]/.test(node.data)) continue;
          if (/flex|grid/.test(getComputedStyle(node.parentElement).display)) out.push(`${where}: ${node.parentElement.tagName} ${node.data}`);
        }
        return out;
      }, `${locale} ${path}`));
    }
    page.assertClean();
    await page.close();
  }
  assert.deepEqual(found, []);
});

// A drop-down list's box leaves room for the whole of its text: the ink of
// its letters, descenders and Persian letters below the line included, fits
// inside the padding, in either language.
describe('drop-down lists do not clip their text', () => {
  /**
   * Selects of the page whose content box is lower than the line of their
   * text (its height in the select's font and line height) or than the ink of
   * its letters: [text, content height, needed height].
   */
  const clipped = (page) => page.evaluate(() => {
    const canvas = document.createElement('canvas').getContext('2d');
    return [...document.querySelectorAll('select')].flatMap((select) => {
      const style = getComputedStyle(select);
      if (style.display === 'none') return [];
      const text = select.selectedOptions[0]?.text ?? '';
      canvas.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
      const metrics = canvas.measureText(`${text} gyپیژ`);
      const line = document.createElement('span');
      line.textContent = text;
      line.style.cssText = `position: absolute; display: inline-block; white-space: pre; font: ${style.font}; line-height: ${style.lineHeight}`;
      select.after(line);
      const needed = Math.max(line.offsetHeight, metrics.actualBoundingBoxAscent + metrics.actualBoundingBoxDescent);
      line.remove();
      const content = select.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
      return content < needed ? [[text, content, Math.ceil(needed)]] : [];
    });
  });

  for (const locale of ['en', 'fa']) {
    test(locale, async () => {
      const first = await browser.open('/', { storage: { 'nv-settings': JSON.stringify({ locale }) } });
      const dialog = first.getByRole('dialog');
      await dialog.waitFor();
      const found = [];
      for (let step = 0; step < 4; step++) {
        found.push(...await clipped(first));
        const next = dialog.getByRole('button', { name: locale === 'fa' ? 'بعدی' : 'Next' });
        if (await next.count()) await next.click();
      }
      await first.close();
      const page = await browser.open('/', { storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale }) } });
      for (const path of ['/settings', '/convert', '/events', '/quotes', '/library', '/feedback']) {
        await page.goto(browser.url + path);
        await page.waitForSelector('html[data-hydrated]');
        found.push(...(await clipped(page)).map((entry) => [path, ...entry]));
      }
      assert.deepEqual(found, []);
      page.assertClean();
      await page.close();
    });
  }
});

// The frame owns scrolling: whatever a page holds (long lists, screen-reader
// texts placed absolutely), scrolling it to its end never moves the document.
// Each route is loaded once per language and looked at wide and narrow.
describe('the document never scrolls', () => {
  const routes = ['/', '/today', '/month', '/year', '/convert', '/events', '/event/nowruz', '/history',
    '/library', '/library/jalali-calendar', '/quotes', '/settings', '/feedback'];
  for (const locale of ['en', 'fa']) {
    test(`${locale}, 1280 and 380 px`, async () => {
      const storage = { 'nv-settings': JSON.stringify({ onboarded: true, locale }) };
      const page = await browser.open('/', { viewport: { width: 1280, height: 800 }, storage });
      const scrolled = [];
      for (const path of routes) {
        await page.goto(browser.url + path);
        await page.waitForSelector('html[data-hydrated]');
        for (const width of [1280, 380]) {
          await resize(page, { width, height: 800 });
          const documentScroll = await page.evaluate(async () => {
            const frame = document.querySelector('main');
            frame.scrollTop = frame.scrollHeight;
            const root = document.scrollingElement;
            root.scrollTop = root.scrollHeight;
            root.scrollLeft = document.documentElement.dir === 'rtl' ? -root.scrollWidth : root.scrollWidth;
            await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
            return {
              top: root.scrollTop, left: root.scrollLeft, height: root.scrollHeight, width: root.scrollWidth,
              windowHeight: window.innerHeight, windowWidth: window.innerWidth,
            };
          });
          const { top, left, height, width: wide, windowHeight, windowWidth } = documentScroll;
          if (top !== 0 || left !== 0 || height > windowHeight || wide > windowWidth) {
            scrolled.push(`${path} at ${width} px ${JSON.stringify(documentScroll)}`);
          }
        }
      }
      assert.deepEqual(scrolled, []);
      page.assertClean();
      await page.close();
    });
  }
});

/** Waits until the element's box has stayed the same for three of the page's frames in a row. */
const settled = (locator) => locator.evaluate((element) => new Promise((done) => {
  let last = '';
  let same = 0;
  const look = () => {
    const box = JSON.stringify(element.getBoundingClientRect());
    same = box === last ? same + 1 : 0;
    last = box;
    if (same >= 3) done();
    else requestAnimationFrame(look);
  };
  look();
}));

// Toasts never cover the page: while one shows, the page's scrolling area
// ends above it. After onboarding in the desktop host the tray tip shows for
// 12 s, and the Today page's poem button, scrolled into view, stays clickable.
// Closing the tip moves nothing, nor does its empty place going once the
// pointer has left it.
describe('the tray tip after onboarding leaves the page clear', () => {
  for (const [locale, width, height] of [['en', 1280, 800], ['en', 380, 800], ['fa', 380, 800], ['fa', 380, 640]]) {
    test(`${locale}, ${width} × ${height} px`, async () => {
      const page = await browser.open('/', {
        viewport: { width, height }, storage: { 'nv-settings': JSON.stringify({ locale }) }, host: { label: 'main' },
        clockAt: '2026-12-15T08:00:00Z', timezoneId: 'UTC',
      });
      // The day's quote, read after the first paint, stands above the poem: on
      // a busy machine it came in after the button had been scrolled into
      // view and pushed it down under the toast. The page is whole once the
      // quote and the fonts are in; from then on the page's time stands
      // still, so the tip's 12 s do not run out while the test looks.
      await page.locator('[data-quote]').waitFor();
      await page.evaluate(() => document.fonts.ready.then(() => undefined));
      const poem = page.getByRole('button', { name: locale === 'fa' ? /فال/ : "Open today's fal" });
      await settled(poem);
      await page.clock.pauseAt(new Date('2026-12-15T08:01:00Z'));
      const dialog = page.getByRole('dialog');
      await dialog.getByRole('button', { name: locale === 'fa' ? 'رد شدن' : 'Skip' }).click();
      await dialog.waitFor({ state: 'detached' });
      const toast = page.locator('[aria-live="polite"].fixed > div').first();
      await toast.waitFor();
      const main = page.locator('main');
      await poem.scrollIntoViewIfNeeded();
      const [toastBox, mainBox] = [await toast.boundingBox(), await main.boundingBox()];
      assert.ok(mainBox.y + mainBox.height <= toastBox.y, `the page ends above the toast: ${JSON.stringify({ mainBox, toastBox })}`);
      const hit = await poem.evaluate((button) => {
        const box = button.getBoundingClientRect();
        const top = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
        return top === button ? 'the button' : `${top?.tagName} ${top?.className}`.slice(0, 120);
      });
      assert.equal(hit, 'the button', 'the poem button is on top where it is drawn');
      // Closing the tip moves nothing: neither the navigation's last entry
      // nor the page scrolled to its end, which the taller area would pull down.
      const lastEntry = page.locator('nav a:visible').last();
      const start = page.locator('main > :first-child');
      await main.evaluate((area) => area.scrollTo({ top: area.scrollHeight }));
      const places = async () => [(await lastEntry.boundingBox()).y, (await start.boundingBox()).y];
      const before = await places();
      await toast.getByRole('button').click();
      await toast.waitFor({ state: 'detached' });
      // While the pointer rests where the tip was, its place stays empty;
      // once the pointer has left it, the area grows once the frame has laid
      // out without it (the page's own clock stands still, so the wait is
      // the test's).
      assert.deepEqual(await places(), before, 'the navigation and the page stay where they were, the pointer on the tip\'s place');
      await page.mouse.move(0, 0);
      for (let tries = 0; (await main.boundingBox()).height <= mainBox.height && tries < 100; tries++) await new Promise((done) => setTimeout(done, 50));
      assert.ok((await main.boundingBox()).height > mainBox.height, 'the page takes the room back');
      assert.deepEqual(await places(), before, 'the navigation and the page stay where they were');
      page.assertClean();
      await page.close();
    });
  }
});

test('at 380 px the search boxes of the list pages take the width of the page', async () => {
  const page = await browser.open('/', { viewport: { width: 380, height: 800 }, storage: onboarded });
  const narrow = [];
  for (const path of ['/events', '/history', '/library', '/quotes']) {
    await page.goto(browser.url + path);
    await page.waitForSelector('html[data-hydrated]');
    const box = await page.getByRole('searchbox').first().boundingBox();
    // 1 rem of page padding on each side.
    if (box.width < 380 - 32 - 1) narrow.push(`${path}: ${box.width}`);
  }
  assert.deepEqual(narrow, []);
  page.assertClean();
  await page.close();
});

test('the More sheet opens in a history entry and Back closes it', async () => {
  const page = await browser.open('/', { viewport: { width: 600, height: 800 }, storage: onboarded });
  await page.getByRole('button', { name: 'More' }).click();
  await page.getByRole('navigation', { name: 'More' }).waitFor();
  await page.goBack();
  await page.getByRole('navigation', { name: 'More' }).waitFor({ state: 'detached' });
  assert.equal(new URL(page.url()).pathname, '/');
  // A link followed from the sheet replaces the sheet's entry: Back returns to the page before it.
  await page.goto(browser.url + '/month');
  await page.waitForSelector('html[data-hydrated]');
  await page.getByRole('button', { name: 'More' }).click();
  await page.getByRole('navigation', { name: 'More' }).getByRole('link', { name: 'Year' }).click();
  await page.waitForURL('**/year');
  await page.goBack();
  await page.waitForURL('**/month');
  page.assertClean();
  await page.close();
});

// The bottom bar tells its current page from the others at a glance in
// either theme: whatever sets the current entry apart (a colour of its own
// text, a mark behind its icon) stands at least 3:1 against what the other
// entries show in its place, as non-text contrast asks of a state.
describe('the bottom bar marks its current page', () => {
  /** [r, g, b, alpha] of a computed colour. */
  const rgba = (text) => {
    const match = /^rgba?\(([^)]*)\)$/.exec(text);
    assert.ok(match, `not an rgb colour: ${text}`);
    const [r, g, b, a = 1] = match[1].split(/[\s,/]+/).filter(Boolean).map(Number);
    return [r, g, b, a];
  };
  /** A colour laid over an opaque ground. */
  const over = ([r, g, b, a], [gr, gg, gb]) => [r * a + gr * (1 - a), g * a + gg * (1 - a), b * a + gb * (1 - a)];
  const luminance = (rgb) => {
    const [r, g, b] = rgb.map((c) => { const s = c / 255; return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4; });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const ratio = (x, y) => {
    const [a, b] = [luminance(x), luminance(y)].sort((p, q) => q - p);
    return (a + 0.05) / (b + 0.05);
  };

  for (const theme of ['light', 'dark']) {
    test(`${theme} theme at 400 px`, async (t) => {
      const page = await browser.open('/month', {
        viewport: { width: 400, height: 800 }, storage: { 'nv-settings': JSON.stringify({ onboarded: true, theme }) },
      });
      await page.waitForFunction((dark) => document.documentElement.classList.contains('dark') === dark, theme === 'dark');
      const drawn = await page.evaluate(() => {
        const bar = document.querySelector('nav.fixed.bottom-0');
        const current = [...bar.querySelectorAll('[aria-current="page"]')];
        const other = bar.querySelector('a:not([aria-current])');
        // The entry and everything in it, element by element: the entries share one shape.
        const colours = (entry) => [entry, ...entry.querySelectorAll('*')].map((element) => {
          const style = getComputedStyle(element);
          return { text: style.color, ground: style.backgroundColor };
        });
        return {
          bar: getComputedStyle(bar).backgroundColor,
          current: current.map((entry) => entry.getAttribute('href')),
          currentColours: current.length ? colours(current[0]) : [],
          otherColours: colours(other),
        };
      });
      assert.deepEqual(drawn.current, ['/month'], 'the current page is marked for assistive technology');
      const bar = rgba(drawn.bar);
      // The strongest difference of a ground (a mark) and of a text colour.
      let ground = 1, text = 1;
      drawn.currentColours.forEach((mine, at) => {
        const theirs = drawn.otherColours[at];
        const myGround = over(rgba(mine.ground), bar), theirGround = over(rgba(theirs.ground), bar);
        ground = Math.max(ground, ratio(myGround, theirGround));
        text = Math.max(text, ratio(over(rgba(mine.text), myGround), over(rgba(theirs.text), theirGround)));
      });
      const best = Math.max(ground, text);
      t.diagnostic(`${theme}: a mark ${ground.toFixed(2)}:1 against the bar, a text colour ${text.toFixed(2)}:1 against the others'`);
      assert.ok(best >= 3, `${theme}: the current page stands apart from the others by ${best.toFixed(2)}:1 only`);
      page.assertClean();
      await page.close();
    });
  }
});

// The router's own link handler waits for a painted frame before it starts
// the new page; the frame's entries start it at once. A task queued right
// after the click runs before any frame's callbacks can end that wait.
test('a navigation entry starts its page at once; one with a modifier key is left to the browser', async () => {
  const cases = [
    ['side column', { width: 1280, height: 800 }, 'nav:not(.fixed) a[href="/month"]'],
    ['bottom bar', { width: 600, height: 800 }, 'nav.fixed.bottom-0 a[href="/month"]'],
  ];
  for (const [where, viewport, selector] of cases) {
    const page = await browser.open('/', { viewport, storage: onboarded });
    const pathAfterOneTask = (ctrl) => page.evaluate(async ([selector, ctrl]) => {
      document.querySelector(selector).dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, button: 0, ctrlKey: ctrl }));
      const channel = new MessageChannel();
      await new Promise((done) => { channel.port1.onmessage = done; channel.port2.postMessage(null); });
      return location.pathname;
    }, [selector, ctrl]);
    // The test cancels a click with Ctrl itself, only to keep its browser on the page.
    await page.evaluate(() => document.addEventListener('click', (event) => event.ctrlKey && event.preventDefault()));
    assert.equal(await pathAfterOneTask(true), '/', where);
    assert.equal(await pathAfterOneTask(false), '/month', where);
    await page.getByRole('grid').waitFor();
    page.assertClean();
    await page.close();
  }
});

test('the document title names the section', async () => {
  const page = await browser.open('/event/nowruz', { storage: onboarded });
  assert.equal(await page.title(), 'Events · Norvel');
  await page.goto(browser.url + '/feedback');
  await page.waitForSelector('html[data-hydrated]');
  assert.equal(await page.title(), 'Send feedback · Norvel');
  await page.close();
});

describe('stale data', () => {
  const eventsText = readFileSync(new URL('../../static/data/events.json', import.meta.url), 'utf8');
  const daysAgo = (days) => new Date(Date.now() - days * 86_400_000).toISOString();

  test('an installed package older than 30 days shows the banner; Retry clears it', async () => {
    const page = await browser.open('/', {
      storage: onboarded,
      host: { replies: { package_file: eventsText, package_info: { channel: 'stable', packageVersion: 7, seq: 40, createdAt: daysAgo(45) } } },
    });
    const banner = page.getByRole('status').filter({ hasText: 'Calendar data may be out of date' });
    await banner.waitFor();
    assert.match(await banner.textContent(), /Last updated/);
    await page.evaluate((createdAt) => { window.__host.replies.package_info.createdAt = createdAt; }, daysAgo(2));
    // There from the start, it leaves the page's top in sight below it; its going moves neither the page nor the navigation.
    const places = () => page.evaluate(() => [document.querySelector('main h1'), document.querySelector('nav a[href="/month"]')]
      .map((el) => { const box = el.getBoundingClientRect(); return [box.left, box.top]; }));
    const before = await places();
    const bannerBottom = await banner.evaluate((el) => el.getBoundingClientRect().bottom);
    assert.ok(before[0][1] >= bannerBottom, `the heading (${before[0][1]}) stands below the banner (${bannerBottom})`);
    await banner.getByRole('button', { name: 'Retry' }).click();
    await banner.waitFor({ state: 'detached' });
    assert.deepEqual(await places(), before);
    page.assertClean();
    await page.close();
  });

  test('the built-in copy is never stale by its age', async () => {
    const page = await browser.open('/', { storage: onboarded });
    await page.waitForTimeout(300);
    assert.equal(await page.getByText('Calendar data may be out of date').count(), 0);
    await page.close();
  });
});

describe('"Not saved" coming and going over the page moves nothing', () => {
  const unsaved = { revision: 1, events: [], unsaved: 'No space left on device (os error 28)' };
  /** The shell says the events are not saved (and keeps saying so when asked), or that they are. */
  const shellSays = (page, reply) => page.evaluate((answer) => {
    if (answer) window.__host.replies.get_personal_events = answer;
    else delete window.__host.replies.get_personal_events;
    window.__host.emit('personal-events-changed', { revision: 1, ...(answer ? { unsaved: answer.unsaved } : {}) });
  }, reply);
  /** Where the Month link, a day of the grid and the month's heading stand, and whether the day is on top at its middle. */
  const places = (page) => page.evaluate(async () => {
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    const at = (el) => { const box = el.getBoundingClientRect(); return [Math.round(box.left), Math.round(box.top)]; };
    const month = [...document.querySelectorAll('a[href="/month"]')].find((link) => link.getClientRects().length > 0);
    const day = document.querySelectorAll('[role=grid] button[data-jdn]')[10];
    const box = day.getBoundingClientRect();
    const onTop = day.contains(document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2));
    return { month: at(month), day: at(day), heading: at(document.querySelector('main h1')), onTop };
  });
  const strip = (page) => page.getByTestId('save-problem');

  for (const [locale, width] of [['en', 1100], ['fa', 1100], ['en', 380]]) {
    test(`${locale} at ${width} px`, async () => {
      const page = await browser.open('/month/1405/11', {
        storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale }) }, host: { label: 'main' }, viewport: { width, height: 720 },
      });
      await page.getByRole('grid').waitFor();
      const before = await places(page);
      assert.equal(before.onTop, true);
      await shellSays(page, unsaved);
      await strip(page).waitFor();
      assert.deepEqual(await places(page), before, 'when it came');
      await shellSays(page, null);
      await strip(page).waitFor({ state: 'detached' });
      assert.deepEqual(await places(page), before, 'when it went');

      // Come again, and the page scrolled to its top: its heading stands below the strip, and stays when the strip goes.
      await shellSays(page, unsaved);
      await strip(page).waitFor();
      await page.locator('main').evaluate((main) => main.scrollTo({ top: 0 }));
      const top = await places(page);
      const stripBottom = await strip(page).evaluate((el) => el.getBoundingClientRect().bottom);
      const heading = await page.locator('main h1').evaluate((el) => el.getBoundingClientRect().top);
      assert.ok(heading >= stripBottom, `the heading (${heading}) stands below the strip (${stripBottom})`);
      await shellSays(page, null);
      await strip(page).waitFor({ state: 'detached' });
      assert.deepEqual(await places(page), top, 'when it went with the page at its top');
      page.assertClean();
      await page.close();
    });
  }
});

describe('start-up without waiting for the event data', () => {
  // The month of Nowruz: its first four days are holidays once the data is in.
  const month = '/month/1405/1';
  const cellLabels = (page) => page.locator('[role=grid] button[data-jdn]').evaluateAll((cells) => cells.map((cell) => cell.getAttribute('aria-label')));

  test('the month grid shows its dates while events.json is held back; its holidays come with the data', async () => {
    const page = await browser.open(null, { storage: onboarded });
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    let asked = false;
    await page.route('**/data/events.json', async (route) => {
      asked = true;
      await held;
      await route.continue();
    });
    await page.goto(browser.url + month);
    await page.locator('[role=grid] [aria-current=date], [role=grid] button[data-jdn]').first().waitFor({ timeout: 60_000 });
    assert.equal(asked, true, 'the event data was asked for at once');
    const before = await cellLabels(page);
    assert.ok(before.length >= 29, `${before.length} day cells`);
    assert.ok(before.every((label) => !/Nowruz|Holiday/.test(label)), 'no event before the data is in');
    // The document is not marked ready while its data is out.
    assert.equal(await page.evaluate(() => document.documentElement.hasAttribute('data-hydrated')), false);
    release();
    await page.waitForSelector('html[data-hydrated]', { timeout: 60_000 });
    await page.waitForFunction(() => [...document.querySelectorAll('[role=grid] button[data-jdn]')]
      .filter((cell) => /Nowruz/.test(cell.getAttribute('aria-label'))).length === 4);
    page.assertClean();
    await page.close();
  });

  test('a failed load of the event data still ends on the stale-data banner, with the dates shown', async () => {
    const page = await browser.open(null, { storage: onboarded, expectErrors: [/Failed to load resource/] });
    await page.route('**/data/events.json', (route) => route.fulfill({ status: 500, body: 'broken' }));
    await page.goto(browser.url + month);
    await page.waitForSelector('html[data-hydrated]', { timeout: 60_000 });
    await page.getByRole('status').filter({ hasText: 'Calendar data may be out of date' }).waitFor();
    const labels = await cellLabels(page);
    assert.ok(labels.length >= 29 && labels.every((label) => !/Nowruz/.test(label)));
    page.assertClean();
    await page.close();
  });
});

test('an engine that fails to load shows the 500 page', async () => {
  const broken = await startBrowser({ override: (key) => (key.endsWith('.wasm') ? Buffer.from('not a module') : undefined) });
  try {
    const page = await broken.open('/month', { storage: onboarded, expectErrors: [/./] });
    assert.equal(await page.locator('h1').first().textContent(), '500');
    assert.equal(await page.locator('main p').first().textContent(), 'Internal Error');
    await page.close();
  } finally {
    await broken.close();
  }
});

test('first run in Persian: right to left, Afghanistan sets a Friday weekend, no dialog after a reload', async () => {
  const page = await browser.open('/', { locale: 'fa-AF' });
  const dialog = page.getByRole('dialog');
  await dialog.waitFor();
  assert.equal(await page.evaluate(() => document.documentElement.dir), 'rtl');
  for (let step = 1; step < 4; step++) await dialog.getByRole('button', { name: 'بعدی' }).click();
  await dialog.getByRole('combobox').selectOption('AF');
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('nv-settings')));
  assert.equal(stored.weekend, 'fri');
  assert.equal(stored.country, 'AF');
  await dialog.getByRole('button', { name: 'شروع' }).click();
  await dialog.waitFor({ state: 'detached' });
  await page.reload();
  await page.waitForSelector('html[data-hydrated]');
  await page.waitForTimeout(200);
  assert.equal(await page.getByRole('dialog').count(), 0);
  page.assertClean();
  await page.close();
});

test('start-up runs in order: data, settings pushes, personal events, then the pending day', async () => {
  // Whatever storage holds, the shell's copy is asked for and nothing is sent over it.
  for (const storage of [{ ...onboarded, 'nv-personal-events': '[]' }, onboarded]) {
    const page = await browser.open('/', { storage, host: { replies: { take_open_day: null } } });
    await page.waitForFunction(() => window.__host.calls.some((call) => call.cmd === 'take_open_day'));
    const order = await page.evaluate(() => window.__host.calls.map((call) => call.cmd));
    const firstOf = (cmd) => order.indexOf(cmd);
    assert.ok(firstOf('package_file') < firstOf('set_tray_prefs'), order.join());
    assert.deepEqual(order.filter((cmd) => cmd.endsWith('_prefs') || cmd.endsWith('_personal_events')).slice(0, 4),
      ['set_tray_prefs', 'set_notification_prefs', 'set_shell_prefs', 'get_personal_events']);
    assert.ok(firstOf('get_personal_events') < firstOf('take_open_day'), order.join());
    assert.equal(firstOf('set_personal_events'), -1, order.join());
    page.assertClean();
    await page.close();
  }
});

/**
 * Bytes that the page's own script allocates while the fake clock runs on
 * for `ms` (CDP's sampling heap profiler, every allocation counted,
 * collected or not). Under the fake clock the same ticks come whatever the
 * machine's load.
 */
async function allocatedWhileIdle(page, ms) {
  const session = await page.context().newCDPSession(page);
  await session.send('HeapProfiler.enable');
  await session.send('HeapProfiler.startSampling', {
    samplingInterval: 512, includeObjectsCollectedByMajorGC: true, includeObjectsCollectedByMinorGC: true,
  });
  await page.clock.runFor(ms);
  const { profile } = await session.send('HeapProfiler.stopSampling');
  await session.detach();
  let bytes = 0;
  const add = (node) => {
    if (node.callFrame.url.includes('/_app/')) bytes += node.selfSize;
    node.children.forEach(add);
  };
  add(profile.head);
  return bytes;
}

// Every second the clock renews the instant that the header's clocks show;
// what reads only today's day number (a month's grid, its rows, the year's
// twelve grids) must not be worked out again at each tick. When it was, an
// idle month page made some 150 kB of garbage a second, which the web
// process held until a collection (about 10 MB more after 40 s).
describe('an idle page does no work at the clock\'s tick but the clocks\'', () => {
  for (const path of ['/month/2025/3', '/year', '/']) {
    test(path, async () => {
      const page = await browser.open(path, {
        viewport: { width: 1280, height: 900 },
        timezoneId: 'UTC',
        clockAt: '2025-03-10T08:00:00Z',
        storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale: 'en' }) },
      });
      await page.clock.runFor(3000);  // the data is in and the first frames are past
      const bytes = await allocatedWhileIdle(page, 10_000);
      assert.ok(bytes < 100_000, `${path}: ${Math.round(bytes / 1024)} kB allocated in 10 ticks of the clock`);
      page.assertClean();
      await page.close();
    });
  }
});

// "Not saved" in Persian: the system's words and the brackets around them
// are one left-to-right piece, drawn in that order, with the Persian cause
// to its right and the sentence's full stop to its left (or on the lines
// before and after it): the brackets pair as «(Permission denied (os error ۱۳))».
describe('the system\'s words of "Not saved" in Persian, with their brackets', () => {
  const places = [['/', 'main', { width: 1100, height: 720 }], ['/', 'main', { width: 400, height: 720 }], ['/tray', 'tray', { width: 320, height: 500 }]];
  for (const [path, label, viewport] of places) {
    test(`${label}, ${viewport.width} px`, async () => {
      const page = await browser.open(path, {
        viewport, locale: 'fa-IR', storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale: 'fa' }) },
        host: { label, replies: { get_personal_events: { revision: 1, events: [], unsaved: 'Permission denied (os error 13)', unsavedCause: 'permission' } } },
      });
      const strip = page.getByTestId('save-problem');
      await strip.waitFor();
      const drawn = await strip.evaluate((element) => {
        const words = element.querySelector('bdi');
        const texts = [];
        const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
        while (walker.nextNode()) if (walker.currentNode.data.trim()) texts.push(walker.currentNode);
        const box = (node, at) => {
          const range = document.createRange();
          range.setStart(node, at);
          range.setEnd(node, at + 1);
          return range.getBoundingClientRect();
        };
        const inWords = texts.filter((node) => words.contains(node));
        const [before, after] = [texts[texts.indexOf(inWords[0]) - 1], texts[texts.indexOf(inWords.at(-1)) + 1]];
        const lastBefore = before.data.trimEnd().length - 1;
        const firstAfter = after.data.length - after.data.trimStart().length;
        return {
          text: words.textContent,
          lefts: inWords.flatMap((node) => [...node.data].map((_, at) => box(node, at).left)),
          tops: inWords.flatMap((node) => [...node.data].map((_, at) => box(node, at).top)),
          words: words.getBoundingClientRect().toJSON(),
          before: { char: before.data[lastBefore], ...box(before, lastBefore).toJSON() },
          after: { char: after.data[firstAfter], ...box(after, firstAfter).toJSON() },
        };
      });
      const where = `${label}, ${viewport.width} px`;
      assert.equal(drawn.text, '(Permission denied (os error ۱۳))', where);
      assert.ok(drawn.tops.every((top) => Math.abs(top - drawn.tops[0]) < 1), `${where}: on one line`);
      assert.ok(drawn.lefts.every((left, at) => at === 0 || left > drawn.lefts[at - 1]), `${where}: left to right: ${drawn.lefts}`);
      const sameLine = (char) => Math.abs(char.top - drawn.words.top) < drawn.words.height / 2;
      assert.equal(drawn.before.char, 'د', where);
      assert.ok(!sameLine(drawn.before) ? drawn.before.top < drawn.words.top : drawn.before.left >= drawn.words.right - 0.5,
        `${where}: the Persian before the words stands to their right: ${JSON.stringify(drawn)}`);
      assert.equal(drawn.after.char, '.', where);
      assert.ok(!sameLine(drawn.after) ? drawn.after.top > drawn.words.top : drawn.after.right <= drawn.words.left + 0.5,
        `${where}: the full stop after the words stands to their left: ${JSON.stringify(drawn)}`);
      page.assertClean();
      await page.close();
    });
  }
});
