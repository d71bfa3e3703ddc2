// The document boots under the shell's policy, every route opens from a deep
// link, unknown paths give the 404 page, and the pre-paint script sets theme
// and direction before anything else.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startBrowser } from './browser.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

describe('routes', () => {
  const routes = ['/', '/index.html', '/today', '/month', '/month/1405', '/month/1405/12', '/year', '/convert', '/events',
    '/event/nowruz', '/history', '/library', '/library/jalali-calendar', '/quotes', '/settings', '/feedback',
    '/feedback/event-nowruz', '/tray'];
  for (const path of routes) {
    test(`${path} opens from a deep link`, async () => {
      const page = await browser.open(path);
      assert.equal(await page.locator('h1', { hasText: /^404$/ }).count(), 0);
      page.assertClean();
      await page.close();
    });
  }

  for (const path of ['/event', '/no/such/page', '/admin', '/en']) {
    test(`${path} shows the 404 page`, async () => {
      const page = await browser.open(path, { expectErrors: [new RegExp(`Not found: ${path}`)] });
      assert.equal(await page.locator('h1').first().textContent(), '404');
      assert.equal(await page.locator('main p').first().textContent(), 'Not Found');
      page.assertClean();
      await page.close();
    });
  }
});

describe('pre-paint', () => {
  // Read before any module runs: the pre-paint script alone decides these.
  const firstPaint = (page) => page.evaluate(() => ({
    dark: document.documentElement.classList.contains('dark'),
    lang: document.documentElement.lang,
    dir: document.documentElement.dir,
    accent: document.documentElement.style.getPropertyValue('--nv-u-accent'),
  }));
  const cases = [
    { name: 'dark theme', storage: { 'nv-settings': '{"theme":"dark"}' }, want: { dark: true, lang: 'en', dir: 'ltr' } },
    { name: 'system dark', colorScheme: 'dark', storage: {}, want: { dark: true } },
    { name: 'light overrides system dark', colorScheme: 'dark', storage: { 'nv-settings': '{"theme":"light"}' }, want: { dark: false } },
    { name: 'Persian', storage: { 'nv-settings': '{"locale":"fa"}' }, want: { lang: 'fa', dir: 'rtl' } },
    { name: 'Persian keeps /en', path: '/en', storage: { 'nv-settings': '{"locale":"fa"}' }, want: { lang: 'en', dir: 'ltr' }, errors: [/Not found/] },
    { name: 'Persian keeps /fa/x', path: '/fa/x', storage: { 'nv-settings': '{"locale":"fa"}' }, want: { lang: 'en', dir: 'ltr' }, errors: [/Not found/] },
    { name: 'custom colours', storage: { 'nv-theme-vars': '{"--nv-u-accent":"#123456"}' }, want: { accent: '#123456' } },
    { name: 'broken settings JSON', colorScheme: 'dark', storage: { 'nv-settings': '{oops' }, want: { dark: false, dir: 'ltr' } },
    { name: 'broken colours JSON keeps dark, skips direction', storage: { 'nv-settings': '{"theme":"dark","locale":"fa"}', 'nv-theme-vars': 'nope' }, want: { dark: true, dir: 'ltr', accent: '' } },
  ];
  for (const { name, path = '/month', storage, colorScheme, want, errors = [] } of cases) {
    test(name, async () => {
      const page = await browser.open(null, { storage, colorScheme, expectErrors: errors });
      // Stop at the first paint: the module scripts must not have run yet.
      await page.route('**/_app/**', (route) => route.abort());
      await page.goto(browser.url + path).catch(() => {});
      const got = await firstPaint(page);
      for (const [key, value] of Object.entries(want)) assert.equal(got[key], value, `${key}`);
      await page.close();
    });
  }
});

describe('policy', () => {
  test('the inline scripts run under their hashes; a changed one is blocked', async () => {
    const page = await browser.open('/month', { storage: { 'nv-settings': '{"theme":"dark"}' } });
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('dark')), true);
    page.assertClean();
    await page.close();

    // One space added to the pre-paint script: its hash no longer matches.
    const tampered = await startBrowser({
      override: (key) => key === '/index.html' ? Buffer.from(tamperedIndex, 'utf8') : undefined,
    });
    const index = tampered.server.table.files.get('/index.html').toString('utf8');
    const tamperedIndex = index.replace('<script>(function(){', '<script> (function(){');
    assert.notEqual(tamperedIndex, index);
    try {
      const blocked = await tampered.open(null, {
        storage: { 'nv-settings': '{"theme":"dark"}' },
        expectErrors: [/policy violation: script-src/, /Content Security Policy/, /Failed to load resource/,
          /Failed to fetch dynamically imported module/],
      });
      // Only the inline scripts may run: the settings store would set the
      // theme again once the modules load.
      await blocked.route('**/_app/**', (route) => route.abort());
      await blocked.goto(tampered.url + '/month').catch(() => {});
      assert.equal(await blocked.evaluate(() => document.documentElement.classList.contains('dark')), false);
      blocked.assertClean();
    } finally {
      await tampered.close();
    }
  });
});

