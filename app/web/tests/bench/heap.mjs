// Benchmark of the JavaScript heap that the built page keeps once it has
// loaded everything its first view needs (recorded by hand or by `make
// bench`, not a test): the Today page and the month page in Chromium, each
// opened afresh in its own context, left to settle (its coming-up list or
// month events drawn, no request for 1 s), then garbage-collected three
// times through the DevTools protocol before Runtime.getHeapUsage reads the
// used size. Chromium's figure, not WebKitGTK's: good for before/after
// comparisons of what the page keeps.
import { startBrowser } from '../browser/browser.mjs';

const ROUNDS = Number(process.env.HEAP_ROUNDS ?? 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

/** What each view shows once the event data is in. */
const views = [
  ['/', '[data-testid="occurrence"]'],
  ['/month/2025/3', '.nv-dots'],
];

const browser = await startBrowser();
try {
  for (const [path, loaded] of views) {
    const used = [];
    for (let round = 0; round < ROUNDS; round++) {
      const context = await browser.browser.newContext({ viewport: { width: 1280, height: 800 } });
      const page = await browser.openIn(context, null, { storage: { 'nv-settings': JSON.stringify({ onboarded: true, locale: 'en' }) } });
      page.setDefaultTimeout(60_000);
      await page.goto(browser.url + path);
      await page.waitForSelector(loaded);
      await page.waitForLoadState('networkidle');
      const session = await context.newCDPSession(page);
      for (let i = 0; i < 3; i++) await session.send('HeapProfiler.collectGarbage');
      used.push((await session.send('Runtime.getHeapUsage')).usedSize);
      page.assertClean();
      await context.close();
    }
    console.log(`JS heap kept by ${path}: median ${mb(median(used))} (${used.map(mb).join(', ')})`);
  }
} finally {
  await browser.close();
}
