// Names and date texts in both languages, under both eras and every
// pronunciation setting, on the real engine.
import { beforeAll, describe, expect, test, vi } from 'vitest';
import { jdnOf, loadRealEngine } from '../../tests/unit/realEngine';
import * as i18n from '$lib/text/i18n';
import { events } from '$lib/stores/events.svelte';
import { settings } from '$lib/stores/settings.svelte';
import {
  clockText, dateRangeText, dateText, dateTextOf, eraPreview, eventPronunciation, eventTitle, gregorianMonths, jalaliMonths,
  lastUpdatedText, messageWithYear, monthName, monthPronunciation, numericDate, occurrenceTitle, ordinal,
  originText, shortDateText, weekdayDateText, weekdayShort, weekdayShortDateText, weekdays, yearLabel, yearText,
  zodiacSigns,
} from './dateTexts';
import type { EventOccurrence } from '../engine';

interface Choice {
  locale?: 'en' | 'fa';
  digits?: 'auto' | 'latin' | 'persian';
  era?: 'ordinary' | 'imperial';
  pronunciation?: 'ipa' | 'respell' | 'off';
}

/** Sets the settings that the texts read (and the language of the message lookup). */
function use({ locale = 'en', digits = 'auto', era = 'ordinary', pronunciation = 'ipa' }: Choice = {}): void {
  Object.assign(settings.data, { locale, digits, era, pronunciation, primaryCalendar: 'jalali' });
  const persianDigits = digits === 'persian' || (digits === 'auto' && locale === 'fa');
  const language = i18n as unknown as Record<string, ((locale: string, digits: boolean) => void) | undefined>;
  (language.setLanguage ?? language.setLocale)?.(locale, persianDigits);
}

const LRI = '\u2066';
const PDI = '\u2069';
const nowruz1404 = jdnOf(2025, 3, 21);

// Importing and transforming modules can be slow on a shared machine.
vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

beforeAll(() => {
  loadRealEngine();
});

