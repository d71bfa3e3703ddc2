// The feedback page and queue against a stand-in of the feedback service,
// served by the page server on the page's own origin (where a plain browser
// sends the page's service requests): queuing while the service is down,
// sending on "online", the honeypot, two windows flushing at once, a
// difficulty too large to solve, and storage that takes nothing.
import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { leadingZeroBits } from '../unit/leadingZeroBits.mjs';
import { startBrowser } from './browser.mjs';

const queueKey = 'nv-feedback-queue';
const onboarded = { 'nv-settings': '{"onboarded":true}' };
/** Chromium logs every answer with an error status, the stand-in's 503 too. */
const serviceDown = [/status of 503/];
const sentText = 'Thank you. Your feedback was sent.';
const queuedText = "Saved. We'll send it when the feedback service can be reached.";

/** The stand-in service's state; each test sets what it needs. */
let service;
function resetService() {
  service = { challengeStatus: 200, submitStatus: 202, difficulty: 8, delay: 0, challenges: 0, bodies: [], rejected: [] };
}

function readBody(req) {
  return new Promise((resolve) => {
    const chunks = [];
    req.on('data', (chunk) => chunks.push(chunk));
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
  });
}

const routes = {
  async '/api/v1/public/feedback/challenge'(req, res) {
    const number = ++service.challenges;
    if (service.delay) await new Promise((resolve) => setTimeout(resolve, service.delay));
    res.writeHead(service.challengeStatus, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify({ id: `c${number}`, nonce: `nonce-${number}`, difficulty: service.difficulty, expires: '2099-01-01T00:00:00Z', mac: `mac${number}` }));
  },
  async '/api/v1/public/feedback'(req, res) {
    const body = JSON.parse(await readBody(req));
    const solved = req.method === 'POST' && req.headers['content-type'] === 'application/json' && leadingZeroBits(body.nonce, body.solution) >= body.difficulty;
    (solved ? service.bodies : service.rejected).push(body);
    res.writeHead(solved ? service.submitStatus : 400);
    res.end();
  },
  '/blank'(req, res) {
    res.writeHead(200, { 'Content-Type': 'text/html' });
    res.end('<!doctype html><title>blank</title>');
  },
};

let browser;
before(async () => { browser = await startBrowser({ routes }); });
after(async () => { await browser?.close(); });
beforeEach(resetService);

const storedQueue = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? '[]'), queueKey);

async function send(page, message) {
  await page.getByLabel('Message').fill(message);
  await page.getByRole('button', { name: 'Send' }).click();
}

test('the service down gives "queued"; the "online" event then sends the entry', async () => {
  service.challengeStatus = 503;
  const page = await browser.open('/feedback', { storage: onboarded, expectErrors: serviceDown });
  assert.equal(await page.getByLabel('Subject', { exact: true }).inputValue(), 'suggestion');
  await page.getByLabel('Name (optional)').fill(' Sara ');
  await send(page, '  The poem repeats.  ');
  await page.getByText(queuedText).waitFor();
  const [entry] = await storedQueue(page);
  assert.deepEqual({ ...entry, queuedAt: undefined }, {
    name: 'Sara', email: '', title: 'Suggestion', body: 'The poem repeats.', diagnostics: true, locale: 'en', queuedAt: undefined,
  });
  // The form is cleared, the subject and the diagnostics box keep their values.
  assert.equal(await page.getByLabel('Message').inputValue(), '');
  assert.equal(await page.getByLabel('Name (optional)').inputValue(), '');

  service.challengeStatus = 200;
  service.difficulty = 16;
  await page.evaluate(() => window.dispatchEvent(new Event('online')));
  await page.waitForFunction((key) => localStorage.getItem(key) === '[]', queueKey);
  assert.equal(service.bodies.length, 1);
  const body = service.bodies[0];
  assert.deepEqual(Object.keys(body), [
    'challengeId', 'nonce', 'difficulty', 'expires', 'mac', 'solution', 'website', 'name', 'email', 'title', 'body', 'appVersion', 'os', 'locale',
  ]);
  assert.deepEqual([body.website, body.appVersion, body.os, body.locale, body.mac], ['', 'web', 'linux', 'en', `mac${service.challenges}`]);
  page.assertClean();
  await page.close();
});

