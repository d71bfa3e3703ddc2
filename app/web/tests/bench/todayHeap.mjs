// Benchmark of what the page keeps in Chromium's JavaScript heap on the
// built-in data (recorded by `make bench`, not a test): the Today page once
// it shows the quote of the day (quotes and history are then read), and the
// history and quotes pages opened from it by the side navigation. Each figure
// is taken after two forced collections (CDP HeapProfiler.collectGarbage, then
// Runtime.getHeapUsage's usedSize), as the median of fresh pages. Every
// figure also holds the test driver's own script (about 0.7 MB).
import { startBrowser } from '../browser/browser.mjs';

const rounds = 5;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MB`;
const spread = (values) => `${mb(median(values))} (${mb(Math.min(...values))} to ${mb(Math.max(...values))})`;

/** Runs two frames and a task later, so that work queued after a paint has run. */
const settle = (page) => page.evaluate(() => new Promise((resolve) => {
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 50)));
}));

async function keptHeap(page) {
  await settle(page);
  const session = await page.context().newCDPSession(page);
  await session.send('HeapProfiler.enable');
  for (let pass = 0; pass < 2; pass++) await session.send('HeapProfiler.collectGarbage');
  const { usedSize } = await session.send('Runtime.getHeapUsage');
  await session.detach();
  return usedSize;
}

const browser = await startBrowser();
try {
  const figures = { today: [], history: [], quotes: [] };
  for (let round = 0; round < rounds; round++) {
    const context = await browser.browser.newContext({ viewport: { width: 1200, height: 900 } });
    const page = await browser.openIn(context, null, { storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale: 'en' }) } });
    page.setDefaultTimeout(60_000);
    const read = ['quotes.json', 'history.json'].map((name) => page.waitForResponse((response) => response.url().endsWith(`/data/${name}`)));
    await page.goto(browser.url + '/');
    await Promise.all(read);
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
  }
  console.log(`JavaScript heap kept (Chromium, after two forced collections, median of ${rounds} fresh pages):`);
  console.log(`  Today page with the quote of the day shown: ${spread(figures.today)}`);
  console.log(`  then the history page opened: ${spread(figures.history)}`);
  console.log(`  then the quotes page opened: ${spread(figures.quotes)}`);
} finally {
  await browser.close();
}
