// The history page's lists on the real engine: eras, search in both
// languages, the month list in both calendars (no Jalali date before
// Jalali year 1), pages and era jumps, and the date column by precision.
import { describe, expect, test, vi } from 'vitest';
import { jdnOf, loadRealEngine } from '../../tests/unit/realEngine';
import { initEngine } from '$lib/engine';
import { setLanguage } from '$lib/text/i18n';
import { readHistory } from '$lib/stores/quotesHistory.svelte';
import { settings } from '$lib/stores/settings.svelte';
import {
  dateColumn, eraOf, eraPage, eraRuns, erasWithEntries, filterHistory, monthList, pageCount, pageOf, timelineList,
} from './historyTimeline';

vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

// The fixtures below are read when the file is collected: the engine comes first.
loadRealEngine();
await initEngine();

function use(locale: 'en' | 'fa'): void {
  Object.assign(settings.data, { locale, digits: 'auto', era: 'ordinary' });
  setLanguage(locale, locale === 'fa');
}

const entry = (key: string, occurred_on: string, precision = 'day', text: Partial<Record<'en' | 'fa' | 'summaryFa', string>> = {}) => ({
  key, occurred_on, precision,
  title: { en: text.en ?? key, fa: text.fa ?? '' },
  summary: { en: '', fa: text.summaryFa ?? '' },
  people: [], sources: [],
});
const entries = (...list: ReturnType<typeof entry>[]) => readHistory(JSON.stringify({ entries: list })).history;

test('eras by the astronomical year', () => {
  expect([-8199, -549, 0, 1, 650, 651, 1500, 1501, 1905, 1906, 1978, 1979, 2026].map(eraOf)).toEqual([
    'before-ce', 'before-ce', 'before-ce', '1-650', '1-650', '651-1500', '651-1500',
    '1501-1905', '1501-1905', '1906-1978', '1906-1978', '1979-', '1979-',
  ]);
});

test('the search looks in both languages, trimmed and ignoring case', () => {
  const list = entries(
    entry('a', '1979-02-11', 'day', { en: 'Revolution', summaryFa: 'انقلاب بهمن' }),
    entry('b', '1906-08-05', 'day', { en: 'Constitution', fa: 'مشروطه' }),
  );
  use('en');
  expect(filterHistory(list, '  بهمن ').map((e) => e.key)).toEqual(['a']);
  expect(filterHistory(list, 'CONSTITUTION').map((e) => e.key)).toEqual(['b']);
  expect(filterHistory(list, '   ').map((e) => e.key)).toEqual(['b', 'a']);
});

describe('the month list', () => {
  const list = entries(
    entry('esfand-1402', '2024-03-10'), // 20 Esfand 1402
    entry('march-1979', '1979-03-01'), // 10 Esfand 1357
    entry('march-month', '1980-03-01', 'month'),
    entry('farvardin', '2025-03-21'), // 1 Farvardin 1404
    entry('before-jalali', '0600-03-05'), // has a day number, but Jalali year below 1
    entry('ancient', '-0300-03-02'), // no day number at all
  );

  test('Gregorian main calendar: this Gregorian month, by day then year', () => {
    expect(monthList(list, 'gregorian', jdnOf(2026, 3, 15)).map((e) => e.key)).toEqual([
      'march-1979', 'ancient', 'before-jalali', 'esfand-1402', 'farvardin',
    ]);
  });

  test('Jalali main calendar: this Jalali month; nothing before Jalali year 1', () => {
    // 14 Esfand 1404
    expect(monthList(list, 'jalali', jdnOf(2026, 3, 5)).map((e) => e.key)).toEqual(['march-1979', 'esfand-1402']);
    expect(monthList(list, 'jalali', jdnOf(2026, 3, 25)).map((e) => e.key)).toEqual(['farvardin']);
  });
});

describe('pages and era jumps', () => {
  // 120 entries: 100 of 1979 and later after 20 before the common era.
  const list = entries(
    ...Array.from({ length: 100 }, (_, i) => entry(`new-${i}`, `${1980 + (i % 40)}-01-01`, 'year')),
    ...Array.from({ length: 20 }, (_, i) => entry(`old-${i}`, `-0${100 + i}-01-01`, 'year')),
  );
  const items = timelineList(list);

  test('eras in order, pages of 50', () => {
    expect(erasWithEntries(items)).toEqual(['before-ce', '1979-']);
    expect(items[0].era).toBe('before-ce');
    expect([0, 1, 50, 51, 120].map(pageCount)).toEqual([1, 1, 1, 2, 3]);
    expect(pageOf(items, 2)).toHaveLength(20);
  });

  test('a page splits into runs of one era; a jump opens the page of the era\'s first entry', () => {
    expect(eraRuns(pageOf(items, 0)).map((run) => [run.era, run.entries.length])).toEqual([['before-ce', 20], ['1979-', 30]]);
    expect(eraPage(items, 'before-ce')).toBe(0);
    const moved = [...items.slice(20, 120), ...items.slice(0, 20)]; // the era's first entry is the 101st pair
    expect(eraPage(moved, 'before-ce')).toBe(2);
  });
});

describe('date column', () => {
  const [bce, month, early, dated] = entries(
    entry('bce', '-0549-01-01', 'year'),
    entry('month', '-0538-10-09', 'month'),
    entry('early', '0600-03-05'),
    entry('dated', '2025-03-21'),
  );

  test('years and months in English words with BCE labels; years alone in the page’s digits, month words isolated left to right in Persian', () => {
    use('en');
    expect(dateColumn(bce, 'jalali', 'gregorian').main).toBe('550 BCE');
    expect(dateColumn(month, 'jalali', 'gregorian').main).toBe('October 539 BCE');
    expect(dateColumn(early, 'jalali', 'gregorian')).toEqual({ main: 'March 5, 600' });
    use('fa');
    expect(dateColumn(bce, 'jalali', 'gregorian').main).toBe('۵۵۰ پیش از میلاد');
    expect(dateColumn(month, 'jalali', 'gregorian').main).toBe('\u2066October 539\u2069 پیش از میلاد');
    expect(dateColumn(early, 'jalali', 'gregorian')).toEqual({ main: '\u2066March 5, 600\u2069' });
  });

  test('a day with a Jalali date: main calendar first, the other below', () => {
    use('en');
    expect(dateColumn(dated, 'jalali', 'gregorian')).toEqual({ main: '1 Farvardin · Fravashi 1404', second: 'March 21, 2025' });
    use('fa');
    expect(dateColumn(dated, 'gregorian', 'jalali')).toEqual({ main: 'March 21, 2025', second: '۱ فروردین ۱۴۰۴' });
  });
});
