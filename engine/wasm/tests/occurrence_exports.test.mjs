// Occurrence queries over the module's two stores: before a load, after one,
// after selections, and their record layout and order.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import kavra from './load.mjs';

const builtinText = readFileSync(new URL('../../../app/web/static/data/events.json', import.meta.url), 'utf8');
const builtin = JSON.parse(builtinText);
const NOWRUZ_1405 = 2461121;  // 1 Farvardin 1405
const YEAR = [kavra.jalaliToJdn(1405, 1, 1), kavra.jalaliToJdn(1405, 12, 29)];

function records(list) {
  const out = [];
  for (let i = 0; i < list.length; i += 9) out.push([...list.slice(i, i + 9)]);
  return out;
}

test('before any load every query is empty', () => {
  assert.equal(kavra.occurrences(...YEAR).length, 0);
  assert.equal(kavra.allOccurrences(...YEAR).length, 0);
  assert.equal(kavra.nextHoliday(NOWRUZ_1405, 400).length, 0);
  assert.equal(kavra.substituteGroups(0, NOWRUZ_1405).length, 0);
  kavra.selectEvents(['iran'], [], false);
  assert.equal(kavra.occurrences(...YEAR).length, 0);
});

test('the selected store follows group "iran" until told otherwise', () => {
  kavra.loadEvents(builtinText);
  const iran = builtin.groups.find((group) => group.key === 'iran');
  const members = new Set(iran.events.map((member) => builtin.events.findIndex((event) => event.key === member.event)));
  const selected = records(kavra.occurrences(...YEAR));
  assert.ok(selected.length > 0);
  for (const record of selected) assert.ok(members.has(record[0]), `event ${record[0]} is not in group iran`);
  assert.ok(records(kavra.allOccurrences(...YEAR)).length > selected.length);

  kavra.selectEvents([], [], false);
  assert.equal(kavra.occurrences(...YEAR).length, 0);
  assert.ok(kavra.allOccurrences(...YEAR).length > 0);
  kavra.selectEvents([], [], true);
  assert.deepEqual([...kavra.occurrences(...YEAR)], [...kavra.allOccurrences(...YEAR)]);

  // A failed load keeps the stores and their selection; a good one resets it.
  assert.throws(() => kavra.loadEvents('[1]'), /^Error: bad_events:/);
  assert.deepEqual([...kavra.occurrences(...YEAR)], [...kavra.allOccurrences(...YEAR)]);
  kavra.loadEvents(builtinText);
  assert.deepEqual(records(kavra.occurrences(...YEAR)), selected);
});

test('record layout and order', () => {
  kavra.loadEvents(builtinText);
  kavra.selectEvents(builtin.groups.map((group) => group.key), [], false);
  const list = records(kavra.occurrences(...YEAR));
  const nowruz = builtin.events.findIndex((event) => event.key === 'nowruz');
  // Nowruz: four days, span index 1 to 4, each a holiday.
  const days = list.filter((r) => r[0] === nowruz && r[6] === 0).map((r) => [r[1], r[3], r[4]]);
  assert.deepEqual(days.slice(0, 4), [[NOWRUZ_1405, 1, 1], [NOWRUZ_1405 + 1, 2, 1], [NOWRUZ_1405 + 2, 3, 1], [NOWRUZ_1405 + 3, 4, 1]]);
  let substitutes = 0;
  for (const [i, r] of list.entries()) {
    if (r[6] === 1) {
      substitutes += 1;
      assert.ok(r[7] >= 0 && r[7] < builtin.groups.length && r[4] === 1 && r[3] === 0);
    } else {
      assert.equal(r[7], -1);
    }
    if (r[4] === 1) assert.equal(r[8], 1);  // every holiday has level 1
    if (i > 0) {
      const p = list[i - 1];
      const order = p[1] - r[1] || p[8] - r[8] || p[0] - r[0] || p[6] - r[6];
      assert.ok(order <= 0, `records ${i - 1} and ${i} out of order`);
    }
  }
  assert.ok(substitutes > 0, 'some followed group grants substitute days');
});

test('nextHoliday and the window edges', () => {
  kavra.loadEvents(builtinText);
  const first = [...kavra.nextHoliday(NOWRUZ_1405 + 1, 400)];
  assert.equal(first[1], NOWRUZ_1405 + 1);
  assert.equal(first[4], 1);
  assert.deepEqual([...kavra.nextHoliday(NOWRUZ_1405, 0)].slice(1, 2), [NOWRUZ_1405]);
  assert.equal(kavra.nextHoliday(NOWRUZ_1405, -1).length, 0);
  assert.ok(kavra.nextHoliday(2147483600, 2147483647).length === 0);  // the window end does not wrap
  // Windows reaching past the supported days are cut to them.
  assert.equal(kavra.occurrences(-2147483648, 1925674).length, 0);
  assert.equal(kavra.allOccurrences(3108695, 2147483647).length, 0);
  assert.equal(kavra.occurrences(YEAR[1], YEAR[0]).length, 0);  // reversed
  const wide = kavra.occurrences(YEAR[0] - 5000, YEAR[1]);
  assert.ok(wide.length > kavra.occurrences(...YEAR).length);
});

test('substituteGroups names every followed group that moves a holiday to the day', () => {
  kavra.loadEvents(builtinText);
  const group = (key) => builtin.groups.findIndex((g) => g.key === key);
  const boxingDay = builtin.events.findIndex((event) => event.key === 'boxing-day');
  // Boxing Day 2026 is a Saturday; both the United Kingdom and Australia give Monday 28 December.
  const monday = kavra.gregorianToJdn(2026, 12, 28);
  const substituteOf = () => records(kavra.occurrences(monday, monday)).find((r) => r[0] === boxingDay && r[6] === 1);
  kavra.selectEvents(['canada', 'united-kingdom'], [], false);
  assert.deepEqual([...kavra.substituteGroups(boxingDay, monday)], [group('united-kingdom')]);
  kavra.selectEvents(['canada', 'united-kingdom', 'australia'], [], false);
  assert.deepEqual([...kavra.substituteGroups(boxingDay, monday)], [group('united-kingdom'), group('australia')]);
  assert.equal(substituteOf()[7], group('united-kingdom'));  // the one record carries the first
  // Canada keeps Boxing Day off without a substitute day; the holiday's own day is none.
  kavra.selectEvents(['canada'], [], false);
  assert.equal(kavra.substituteGroups(boxingDay, monday).length, 0);
  assert.equal(substituteOf(), undefined);
  kavra.selectEvents(['united-kingdom'], [], false);
  assert.equal(kavra.substituteGroups(boxingDay, monday - 2).length, 0);
  // Days outside the supported ones and unknown events give none.
  assert.equal(kavra.substituteGroups(boxingDay, -2147483648).length, 0);
  assert.equal(kavra.substituteGroups(boxingDay, 2147483647).length, 0);
  assert.equal(kavra.substituteGroups(-1, monday).length, 0);
});
