// Loading event data into the module's two stores, the selection, the loaded
// file's own texts, and the festival names.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import kavra, { jdnOf, raw } from './load.mjs';

const builtin = readFileSync(new URL('../../../app/web/static/data/events.json', import.meta.url), 'utf8');
const WRONG_TYPE = 'array contains a value of the wrong type';

test('before any load: selecting works and the festival names are there', () => {
  kavra.selectEvents(['iran'], [], false);
  kavra.selectEvents([], [], true);
  const names = kavra.festivalNames().split('\n');
  assert.equal(names.length, 100);
  assert.equal(names[0], 'vaisakhi');
  assert.equal(names[99], 'granth_sampuranta');
  assert.ok(!kavra.festivalNames().includes(' '));
  assert.ok(!kavra.festivalNames().endsWith('\n'));
  // No file's texts yet.
  assert.throws(() => kavra.eventText(0), (error) => error.message === 'no_such_event');
  assert.equal(kavra.eventIndex('nowruz'), -1);
  assert.equal(kavra.eventFileMember('groups'), '');
});

test('loadEvents counts the events, and refuses bad files with bad_events:', () => {
  const count = JSON.parse(builtin).events.length;
  assert.equal(kavra.loadEvents(builtin), count);
  for (const bad of ['[1]', '', '{"events": [', '{"events": [{"key": "x", "rule": {"kind": "weekday_before", "weekday": "Mon", "before": {"calendar": "jalali", "month": 1, "day": 1}}}]}']) {
    assert.throws(() => kavra.loadEvents(bad), (error) => error.message.startsWith('bad_events:') && error.message.length > 11, bad);
  }
  assert.equal(kavra.loadEvents('{"events": []}'), 0);
  assert.equal(kavra.loadEvents(builtin), count);
});

test('loadEvents with the caller\'s count and selection: all or nothing', () => {
  const count = JSON.parse(builtin).events.length;
  const year = [jdnOf(2025, 1, 1), jdnOf(2025, 12, 31)];
  const stores = () => [[...kavra.occurrences(...year)], [...kavra.allOccurrences(...year)]];
  // Two events on 1 and 2 January: "a" kept by group "g", "b" by none.
  const small = JSON.stringify({
    events: [{ key: 'a', rule: { kind: 'fixed', calendar: 'gregorian', month: 1, day: 1 } },
      { key: 'b', rule: { kind: 'fixed', calendar: 'gregorian', month: 1, day: 2 } }],
    groups: [{ key: 'g', events: [{ event: 'a' }] }],
  });
  assert.equal(kavra.loadEvents(builtin, count, ['iran'], []), count);
  const before = stores();
  assert.ok(before[0].length > 0);
  // A count other than the engine's own refuses the file; the stores keep the built-in data.
  for (const expected of [0, 1, 3, count]) {
    assert.throws(() => kavra.loadEvents(small, expected, ['g'], []),
      (error) => error.message === `bad_events:2 events where ${expected} were expected`, String(expected));
    assert.deepEqual(stores(), before);
  }
  // Arguments of the wrong kind fail before the engine sees the text.
  for (const [expected, groups, picks] of [[-1, ['g'], []], [1.5, ['g'], []], ['2', ['g'], []], [2, ['g', 7], []], [2, [], [null]], [2, 'g', []]]) {
    assert.throws(() => kavra.loadEvents(small, expected, groups, picks), undefined, JSON.stringify([expected, groups, picks]));
    assert.deepEqual(stores(), before);
  }
  // The right count loads, with the selection given: group "g" and the pick "b".
  assert.equal(kavra.loadEvents(small, 2, ['g'], ['b']), 2);
  const events = (list) => [...list].filter((_, i) => i % 9 === 0);
  assert.deepEqual(events(kavra.occurrences(...year)), [0, 1]);
  assert.equal(kavra.loadEvents(small, 2, ['g'], []), 2);
  assert.deepEqual(events(kavra.occurrences(...year)), [0]);
  assert.deepEqual(events(kavra.allOccurrences(...year)), [0, 1]);
  // Without a count any number will do, and group "iran" is followed.
  assert.equal(kavra.loadEvents(builtin), count);
  assert.deepEqual(stores(), before);
  // The text may come as its UTF-8 bytes, as a response gives them.
  assert.equal(kavra.loadEvents(small, 2), 2);
  assert.equal(kavra.loadEvents(new TextEncoder().encode(builtin), count, ['iran'], []), count);
  assert.deepEqual(stores(), before);
});

