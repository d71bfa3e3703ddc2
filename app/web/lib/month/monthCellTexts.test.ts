// A month's cells and their kept texts: the same as the date texts written
// day by day from the engine, in either calendar and language, at the ends
// of the supported range, and written anew when the language, the digits or
// the era change while a month is kept.
import { beforeAll, expect, test, vi } from 'vitest';
import { initEngine, type Calendar } from '$lib/engine';
import { dateTextOf, numberText, weekdayDateText } from '$lib/text/dateTexts';
import { setLanguage, sep } from '$lib/text/i18n';
import { settings } from '$lib/stores/settings.svelte';
import { loadRealEngine } from '../../tests/unit/realEngine';
import { monthCells } from './monthCells';
import { gridMonth } from './monthCellTexts';

vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

beforeAll(async () => {
  loadRealEngine();
  await initEngine();
});

function use(locale: 'en' | 'fa', persianDigits: boolean, era: 'ordinary' | 'imperial'): void {
  Object.assign(settings.data, { locale, era, digits: persianDigits ? 'persian' : 'latin' });
  setLanguage(locale, persianDigits);
}

/** The texts of each cell written day by day, each date asked of the engine by its day number. */
function dayByDay(calendar: Calendar, year: number, month: number, weekStart: number) {
  const other: Calendar = calendar === 'jalali' ? 'gregorian' : 'jalali';
  return monthCells(calendar, year, month, weekStart).map((cell) => cell && {
    own: numberText(calendar, (calendar === 'jalali' ? cell.jalali : cell.gregorian).d),
    other: numberText(other, (other === 'jalali' ? cell.jalali : cell.gregorian).d),
    date: weekdayDateText(calendar, cell.jdn) + sep() + dateTextOf(other, cell.jdn),
  });
}

const months: [Calendar, number, number, number][] = [
  ['jalali', 1403, 12, 0], ['jalali', 1404, 1, 0], ['jalali', -61, 1, 0], ['jalali', 3177, 12, 1],
  ['gregorian', 2025, 3, 2], ['gregorian', 2024, 2, 1], ['gregorian', 561, 3, 2], ['gregorian', 3798, 12, 0],
];

test.each([
  ['en', false, 'ordinary'], ['fa', true, 'ordinary'], ['fa', false, 'imperial'], ['en', true, 'imperial'],
] as const)('kept texts are the day-by-day date texts (%s, Persian digits %s, %s era)', (locale, persianDigits, era) => {
  use(locale, persianDigits, era);
  for (const [calendar, year, month, weekStart] of months) {
    const kept = gridMonth(calendar, year, month, weekStart);
    expect(kept.cells, `${calendar} ${year}/${month}`).toEqual(monthCells(calendar, year, month, weekStart));
    expect(kept.texts, `${calendar} ${year}/${month}`).toEqual(dayByDay(calendar, year, month, weekStart));
  }
});

test('a kept month is written anew after a change of language, digits or era', () => {
  use('en', false, 'ordinary');
  const english = gridMonth('jalali', 1404, 1, 0);
  expect(gridMonth('jalali', 1404, 1, 0)).toBe(english);
  expect(english.texts.find((texts) => texts?.own === '1')?.date).toBe('Friday, 1 Farvardin · Fravashi 1404 · March 21, 2025');
  for (const [locale, persianDigits, era] of [['fa', true, 'ordinary'], ['fa', false, 'ordinary'], ['fa', false, 'imperial']] as const) {
    use(locale, persianDigits, era);
    expect(gridMonth('jalali', 1404, 1, 0).texts, `${locale} ${persianDigits} ${era}`).toEqual(dayByDay('jalali', 1404, 1, 0));
  }
  use('fa', true, 'ordinary');
  expect(gridMonth('jalali', 1404, 1, 0).texts[6]?.own).toMatch(/^[۰-۹]+$/);
  use('en', false, 'ordinary');
  expect(gridMonth('jalali', 1404, 1, 0)).toBe(english);
});
