// Benchmark of what the built page keeps in Chromium's JavaScript heap
// (recorded by `make bench`, not a test): the Today page once its event data
// and its quote of the day are shown (quotes and history are then read), the
// history and quotes pages opened from it by the side navigation, and the
// month page opened afresh with its events drawn. Each figure is taken once
// the page has settled (no request for 0.5 s, two frames and a task), after
// two forced collections (CDP HeapProfiler.collectGarbage, then
// Runtime.getHeapUsage's usedSize), as the median of fresh pages. Chromium's
// figure, not WebKitGTK's: good for before/after comparisons of what the page
// keeps. Every figure also holds the test driver's own script (about 0.7 MB).
import { startBrowser } from '../browser/browser.mjs';

const rounds = Number(process.env.HEAP_ROUNDS ?? 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MB`;
const spread = (values) => `${mb(median(values))} (${mb(Math.min(...values))} to ${mb(Math.max(...values))})`;

async function keptHeap(page) {
  await page.waitForLoadState('networkidle');
  await page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 50)));
  }));
  const session = await page.context().newCDPSession(page);
  await session.send('HeapProfiler.enable');
  for (let pass = 0; pass < 2; pass++) await session.send('HeapProfiler.collectGarbage');
  const { usedSize } = await session.send('Runtime.getHeapUsage');
  await session.detach();
  return usedSize;
}

/** A fresh page at `path` in a context of its own, with an onboarded English user. */
async function freshPage(browser, path) {
  const context = await browser.browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await browser.openIn(context, null, { storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale: 'en' }) } });
  page.setDefaultTimeout(60_000);
  await page.goto(browser.url + path);
  return { context, page };
}

const browser = await startBrowser();
try {
  const figures = { today: [], history: [], quotes: [], month: [] };
  for (let round = 0; round < rounds; round++) {
    const { context, page } = await freshPage(browser, '/');
    await page.locator('[data-testid="occurrence"]').first().waitFor();
    await page.locator('article[data-quote]').waitFor();
    figures.today.push(await keptHeap(page));
    await page.locator('a[href="/history"]').first().click();
    await page.locator('[data-entry]').first().waitFor();
    figures.history.push(await keptHeap(page));
    await page.locator('a[href="/quotes"]').first().click();
    await page.locator('[data-count]:not([data-count="0"])').waitFor();
    figures.quotes.push(await keptHeap(page));
    page.assertClean();
    await context.close();

    const month = await freshPage(browser, '/month/2025/3');
    await month.page.locator('.nv-dots:not([hidden])').first().waitFor();
    figures.month.push(await keptHeap(month.page));
    month.page.assertClean();
    await month.context.close();
  }
  console.log(`JavaScript heap kept (Chromium, after two forced collections, median of ${rounds} fresh pages):`);
  console.log(`  Today page with its events and the quote of the day shown: ${spread(figures.today)}`);
  console.log(`  then the history page opened: ${spread(figures.history)}`);
  console.log(`  then the quotes page opened: ${spread(figures.quotes)}`);
  console.log(`  month page with its events drawn: ${spread(figures.month)}`);
} finally {
  await browser.close();
}