describe('dates in both languages', () => {
  // [settings, what, expected]
  const table: [Choice, () => string, string][] = [
    [{ locale: 'fa' }, () => dateTextOf('jalali', nowruz1404), '۱ فروردین ۱۴۰۴'],
    [{ locale: 'fa' }, () => dateTextOf('gregorian', nowruz1404), 'March 21, 2025'],
    [{ locale: 'fa' }, () => numericDate('jalali', { y: 1404, m: 1, d: 1 }), '۱۴۰۴/۰۱/۰۱'],
    [{ locale: 'fa' }, () => numericDate('gregorian', { y: 2025, m: 3, d: 21 }), '2025-03-21'],
    [{ locale: 'fa', digits: 'latin' }, () => dateTextOf('jalali', nowruz1404), '1 فروردین 1404'],
    [{}, () => dateTextOf('jalali', nowruz1404), '1 Farvardin · Fravashi 1404'],
    [{}, () => dateText('gregorian', { y: 2025, m: 3, d: 21 }), 'March 21, 2025'],
    [{ digits: 'persian' }, () => dateText('gregorian', { y: 2025, m: 3, d: 21 }), 'March 21, 2025'],
    [{}, () => numericDate('jalali', { y: 1404, m: 1, d: 5 }), '1404/01/05'],
    [{}, () => numericDate('gregorian', { y: 2025, m: 3, d: 25 }), '2025-03-25'],
    [{}, () => numericDate('gregorian', { y: 800, m: 3, d: 25 }), '800-03-25'],
    [{}, () => weekdayDateText('jalali', nowruz1404), 'Friday, 1 Farvardin · Fravashi 1404'],
    [{ locale: 'fa' }, () => weekdayDateText('jalali', nowruz1404), 'جمعه، ۱ فروردین ۱۴۰۴'],
    [{}, () => weekdayShortDateText('gregorian', nowruz1404), 'Friday, March 21'],
    [{ locale: 'fa' }, () => weekdayShortDateText('jalali', nowruz1404 + 4), 'سه‌شنبه، ۵ فروردین'],
    [{}, () => shortDateText('jalali', nowruz1404), '1 Farvardin · Fravashi'],
    // The imperial era counts Jalali years from 1180 earlier, everywhere; Gregorian years stay.
    [{ era: 'imperial' }, () => dateTextOf('jalali', nowruz1404), '1 Farvardin · Fravashi 2584'],
    [{ era: 'imperial' }, () => numericDate('jalali', { y: 1404, m: 1, d: 1 }), '2584/01/01'],
    [{ era: 'imperial' }, () => yearLabel(1404, 'jalali'), '2584'],
    [{ era: 'imperial' }, () => yearText('gregorian', 2025), '2025'],
    [{ era: 'imperial' }, () => dateTextOf('gregorian', nowruz1404), 'March 21, 2025'],
    [{ era: 'imperial', locale: 'fa' }, () => dateTextOf('jalali', nowruz1404), '۱ فروردین ۲۵۸۴'],
    [{ era: 'imperial' }, () => messageWithYear('settings.era.ordinary', 'jalali', 1404), 'Ordinary — 2584'],
    [{}, () => eraPreview('imperial', nowruz1404), 'Iranian (Imperial) — 2584'],
    [{ locale: 'fa' }, () => eraPreview('ordinary', nowruz1404), 'معمولی — ۱۴۰۴'],
    // Years before the eras.
    [{}, () => yearLabel(0, 'jalali'), '621'],
    [{}, () => yearLabel(-61, 'jalali'), '560'],
    [{}, () => yearLabel(-330, 'gregorian'), '331 BCE'],
    [{}, () => yearLabel(0, 'gregorian'), '1 BCE'],
    [{}, () => yearLabel(1, 'gregorian'), '1'],
    // A year standing alone takes the page's digits in either calendar; Gregorian dates keep Latin ones.
    [{ locale: 'fa' }, () => yearLabel(-549, 'gregorian'), '۵۵۰ پیش از میلاد'],
    [{ locale: 'fa' }, () => yearLabel(1979, 'gregorian'), '۱۹۷۹'],
    [{ locale: 'fa', digits: 'latin' }, () => yearLabel(1979, 'gregorian'), '1979'],
    [{ locale: 'fa' }, () => yearLabel(-61, 'jalali'), '۵۶۰'],
    [{ locale: 'fa' }, () => yearLabel(1404, 'jalali'), '۱۴۰۴'],
    // Ranges.
    [{}, () => dateRangeText('gregorian', jdnOf(2025, 3, 20), jdnOf(2025, 3, 20)), 'March 20'],
    [{}, () => dateRangeText('gregorian', jdnOf(2025, 3, 20), jdnOf(2025, 3, 23)), 'March 20–23'],
    [{}, () => dateRangeText('gregorian', jdnOf(2025, 3, 30), jdnOf(2025, 4, 2)), 'March 30 – April 2'],
    [{}, () => dateRangeText('gregorian', jdnOf(2025, 12, 30), jdnOf(2026, 1, 2)), 'December 30 – January 2'],
    // The same month of the next year is no range within one month.
    [{}, () => dateRangeText('gregorian', jdnOf(2025, 3, 20), jdnOf(2026, 3, 22)), 'March 20 – March 22'],
    [{}, () => dateRangeText('jalali', nowruz1404, nowruz1404 + 3), '1–4 Farvardin · Fravashi'],
    [{}, () => dateRangeText('jalali', jdnOf(2026, 3, 18), jdnOf(2026, 3, 21)), '27 Esfand · Spenta Armaiti – 1 Farvardin · Fravashi'],
    [{ locale: 'fa' }, () => dateRangeText('jalali', nowruz1404, nowruz1404 + 3), '۱–۴ فروردین'],
    [{ locale: 'fa' }, () => dateRangeText('jalali', jdnOf(2026, 3, 18), jdnOf(2026, 3, 21)), '۲۷ اسفند – ۱ فروردین'],
    [{ locale: 'fa' }, () => dateRangeText('gregorian', jdnOf(2025, 3, 20), jdnOf(2025, 3, 23)), `${LRI}March 20–23${PDI}`],
    [{ locale: 'fa' }, () => dateRangeText('gregorian', jdnOf(2025, 12, 30), jdnOf(2026, 1, 2)), `${LRI}December 30 – January 2${PDI}`],
    // Clock times.
    [{}, () => clockText(Date.UTC(2025, 2, 20, 20, 45), 210), '00:15'],
    [{ locale: 'fa' }, () => clockText(Date.UTC(2025, 2, 20, 20, 45), 210), '۰۰:۱۵'],
    [{}, () => clockText(new Date(2025, 2, 20, 9, 5)), '09:05'],
  ];
  test.each(table)('%j', (choice, text, expected) => {
    use(choice);
    expect(text()).toBe(expected);
  });
});