test('numbers read as in the native build, however long', () => {
  const zeros = '0'.repeat(100001);
  // Too small to hold is zero; too large is refused, wherever the digits put the point.
  assert.equal(kavra.loadEvents(`{"events": [], "x": 1${zeros}e-200000}`), 0);
  assert.equal(kavra.loadEvents(`{"events": [], "x": 1${zeros}e-100300}`), 0);
  for (const number of [`0.${zeros}1e200000`, `1${zeros}e-1`, `0.${zeros}1e100400`]) {
    assert.throws(() => kavra.loadEvents(`{"events": [], "x": ${number}}`),
      (error) => error.message.startsWith('bad_events:number out of range at line 1'), number.slice(0, 12));
  }
});

test('a list element that is not a text fails the call before anything changes', () => {
  for (const [groups, events] of [[['iran', 5], []], [[], [null]], ['iran', []], [[], undefined]]) {
    assert.throws(() => kavra.selectEvents(groups, events, false), (error) => error.message === WRONG_TYPE);
  }
  // Many selections leave no block behind.
  const before = raw.memory.buffer.byteLength;
  const groups = Array.from({ length: 50 }, (_, i) => `group-${i}-گروه`);
  for (let i = 0; i < 2000; i += 1) kavra.selectEvents(groups, ['nowruz', 'yalda'], i % 2 === 0);
  assert.equal(raw.memory.buffer.byteLength, before);
});

test('the loaded file\'s texts: each event\'s record, the index of a key, a top-level member', () => {
  const file = JSON.parse(builtin);
  assert.equal(kavra.loadEvents(builtin), file.events.length);
  file.events.forEach((event, index) => assert.deepEqual(JSON.parse(kavra.eventText(index)), event, event.key));
  for (const index of [-1, file.events.length, 0x7fffffff]) {
    assert.throws(() => kavra.eventText(index), (error) => error.message === 'no_such_event', String(index));
  }
  assert.equal(kavra.eventIndex(file.events[7].key), 7);
  assert.equal(kavra.eventIndex('no such event'), -1);
  assert.deepEqual(JSON.parse(kavra.eventFileMember('groups')), file.groups);
  assert.deepEqual(JSON.parse(kavra.eventFileMember('created_at')), file.created_at);
  assert.equal(kavra.eventFileMember('no such member'), '');
  // As the file has them, white space, escapes and repeats included: the first event of a key, the last member of a name.
  const small = '{ "events" : [ {"key":"a","rule":{"kind":"fixed","calendar":"gregorian","month":1,"day":1},"title":{"fa":"\\u0646\u0648"}} ,\n'
    + '{"key":"a","rule":{"kind":"fixed","calendar":"gregorian","month":1,"day":2}} ], "channel": "x", "channel" : "y" }';
  assert.equal(kavra.loadEvents(small), 2);
  assert.equal(kavra.eventText(0), '{"key":"a","rule":{"kind":"fixed","calendar":"gregorian","month":1,"day":1},"title":{"fa":"\\u0646\u0648"}}');
  assert.deepEqual(JSON.parse(kavra.eventText(0)).title, { fa: 'نو' });
  assert.equal(kavra.eventIndex('a'), 0);
  assert.equal(kavra.eventFileMember('channel'), '"y"');
  assert.equal(kavra.eventFileMember('groups'), '');
});

test('a file whose events, groups or members are not objects is refused; the texts stay those loaded before', () => {
  const rule = { kind: 'fixed', calendar: 'gregorian', month: 1, day: 1 };
  const year = [jdnOf(2025, 1, 1), jdnOf(2025, 12, 31)];
  const count = kavra.loadEvents(builtin);
  const before = [kavra.eventText(3), [...kavra.allOccurrences(...year)]];
  for (const bad of [
    { events: [['x', rule]] },
    { events: [{ key: 'x', rule }], groups: [['g', [{ event: 'x' }]]] },
    { events: [{ key: 'x', rule }], groups: [{ key: 'g', events: [['x', true]] }] },
  ]) {
    assert.throws(() => kavra.loadEvents(JSON.stringify(bad)), (error) => /^bad_events:.* must (hold objects|be a list)/.test(error.message), JSON.stringify(bad));
    assert.deepEqual([kavra.eventText(3), [...kavra.allOccurrences(...year)]], before);
    assert.equal(kavra.eventIndex('x'), -1);
  }
  // The same records as objects load.
  assert.equal(kavra.loadEvents(JSON.stringify({ events: [{ key: 'x', rule }], groups: [{ key: 'g', events: [{ event: 'x', day_off: true }] }] })), 1);
  assert.equal(kavra.eventIndex('x'), 0);
  assert.equal(kavra.loadEvents(builtin), count);
});