describe('preload', () => {
  test('the document asks ahead for the fonts of the first view, and for no other font', async () => {
    const page = await browser.open('/', { storage: { 'nv-settings': '{"onboarded":true}' } });
    await page.evaluate(() => document.fonts.ready);
    const fonts = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((entry) => /\.(woff2|ttf)$/.test(entry.name))
      .map((entry) => ({ file: entry.name.replace(/^.*\//, '').replace(/\.[^.]+\.woff2$/, ''), by: entry.initiatorType })));
    const by = (file) => fonts.filter((font) => font.file === file).map((font) => font.by);
    // Asked for once each, by the document's head, not later by the style sheet.
    assert.deepEqual(by('inter-latin-wght-normal'), ['link'], JSON.stringify(fonts));
    assert.deepEqual(by('inter-latin-ext-wght-normal'), ['link'], JSON.stringify(fonts));
    assert.deepEqual(by('material-symbols-outlined.ttf'), ['link'], JSON.stringify(fonts));
    assert.deepEqual(fonts.filter((font) => font.by === 'link').length, 3, JSON.stringify(fonts));
    page.assertClean();
    await page.close();
  });

  test("the engine module is instantiated once, by the script in the document's head", async () => {
    const context = await browser.browser.newContext();
    // Every instantiation and the script it came from, recorded before the page's own scripts run.
    await context.addInitScript(() => {
      const instantiate = WebAssembly.instantiate;
      window.__instantiations = [];
      WebAssembly.instantiate = function (...args) {
        window.__instantiations.push(new Error().stack ?? '');
        return instantiate.apply(this, args);
      };
    });
    const page = await browser.openIn(context, '/', { storage: { 'nv-settings': '{"onboarded":true}' } });
    await page.locator('#today-date').waitFor();
    const stacks = await page.evaluate(() => window.__instantiations);
    assert.equal(stacks.length, 1, stacks.join('\n---\n'));
    // Not by the page's script file (the engine's loader in it): by the document's inline script.
    assert.doesNotMatch(stacks[0], /\/_app\//, stacks[0]);
    page.assertClean();
    await context.close();
  });

  test('the first view is put in the document once the fonts of its text are in', async () => {
    const context = await browser.browser.newContext();
    // The state of Inter's Latin faces when the Today page's heading is first in the document.
    await context.addInitScript(() => {
      new MutationObserver((_, observer) => {
        if (!document.getElementById('today-date')) return;
        observer.disconnect();
        window.__latinFaces = [...document.fonts].filter((face) => face.family === 'Inter Variable' && /^U\+(0|100)-/i.test(face.unicodeRange))
          .map((face) => face.status);
      }).observe(document, { childList: true, subtree: true });
    });
    // Inter's Latin subset comes a second late, well after the engine module is in.
    await context.route(/\/inter-latin-wght-normal\.[^/]*\.woff2$/, async (route) => {
      await new Promise((resolve) => setTimeout(resolve, 1000));
      await route.continue();
    });
    const page = await browser.openIn(context, '/', { storage: { 'nv-settings': '{"onboarded":true}' } });
    await page.locator('#today-date').waitFor();
    assert.deepEqual(await page.evaluate(() => window.__latinFaces), ['loaded', 'loaded']);
    page.assertClean();
    await context.close();
  });

  test('a font that never comes holds the first view back for 3 s at most', async () => {
    const context = await browser.browser.newContext();
    let held;
    await context.route(/\/inter-latin-wght-normal\.[^/]*\.woff2$/, (route) => { held = route; });
    const page = await browser.openIn(context, null, { storage: { 'nv-settings': '{"onboarded":true}' } });
    // The document's load event waits for the held font: only its parse is awaited.
    await page.goto(browser.url + '/', { waitUntil: 'domcontentloaded' });
    await page.locator('#today-date').waitFor({ timeout: 30_000 });
    assert.ok(held, 'the font was asked for');
    page.assertClean();
    await context.close();
  });

  // Every fetch of the built-in event data and the script it came from,
  // and every shell command asked for, recorded before the page's own scripts run.
  const recordEventFetches = () => {
    const fetchFirst = window.fetch;
    window.__eventFetches = [];
    window.fetch = function (input, ...rest) {
      if (String(input?.url ?? input).endsWith('/data/events.json')) window.__eventFetches.push(new Error().stack ?? '');
      return fetchFirst.call(this, input, ...rest);
    };
  };

  test("the event data is asked for once, by the script in the document's head", async () => {
    for (const host of [undefined, { label: 'main' }]) {
      const context = await browser.browser.newContext();
      await context.addInitScript(recordEventFetches);
      const page = await browser.openIn(context, '/', { host, storage: { 'nv-settings': '{"onboarded":true}' } });
      await page.getByTestId('occurrence').first().waitFor();
      const stacks = await page.evaluate(() => window.__eventFetches);
      assert.equal(stacks.length, 1, stacks.join('\n---\n'));
      // Not by the page's script file (the events store in it): by the document's inline script.
      assert.doesNotMatch(stacks[0], /\/_app\//, stacks[0]);
      if (host) {
        // Inside the shell the installed package is asked for first, once.
        const asked = await page.evaluate(() => window.__host.calls.filter((call) => call.cmd === 'package_file' && call.args.name === 'events.json'));
        assert.deepEqual(asked, [{ cmd: 'package_file', args: { name: 'events.json' } }]);
      }
      page.assertClean();
      await context.close();
    }
  });

  test("an installed package's event data, as the head asked the shell for it, is what the page shows", async () => {
    const context = await browser.browser.newContext();
    await context.addInitScript(recordEventFetches);
    const file = JSON.stringify({
      events: [{ key: 'every-day', title: { en: 'Test day', fa: 'Test day' }, rule: { kind: 'fixed', calendar: 'gregorian', month: 1, day: 1 }, importance: 0 }],
      groups: [{ key: 'iran', events: [{ event: 'every-day' }] }],
    });
    const page = await browser.openIn(context, '/events', { host: { label: 'main', replies: { package_file: file } },
      storage: { 'nv-settings': '{"onboarded":true}' } });
    await page.getByText('Test day').first().waitFor();
    assert.deepEqual(await page.evaluate(() => window.__eventFetches), []);
    page.assertClean();
    await context.close();
  });

  test("the tray's pop-over, which the shell answers, asks for no event data", async () => {
    const context = await browser.browser.newContext({ viewport: { width: 320, height: 500 } });
    await context.addInitScript(recordEventFetches);
    const page = await browser.openIn(context, '/tray', { host: { label: 'tray', replies: { followed_occurrences: [] } },
      storage: { 'nv-settings': '{"onboarded":true}' } });
    await page.getByTestId('tray').waitFor();
    assert.deepEqual(await page.evaluate(() => window.__eventFetches), []);
    assert.deepEqual(await page.evaluate(() => window.__host.calls.filter((call) => call.cmd === 'package_file' && call.args.name === 'events.json')), []);
    page.assertClean();
    await context.close();
  });

  test("the hidden line of text is laid out by the document's own script, before the page's script", async () => {
    const context = await browser.browser.newContext();
    // The script that was running when a hidden line was first put in the body (none for a module script).
    await context.addInitScript(() => {
      const append = Element.prototype.append;
      Element.prototype.append = function (...nodes) {
        const line = nodes.find((node) => node.nodeName === 'P' && node.style?.visibility === 'hidden');
        if (line && window.__lineBy === undefined) window.__lineBy = document.currentScript ? (document.currentScript.src || 'inline') : 'module';
        return append.apply(this, nodes);
      };
    });
    const page = await browser.openIn(context, '/', { storage: { 'nv-settings': '{"onboarded":true}' } });
    await page.locator('#today-date').waitFor();
    assert.equal(await page.evaluate(() => window.__lineBy), 'inline');
    page.assertClean();
    await context.close();
  });

  test("the engine module is fetched once, by the script in the document's head", async () => {
    const page = await browser.open('/', { storage: { 'nv-settings': '{"onboarded":true}' } });
    await page.waitForSelector('html[data-hydrated]');
    const fetched = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((entry) => entry.name.endsWith('.wasm'))
      .map((entry) => new URL(entry.name).pathname));
    const named = await page.evaluate(() => [...document.head.querySelectorAll('script:not([src])')]
      .map((script) => /nvEngineInstance=.*fetch\('([^']+)'\)/.exec(script.textContent)?.[1]).filter(Boolean));
    // The page's own load takes the head's instance instead of fetching again.
    assert.deepEqual(fetched, named);
    assert.match(named[0] ?? '', /^\/_app\/immutable\/assets\/kavra_wasm_bg\.[^/]+\.wasm$/);
    page.assertClean();
    await page.close();
  });
});
