// Reading the convert page's typed dates on the real engine.
import { beforeAll, expect, test } from 'vitest';
import { initEngine, toJdn } from '$lib/engine';
import { setLanguage } from '$lib/text/language.svelte';
import { settings } from '$lib/stores/settings.svelte';
import { loadRealEngine, jdnOf } from '../tests/unit/realEngine';
import { parseConvertInput, wholeNumber } from './convertDate';

beforeAll(async () => {
  loadRealEngine();
  await initEngine();
});

test.each([
  ['12', 12], ['-61', -61], ['+7', 7], ['12.0', 12], ['۱۴۰۴', 1404], ['١٤٠٤', 1404], [' 31 ', 31],
  ['1e3', NaN], ['0x10', NaN], ['Infinity', NaN], ['1403.5', NaN], ['', NaN], ['abc', NaN], ['12a', NaN],
  ['99999999999', Infinity],
])('wholeNumber(%j) is %d', (text, want) => {
  expect(wholeNumber(text)).toBe(want);
});

test('typed dates to day numbers or messages', () => {
  const cases: [string, string, number, string, number | string][] = [
    ['jalali', '1', 1, '1404', jdnOf(2025, 3, 21)],
    ['jalali', '۱', 1, '۱۴۰۴', jdnOf(2025, 3, 21)],
    ['jalali', '30', 12, '1403', jdnOf(2025, 3, 20)],
    ['jalali', '30', 12, '1404', 'That month has only 29 days in that year.'],
    ['gregorian', '29', 2, '2025', 'That month has only 28 days in that year.'],
    ['jalali', '0', 1, '1404', 'That month has only 31 days in that year.'],
    ['jalali', '1', 1, '3178', 'That date is outside the supported range: years -61 to 3177.'],
    ['jalali', '1', 1, '-62', 'That date is outside the supported range: years -61 to 3177.'],
    ['jalali', '', 1, '1404', 'Enter the day as a whole number.'],
    ['jalali', 'abc', 1, 'abc', 'Enter the day as a whole number.'],
    ['jalali', '1', 1, '1403.5', 'Enter the year as a whole number.'],
    ['jalali', '1', 1, '1e3', 'Enter the year as a whole number.'],
    ['gregorian', '1', 1, '99999', 'That date is outside the supported range: years 561 to 3798.'],
    ['jalali', '99999999999', 1, '1404', 'That month has only 31 days in that year.'],
    ['jalali', '1', 1, '99999999999', 'That date is outside the supported range: years -61 to 3177.'],
  ];
  for (const [calendar, day, month, year, want] of cases) {
    const result = parseConvertInput(calendar, day, month, year);
    expect(result.ok ? result.jdn : result.message, `${calendar} ${day}/${month}/${year}`).toBe(want);
  }
});

test('under the imperial era a typed Jalali year is read 1180 lower; Gregorian years are not', () => {
  settings.data.era = 'imperial';
  try {
    const shown = (calendar: string, year: string) => {
      const result = parseConvertInput(calendar, '1', 1, year);
      return result.ok ? result.jdn : result.message;
    };
    expect(shown('jalali', '2584')).toBe(jdnOf(2025, 3, 21));
    expect(shown('jalali', '1404')).toBe(toJdn('jalali', { y: 224, m: 1, d: 1 }));
    expect(shown('gregorian', '2025')).toBe(jdnOf(2025, 1, 1));
    expect(shown('jalali', '-2147483000')).toBe('That date is outside the supported range: years 1119 to 4357.');
  } finally {
    settings.data.era = 'ordinary';
  }
});

test('in Persian the range is in Persian digits in either calendar, its negative first year isolated left to right', () => {
  settings.data.locale = 'fa';
  setLanguage('fa', true);
  try {
    const result = parseConvertInput('jalali', '1', 1, '3178');
    expect(result.ok ? result.jdn : result.message).toBe('این تاریخ بیرون از بازهٔ پشتیبانی‌شده است: سال‌های \u2066-۶۱\u2069 تا ۳۱۷۷.');
    const gregorian = parseConvertInput('gregorian', '1', 1, '99999');
    expect(gregorian.ok ? gregorian.jdn : gregorian.message).toBe('این تاریخ بیرون از بازهٔ پشتیبانی‌شده است: سال‌های ۵۶۱ تا ۳۷۹۸.');
  } finally {
    settings.data.locale = 'en';
    setLanguage('en', false);
  }
});