describe('names', () => {
  test.each([
    [{}, 'jalali', 1, 'Farvardin · Fravashi'],
    [{}, 'jalali', 10, 'Dey · Dadvah'],
    [{ locale: 'fa' }, 'jalali', 10, 'دی'],
    [{ locale: 'fa' }, 'gregorian', 3, 'March'],
    [{}, 'gregorian', 12, 'December'],
  ] as const)('%j monthName(%s, %i)', (choice, calendar, month, expected) => {
    use(choice);
    expect(monthName(calendar, month)).toBe(expected);
  });

  test('no name of the month, weekday or zodiac tables is the product name', () => {
    const names = [
      ...jalaliMonths.flatMap((month) => [month.fa, month.en, month.translit]),
      ...Object.values(zodiacSigns).flatMap((sign) => [sign.fa, sign.en, sign.translit]),
      ...weekdays.flatMap((day) => [day.fa, day.en]),
      ...gregorianMonths,
    ];
    const brandNames: string[] = Object.values(i18n.brand.name);
    expect(names.filter((name) => brandNames.includes(name))).toEqual([]);
  });

  test('month pronunciation and weekday abbreviations', () => {
    use();
    expect(monthPronunciation(jalaliMonths[0])).toBe('/fær.vær.ˈdiːn/');
    expect(weekdayShort(0)).toBe('Sat');
    use({ pronunciation: 'respell' });
    expect(monthPronunciation(jalaliMonths[0])).toBe('\u201cfar-var-DEEN\u201d');
    use({ pronunciation: 'off' });
    expect(monthPronunciation(jalaliMonths[0])).toBe('');
    use({ locale: 'fa' });
    expect(monthPronunciation(jalaliMonths[0])).toBe('');
    expect(weekdayShort(0)).toBe('ش');
  });

  const nowruz = { key: 'nowruz', title: { en: 'Nowruz', fa: 'نوروز' }, translit: 'Nowruz', pron_ipa: 'noʊ.ˈruːz', pron_respell: 'noh-ROOZ' };
  const yalda = { key: 'yalda', title: { en: 'Yalda Night', fa: 'شب یلدا' }, translit: 'Shab-e Yalda', pron_ipa: 'ʃæ.be jæl.ˈdɒː' };
  const plain = { key: 'plain', title: { en: 'Plain', fa: 'ساده' } };

  test('event titles and pronunciations', () => {
    use();
    expect([eventTitle(nowruz), eventTitle(yalda), eventTitle(plain)]).toEqual(['Nowruz', 'Yalda Night · Shab-e Yalda', 'Plain']);
    expect([eventPronunciation(nowruz), eventPronunciation(plain)]).toEqual(['/noʊ.ˈruːz/', '']);
    use({ pronunciation: 'respell' });
    expect([eventPronunciation(nowruz), eventPronunciation(yalda), eventPronunciation(plain)])
      .toEqual(['\u201cnoh-ROOZ\u201d', '/ʃæ.be jæl.ˈdɒː/', '']);
    use({ locale: 'fa' });
    expect([eventTitle(yalda), eventPronunciation(yalda)]).toEqual(['شب یلدا', '']);
  });

  test('a substitute day names the group it is kept in', () => {
    events.groups = [{ key: 'canada', name: { en: 'Canada', fa: 'کانادا' }, events: [] }];
    const base: EventOccurrence = { event: 0, date: 1, observed: 1, spanIndex: 0, holiday: true, moved: false, substitute: true, level: 1 };
    use();
    expect(occurrenceTitle({ ...base, group: 0, info: yalda })).toBe('Yalda Night · Shab-e Yalda (substitute day, Canada)');
    expect(occurrenceTitle({ ...base, group: 5, info: plain })).toBe('Plain');
    expect(occurrenceTitle({ ...base, info: plain })).toBe('Plain');
    use({ locale: 'fa' });
    expect(occurrenceTitle({ ...base, group: 0, info: plain })).toBe('ساده (روز جایگزین، کانادا)');
    events.groups = [];
  });
});

describe('origins, ordinals and the data date', () => {
  test('ordinals', () => {
    use();
    expect([1, 2, 3, 4, 11, 12, 13, 21, 101, 111].map(ordinal))
      .toEqual(['1st', '2nd', '3rd', '4th', '11th', '12th', '13th', '21st', '101st', '111th']);
    use({ locale: 'fa' });
    expect(ordinal(46)).toBe('۴۶');
  });

  test('the year of origin and the anniversary', () => {
    const revolution = { key: 'r', year_of_origin: { calendar: 'gregorian', year: 1979 } };
    const founding = { key: 'f', year_of_origin: { calendar: 'jalali', year: 1404 } };
    use();
    expect(originText(revolution, jdnOf(2025, 2, 11))).toBe('1979 · 46th anniversary');
    expect(originText(revolution, jdnOf(1979, 2, 11))).toBe('1979');
    expect(originText(founding, nowruz1404)).toBe('1404');
    expect(originText(plainEvent, nowruz1404)).toBe('');
    use({ locale: 'fa' });
    expect(originText(revolution, jdnOf(2025, 2, 11))).toBe('۱۹۷۹، ۴۶مین سالگرد');
    use({ era: 'imperial' });
    expect(originText(founding, nowruz1404 + 366)).toBe('2584 · 1st anniversary');
  });
  const plainEvent = { key: 'p' };

  test('last updated, in the main calendar', () => {
    use();
    events.meta = null;
    expect(lastUpdatedText()).toBe('');
    events.meta = { version: 0, channel: 'dev', createdAt: new Date(2026, 10, 12, 12).getTime(), installed: false };
    expect(lastUpdatedText()).toBe('Last updated 21 Aban · Apo 1405');
    settings.data.primaryCalendar = 'gregorian';
    expect(lastUpdatedText()).toBe('Last updated November 12, 2026');
    events.meta = { ...events.meta, createdAt: Number.NaN };
    expect(lastUpdatedText()).toBe('');
    events.meta = null;
  });
});