test('a day\'s link preselects the wrong date; a 202 says "sent" and clears the form', async () => {
  const page = await browser.open(`/feedback/${encodeURIComponent('12 Mehr 1403')}`, { storage: onboarded });
  assert.equal(await page.getByLabel('Subject', { exact: true }).inputValue(), 'wrongDate');
  assert.equal(await page.getByLabel('Subject details').inputValue(), '12 Mehr 1403');
  await page.getByLabel('Include app version').uncheck();
  await send(page, 'Wrong holiday');
  await page.getByText(sentText).waitFor();
  assert.deepEqual(await storedQueue(page), []);
  const body = service.bodies[0];
  assert.equal(body.title, 'Wrong date or event: 12 Mehr 1403');
  assert.equal('appVersion' in body || 'os' in body || 'locale' in body, false);
  assert.equal(await page.getByLabel('Subject details').inputValue(), '');
  assert.equal(await page.getByLabel('Subject', { exact: true }).inputValue(), 'wrongDate');
  assert.equal(await page.getByLabel('Include app version').isChecked(), false);
  page.assertClean();
  await page.close();
});

test('a filled honeypot or a bad e-mail sends nothing and says nothing', async () => {
  const page = await browser.open('/feedback', { storage: onboarded });
  await page.getByLabel('Email (optional, for a reply only)').fill('sara@example.org ');
  await page.getByText("That email address doesn't look right.").waitFor();
  await send(page, 'First');
  await page.getByLabel('Email (optional, for a reply only)').fill('');
  await page.locator('input[name="website"]').evaluate((input) => {
    input.value = 'https://spam.example';
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await send(page, 'Buy now');
  await page.waitForTimeout(300);
  assert.equal(service.challenges, 0);
  assert.equal(await page.evaluate((key) => localStorage.getItem(key), queueKey), null);
  assert.equal(await page.locator('form [aria-live="polite"]').innerText(), '');
  assert.equal(await page.getByLabel('Message').inputValue(), 'Buy now');
  page.assertClean();
  await page.close();
});

test('two windows flushing at start send each entry once', async () => {
  service.delay = 300;
  const first = await browser.open(null);
  const second = await browser.openIn(first.context(), null);
  await first.goto(browser.url + '/blank');
  const queued = ['one', 'two', 'three'].map((body, at) => ({
    name: '', email: '', title: 'Other', body, diagnostics: false, locale: 'en', queuedAt: `2026-12-0${at + 1}T00:00:00.000Z`,
  }));
  await first.evaluate(([key, entries, settings]) => {
    localStorage.setItem(key, JSON.stringify(entries));
    localStorage.setItem('nv-settings', settings);
  }, [queueKey, queued, onboarded['nv-settings']]);
  await Promise.all([first.goto(browser.url + '/convert'), second.goto(browser.url + '/feedback')]);
  await first.waitForFunction((key) => localStorage.getItem(key) === '[]', queueKey, { timeout: 60000 });
  // Give a second, overlapping flush time to show itself.
  await first.waitForTimeout(1000);
  assert.deepEqual(service.bodies.map((body) => body.body).sort(), ['one', 'three', 'two']);
  assert.equal(service.challenges, 3);
  first.assertClean();
  second.assertClean();
  await second.close();
  await first.close();
});

test('a difficulty of 30 is refused at once and the entry stays queued', async () => {
  service.difficulty = 30;
  const page = await browser.open('/feedback', { storage: onboarded });
  await send(page, 'Hard work');
  // A search at difficulty 30 would take minutes: a busy machine's seconds
  // do not make a refusal look like one.
  await page.getByText(queuedText).waitFor({ timeout: 30_000 });
  // The page still answers: nothing is searching on its thread.
  const frame = page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve('drawn'))));
  let timer;
  const frozen = new Promise((resolve) => { timer = setTimeout(() => resolve('frozen'), 30_000); });
  const answer = await Promise.race([frame, frozen]);
  clearTimeout(timer);
  assert.equal(answer, 'drawn');
  assert.equal(service.bodies.length + service.rejected.length, 0);
  assert.deepEqual((await storedQueue(page)).map((entry) => entry.body), ['Hard work']);
  page.assertClean();
  await page.close();
});

