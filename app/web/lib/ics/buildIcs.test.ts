// The iCalendar text on the real engine: a byte-exact file of three items
// with a pinned clock, the day values at year ends, and what changes
// between two exports.
import { readFileSync } from 'node:fs';
import { beforeAll, expect, test } from 'vitest';
import { initEngine } from '$lib/engine';
import { jdnOf, loadRealEngine } from '../../tests/unit/realEngine';
import { buildIcs, icsStamp, type IcsItem } from './buildIcs';
import { icsDate } from './icsDate';

beforeAll(async () => {
  loadRealEngine();
  await initEngine();
});

const pinned = Date.UTC(2025, 2, 21, 6, 7, 8);

const threeItems: IcsItem[] = [
  {
    uid: `nowruz-${jdnOf(2025, 3, 21)}`,
    date: jdnOf(2025, 3, 21),
    summary: 'Nowruz; the Persian New Year, day one',
    description: 'The first day of spring: "a new day".\n1 Farvardin · Fravashi 1404',
    category: 'Persian holiday',
  },
  {
    uid: `yalda-${jdnOf(2025, 12, 31)}`,
    date: jdnOf(2025, 12, 31),
    summary: 'شب یلدا، بلندترین شب سال و جشن زایش دوبارهٔ خورشید',
    description: 'شب چله\r\n۱۰ دی ۱۴۰۴',
    category: 'جشن باستانی',
  },
  {
    uid: 'personal-3f2c8a9e-6b1d-4c7e-9a55-0d4e2b7f1c80-' + jdnOf(600, 1, 1),
    date: jdnOf(600, 1, 1),
    summary: 'Birthday, with cake \\ candles 🎂',
    category: 'Personal',
  },
];

test('three items with a pinned clock give the golden file, byte for byte', () => {
  const golden = readFileSync(new URL('../../tests/unit/fixtures/three-items.ics', import.meta.url), 'utf8');
  expect(buildIcs('Norvel: Persian events 1404', threeItems, pinned)).toBe(golden);
});

test.each([
  [jdnOf(2025, 3, 21), '20250321'],
  [jdnOf(2025, 12, 31) + 1, '20260101'],
  [jdnOf(600, 1, 1), '06000101'],
  [jdnOf(3798, 12, 31), '37981231'],
])('icsDate(%i) is %s', (jdn, want) => {
  expect(icsDate(jdn)).toBe(want);
});

test('the stamp is UTC without a fraction of a second', () => {
  expect(icsStamp(Date.UTC(2025, 0, 2, 3, 4, 5, 999))).toBe('20250102T030405Z');
});

test('two exports at different instants differ only in their DTSTAMP lines', () => {
  const first = buildIcs('x', threeItems, pinned).split('\r\n');
  const second = buildIcs('x', threeItems, pinned + 86_400_000 + 1).split('\r\n');
  const differing = first.filter((line, at) => line !== second[at]);
  expect(differing).toEqual(Array(3).fill('DTSTAMP:20250321T060708Z'));
});

test('no items: the six header lines and the end', () => {
  expect(buildIcs('Norvel: Persian events 1404', [], pinned)).toBe(
    'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Norvel//Persian Calendar//EN\r\nCALSCALE:GREGORIAN\r\n'
    + 'METHOD:PUBLISH\r\nX-WR-CALNAME:Norvel: Persian events 1404\r\nEND:VCALENDAR\r\n',
  );
});
