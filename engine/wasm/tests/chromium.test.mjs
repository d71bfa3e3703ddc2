// The module in a real browser: headless Chromium loads the loader and the
// module under the page's content security policy (WebAssembly compilation
// allowed by 'wasm-unsafe-eval', no 'unsafe-eval') and converts a date.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const require = createRequire(fileURLToPath(new URL('../../../tools/package.json', import.meta.url)));
const { chromium } = require('playwright-core');

// The policy of the application's main window.
const POLICY =
  "default-src 'self' ipc: http://ipc.localhost; script-src 'self' 'wasm-unsafe-eval'; " +
  "style-src 'self' 'unsafe-inline'; img-src 'self' data:; font-src 'self' data:; " +
  "connect-src 'self' ipc: http://ipc.localhost";

const PAGE = `<!doctype html><meta charset="utf-8"><title>kavra_wasm</title>
<script type="module" src="/page.js"></script>`;

// Records what a page of the application would see.
const PAGE_SCRIPT = `
import init, { gregorianToJdn, jalaliFromJdn, monthGrid } from '/wasm/kavra_wasm.js';
const result = {};
try { eval('1'); result.evalAllowed = true; } catch { result.evalAllowed = false; }
try {
  await init();
  result.day = gregorianToJdn(2025, 3, 21);
  result.jalali = Array.from(jalaliFromJdn(result.day));
  result.cells = monthGrid(0, 1404, 1, 0).length;
  try { gregorianToJdn(2025, 2, 30); } catch (error) { result.error = error.message; }
} catch (error) {
  result.failure = String(error);
}
window.kavraResult = result;
`;

function serve() {
  const files = {
    '/index.html': ['text/html', PAGE],
    '/page.js': ['text/javascript', PAGE_SCRIPT],
    '/wasm/kavra_wasm.js': ['text/javascript', readFileSync(new URL('../kavra_wasm.js', import.meta.url))],
    '/wasm/kavra_wasm.wasm': ['application/wasm', readFileSync(process.env.KAVRA_WASM)],
  };
  const server = createServer((request, response) => {
    const file = files[new URL(request.url, 'http://localhost').pathname];
    if (!file) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': file[0], 'Content-Security-Policy': POLICY });
    response.end(file[1]);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

test('Chromium loads the module under the page policy and converts a date', { timeout: 60000 }, async () => {
  const server = await serve();
  const profile = mkdtempSync(join(tmpdir(), 'kavra-chromium-'));
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: '/usr/bin/chromium',
      headless: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
    const page = context.pages()[0] ?? await context.newPage();
    const violations = [];
    page.on('console', (message) => { if (/Content Security Policy/i.test(message.text())) violations.push(message.text()); });
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
    await page.waitForFunction(() => window.kavraResult !== undefined, null, { timeout: 30000 });
    const result = await page.evaluate(() => window.kavraResult);
    assert.equal(result.failure, undefined);
    assert.equal(result.evalAllowed, false, 'the policy is in force');
    assert.equal(result.day, 2460756);
    assert.deepEqual(result.jalali, [1404, 1, 1, 0]);
    assert.equal(result.cells, 378);
    assert.equal(result.error, 'no_such_day:28');
    // The only violation is the deliberate eval probe.
    assert.ok(violations.every((text) => /eval/i.test(text)), violations.join('\n'));
  } finally {
    await context?.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
