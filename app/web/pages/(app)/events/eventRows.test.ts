// Rows of the events catalogue: runs of days, order, filters, pages and the
// holiday-source toggle.
import { describe, expect, test } from 'vitest';
import type { EventOccurrence } from '$lib/engine';
import { withPick } from '$lib/settings/picks';
import type { EventRecord, GroupRecord } from '$lib/stores/events.svelte';
import { buildRows, filterRows, pageCount, pageRows, toggledGroups } from './eventRows';

const event = (key: string, extra: Partial<EventRecord> = {}): EventRecord => ({
  key, title: { en: key.toUpperCase(), fa: `فا-${key}` }, summary: { en: `${key} summary`, fa: '' }, ...extra,
});
const at = (eventIndex: number, date: number, extra: Partial<EventOccurrence> = {}): EventOccurrence => ({
  event: eventIndex, date, observed: date, spanIndex: 0, holiday: false, moved: false, substitute: false, level: 1, ...extra,
});
const group = (key: string, kind: string, members: string[]): GroupRecord => ({
  key, kind, name: { en: key, fa: key }, events: members.map((m) => ({ event: m, day_off: true })),
});

describe('buildRows', () => {
  const list = [event('nowruz'), event('feast'), event('never'), event('adjacent'), event('late')];

  test('spans merge into one run; substitutes are skipped; separate occurrences stay separate runs', () => {
    const rows = buildRows(list, [
      at(4, 90),
      at(0, 100, { spanIndex: 1 }), at(0, 101, { spanIndex: 2 }), at(0, 102, { spanIndex: 3 }), at(0, 103, { spanIndex: 4 }),
      at(0, 106, { substitute: true, group: 0 }),
      at(1, 110), at(1, 464),
      // Two one-day occurrences on adjacent days, and a second span right after a first.
      at(3, 200), at(3, 201),
      at(3, 300, { spanIndex: 1 }), at(3, 301, { spanIndex: 2 }), at(3, 302, { spanIndex: 1 }), at(3, 303, { spanIndex: 2 }),
    ]);
    const runs = Object.fromEntries(rows.map((row) => [row.event.key, row.runs]));
    expect(runs.nowruz).toEqual([{ first: 100, last: 103 }]);
    expect(runs.feast).toEqual([{ first: 110, last: 110 }, { first: 464, last: 464 }]);
    expect(runs.adjacent).toEqual([
      { first: 200, last: 200 }, { first: 201, last: 201 }, { first: 300, last: 301 }, { first: 302, last: 303 },
    ]);
    // By first day; events without a day last, in data order.
    expect(rows.map((row) => row.event.key)).toEqual(['late', 'nowruz', 'feast', 'adjacent', 'never']);
  });

  test('equal first days keep the data order', () => {
    const rows = buildRows([event('b'), event('a'), event('c')], [at(2, 5), at(1, 7), at(0, 7)]);
    expect(rows.map((row) => row.event.key)).toEqual(['c', 'b', 'a']);
  });
});

describe('filterRows', () => {
  const list = [
    event('nowruz', { translit: 'Nowruz', origin: 'iranian' }),
    event('yalda', { title: { en: 'Yalda Night', fa: 'شب یلدا' }, summary: { en: 'Longest night', fa: 'بلندترین شب سال' } }),
    event('christmas', { origin: 'christian', description: { en: 'midwinter feast', fa: '' } }),
    event('hidden', { origin: 'kurdish' }),
  ];
  const rows = buildRows(list, []);
  const groups = [group('iran', 'country', ['nowruz', 'yalda']), group('christianity', 'faith', ['christmas'])];
  const keys = (filter: Partial<{ origin: string; source: string; query: string }>) =>
    filterRows(rows, { origin: '', source: '', query: '', ...filter }, groups).map((row) => row.event.key);

  test.each([
    [{}, ['nowruz', 'yalda', 'christmas', 'hidden']],
    [{ query: '  NOWRUZ ' }, ['nowruz']],
    [{ query: 'یلدا' }, ['yalda']],
    [{ query: 'بلندترین' }, ['yalda']],
    [{ query: 'longest' }, ['yalda']],
    // Descriptions are not searched.
    [{ query: 'midwinter' }, []],
    // An event without an origin is Iranian.
    [{ origin: 'iranian' }, ['nowruz', 'yalda']],
    [{ origin: 'christian' }, ['christmas']],
    [{ source: 'iran' }, ['nowruz', 'yalda']],
    [{ source: 'no-such-group' }, []],
    [{ source: 'iran', origin: 'iranian', query: 'night' }, ['yalda']],
  ])('%j keeps %j', (filter, expected) => {
    expect(keys(filter)).toEqual(expected);
  });
});

describe('pages', () => {
  test.each([[0, 1], [1, 1], [50, 1], [51, 2], [2452, 50]])('%i rows: %i pages', (rows, pages) => {
    expect(pageCount(rows)).toBe(pages);
  });

  test('page 2 of 51 rows holds the last row', () => {
    const rows = Array.from({ length: 51 }, (_, i) => i);
    expect(pageRows(rows, 0)).toHaveLength(50);
    expect(pageRows(rows, 1)).toEqual([50]);
  });
});

describe('holiday sources and picks', () => {
  const data = ['iran', 'united-states', 'canada', 'germany'].map((key) => group(key, 'country', []));

  test('a source turned on takes its place in data order', () => {
    const withGermany = toggledGroups(data, ['iran'], 'germany')!;
    expect(withGermany).toEqual(['iran', 'germany']);
    expect(toggledGroups(data, withGermany, 'canada')).toEqual(['iran', 'canada', 'germany']);
  });

  test('the last chosen source stays; keys the data lacks drop out', () => {
    expect(toggledGroups(data, ['iran'], 'iran')).toBeNull();
    expect(toggledGroups(data, ['iran', 'gone'], 'iran')).toBeNull();
    expect(toggledGroups(data, ['gone', 'canada', 'iran'], 'germany')).toEqual(['iran', 'canada', 'germany']);
    expect(toggledGroups(data, ['canada', 'iran'], 'canada')).toEqual(['iran']);
  });

  test('a pick leaves the list and, when ticked, comes back at the end', () => {
    expect(withPick(['a', 'b', 'c'], 'a', true)).toEqual(['b', 'c', 'a']);
    expect(withPick(['a', 'b'], 'b', false)).toEqual(['a']);
    expect(withPick([], 'x', false)).toEqual([]);
  });
});