test('storage that takes nothing: sent from memory, or kept in the form with a warning', async () => {
  const page = await browser.open(null, { expectErrors: serviceDown });
  await page.context().addInitScript(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (key === 'nv-feedback-queue') throw new DOMException('full', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
  });
  await page.goto(browser.url + '/blank');
  await page.evaluate((settings) => localStorage.setItem('nv-settings', settings), onboarded['nv-settings']);
  await page.goto(browser.url + '/feedback');
  await page.waitForSelector('html[data-hydrated]');
  await send(page, 'From memory');
  await page.getByText(sentText).waitFor();
  assert.deepEqual(service.bodies.map((body) => body.body), ['From memory']);

  service.challengeStatus = 503;
  await send(page, 'Nowhere to go');
  await page.getByText('Your feedback could not be sent or saved.', { exact: false }).waitFor();
  assert.equal(await page.getByLabel('Message').inputValue(), 'Nowhere to go');
  page.assertClean();
  await page.close();
});

test('an empty message is refused in the page\'s language, and typing clears the refusal', async () => {
  const page = await browser.open('/feedback', { storage: { 'nv-settings': '{"onboarded":true,"locale":"fa"}' } });
  const message = page.getByLabel('پیام');
  await page.getByRole('button', { name: 'ارسال' }).click();
  await page.waitForFunction(() => document.activeElement?.tagName === 'TEXTAREA');
  assert.equal(await message.evaluate((field) => field.validationMessage), 'لطفاً این بخش را پر کنید.');
  await message.fill('سلام');
  assert.deepEqual(await message.evaluate((field) => [field.validity.valid, field.validationMessage]), [true, '']);
  assert.equal(service.challenges, 0, 'nothing was sent for the empty message');
  page.assertClean();
  await page.close();
});

test('a Send that sends nothing clears what the status line said of the message before', async () => {
  service.challengeStatus = 503;
  const page = await browser.open('/feedback', { storage: onboarded, expectErrors: serviceDown });
  const status = page.locator('form [aria-live="polite"]');
  const message = page.getByLabel('Message');
  const email = page.getByLabel('Email (optional, for a reply only)');
  // What the user does after a queued message → the field's own message, if any.
  const cases = [
    ['Send on the empty form', async () => {}, 'Please fill in this field.'],
    ['Send on a message of spaces', () => message.fill('   '), 'Please fill in this field.'],
    ['Send with a bad e-mail', async () => { await message.fill('Second'); await email.fill('sara@'); }, ''],
  ];
  for (const [what, act, says] of cases) {
    await send(page, 'First');
    await page.getByText(queuedText).waitFor();
    await act();
    await page.getByRole('button', { name: 'Send' }).click();
    await page.waitForFunction(() => document.querySelector('form [aria-live="polite"]').textContent === '', null, { timeout: 10_000 })
      .catch(() => assert.fail(`${what}: the status still says "${queuedText}"`));
    assert.equal(await message.evaluate((field) => field.validationMessage), says, what);
    assert.equal(await status.innerText(), '', what);
    await email.fill('');
  }
  assert.deepEqual((await storedQueue(page)).map((entry) => entry.body), ['First', 'First', 'First'], 'only the messages sent');
  page.assertClean();
  await page.close();
});
