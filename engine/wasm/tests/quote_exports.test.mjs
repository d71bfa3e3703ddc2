// loadQuotes and quoteOfDay: the quote store, and event pins matched against
// the all-events store.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import kavra from './load.mjs';

const builtinText = readFileSync(new URL('../../../app/web/static/data/events.json', import.meta.url), 'utf8');
const NOWRUZ_1405 = 2461121;

const quotes = JSON.stringify({
  schema_version: 1,
  people: [{ key: 'x' }],
  quotes: [
    { key: 'a', text: 'rotating', seq: 1, since_day: NOWRUZ_1405 },
    { key: 'b', pinned: { event: 'nowruz' } },
    { key: 'c', pinned: ['gregorian', 12, 25] },
  ],
});

test('nothing before a load; bad files keep what was loaded', () => {
  assert.equal(kavra.quoteOfDay(NOWRUZ_1405), -1);
  assert.throws(() => kavra.loadQuotes('{}'), /missing field `quotes`/);
  assert.equal(kavra.loadQuotes('{"quotes": [], "people": 5}'), 0);
  assert.equal(kavra.quoteOfDay(NOWRUZ_1405), -1);
  assert.equal(kavra.loadQuotes(quotes), 3);
  assert.throws(() => kavra.loadQuotes('{"quotes": [{"seq": -1}]}'));
  assert.throws(() => kavra.loadQuotes('{"quotes": [{"pinned": 5}]}'), /did not match any variant/);
  assert.equal(kavra.quoteOfDay(NOWRUZ_1405 + 1), 0);  // still the file loaded before
});

test('event pins match once events are loaded, on the first day of a span only', () => {
  kavra.loadQuotes(quotes);
  assert.equal(kavra.quoteOfDay(NOWRUZ_1405), 0);  // no event data yet: the rotation
  assert.equal(kavra.quoteOfDay(kavra.gregorianToJdn(2026, 12, 25)), 2);
  kavra.loadEvents(builtinText);
  kavra.selectEvents([], [], false);  // the selection plays no part
  assert.equal(kavra.quoteOfDay(NOWRUZ_1405), 1);
  assert.equal(kavra.quoteOfDay(NOWRUZ_1405 + 1), 0);  // second day of Nowruz
  assert.equal(kavra.quoteOfDay(NOWRUZ_1405 - 1), -1);  // before the rotation's epoch
  assert.equal(kavra.quoteOfDay(2147483647), 0);
  assert.equal(kavra.quoteOfDay(-2147483648), -1);
});
