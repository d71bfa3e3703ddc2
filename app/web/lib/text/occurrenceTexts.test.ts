// The details line of an occurrence (days off elsewhere, pronunciation, eve,
// year of origin and anniversary), the personal line, distances and the
// feedback path, in both languages.
import { beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { initEngine } from '$lib/engine';
import { setLanguage } from '$lib/text/i18n';
import { events, type GroupRecord, type Occurrence } from '$lib/stores/events.svelte';
import type { PersonalOccurrence } from '$lib/stores/personalEvents.svelte';
import { settings } from '$lib/stores/settings.svelte';
import { jdnOf, loadRealEngine } from '../../tests/unit/realEngine';
import { distanceText, dayDistanceText, occurrenceDetails, personalDetails, reportDayPath } from './occurrenceTexts';

vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

function use(locale: 'en' | 'fa', pronunciation: 'ipa' | 'respell' | 'off' = 'ipa'): void {
  Object.assign(settings.data, { locale, pronunciation, digits: 'auto', era: 'ordinary', primaryCalendar: 'jalali' });
  setLanguage(locale, locale === 'fa');
}

const groups: GroupRecord[] = [
  { key: 'iran', name: { en: 'Iran', fa: 'ایران' }, events: [{ event: 'nowruz', day_off: [1, 2, 3, 4] }, { event: 'yalda', day_off: false }] },
  { key: 'kurdish', name: { en: 'Kurds', fa: 'کردها' }, events: [{ event: 'nowruz', day_off: [1, 2] }] },
  { key: 'bahai', name: { en: 'Bahá’í', fa: 'بهائی' }, events: [{ event: 'nowruz', day_off: true }] },
];

const nowruz2025 = jdnOf(2025, 3, 21);
const occurrence = (changes: Partial<Occurrence> & { info?: Partial<Occurrence['info']> } = {}): Occurrence => ({
  event: 0, date: nowruz2025, observed: nowruz2025, spanIndex: 0, holiday: false, moved: false, substitute: false, level: 1,
  ...changes,
  info: { key: 'nowruz', category: 'ancient_festival', title: { en: 'New Year', fa: 'نوروز' }, ...changes.info },
});

beforeAll(async () => {
  loadRealEngine();
  await initEngine();
});

beforeEach(() => {
  use('en');
  events.groups = groups;
  events.selection = { groups: ['iran'], picks: [] };
});

describe('days off elsewhere', () => {
  test('a holiday off only in "iran" names no place', () => {
    expect(occurrenceDetails(occurrence({ holiday: true, spanIndex: 2 }))).toEqual(['Ancient festival']);
  });

  test('followed groups that give this day of the span off are named', () => {
    events.selection = { groups: ['iran', 'kurdish', 'bahai'], picks: [] };
    expect(occurrenceDetails(occurrence({ holiday: true, spanIndex: 2 }))[1]).toBe('Day off in Kurds · Bahá’í');
    expect(occurrenceDetails(occurrence({ holiday: true, spanIndex: 3 }))[1]).toBe('Day off in Bahá’í');
    use('fa');
    expect(occurrenceDetails(occurrence({ holiday: true, spanIndex: 2 }))[1]).toBe('تعطیل در کردها، بهائی');
  });
});

test('pronunciation: respelling, else IPA; none when off or in Persian', () => {
  const both = { info: { key: 'k', pron_ipa: 'noʊˈruːz', pron_respell: 'no-ROOZ' } };
  const ipaOnly = { info: { key: 'k', pron_ipa: 'jælˈdɒː' } };
  use('en', 'respell');
  expect(occurrenceDetails(occurrence(both))).toContain('\u201cno-ROOZ\u201d');
  expect(occurrenceDetails(occurrence(ipaOnly))).toContain('/jælˈdɒː/');
  use('en', 'off');
  expect(occurrenceDetails(occurrence(both))).toEqual(['Ancient festival']);
  use('fa', 'ipa');
  expect(occurrenceDetails(occurrence(both))).toEqual(['جشن باستانی']);
});

test('"Evening before" for an eve, never for a substitute day', () => {
  expect(occurrenceDetails(occurrence({ date: nowruz2025 - 1 }))).toContain('Evening before');
  expect(occurrenceDetails(occurrence({ date: nowruz2025 - 1, substitute: true, group: 1 }))).not.toContain('Evening before');
});

test('year of origin 2000: the year alone in 2000, with the 25th anniversary in 2025', () => {
  const info = { key: 'k', category: 'historical', year_of_origin: { calendar: 'gregorian', year: 2000 } };
  const in2000 = jdnOf(2000, 6, 1);
  const in2025 = jdnOf(2025, 6, 1);
  expect(occurrenceDetails(occurrence({ date: in2000, observed: in2000, info }))).toEqual(['Historical', '2000']);
  expect(occurrenceDetails(occurrence({ date: in2025, observed: in2025, info }))).toEqual(['Historical', '2000 · 25th anniversary']);
  use('fa');
  expect(occurrenceDetails(occurrence({ date: in2025, observed: in2025, info })).join('، ')).toBe('تاریخی، ۲۰۰۰، ۲۵مین سالگرد');
});

describe('personal line', () => {
  const personal = (changes: Partial<PersonalOccurrence['event']>, years: number): PersonalOccurrence => ({
    date: nowruz2025,
    years,
    event: {
      id: 'a', title: 'Birthday', calendar: 'jalali', year: 1400, month: 1, day: 1, repeat: 'yearly', remind: true, remindTime: '08:15',
      ...changes,
    },
  });
  test.each([
    ['own year', {}, 0, ['Personal', 'reminder at 08:15']],
    ['one year on', {}, 1, ['Personal', '1 year', 'reminder at 08:15']],
    ['four years on, no reminder', { remind: false }, 4, ['Personal', '4 years']],
    ['once', { repeat: 'once' }, 0, ['Personal', 'reminder at 08:15']],
    ['a stored time that is no time is not written', { remindTime: '' }, 0, ['Personal']],
  ] as const)('%s', (_, changes, years, parts) => {
    expect(personalDetails(personal(changes, years))).toEqual(parts);
  });
  test('in Persian, with Persian digits', () => {
    use('fa');
    expect(personalDetails(personal({}, 4))).toEqual(['شخصی', '۴ سال', 'یادآوری ۰۸:۱۵']);
  });
});

test('distances from today and the feedback path of a day', () => {
  expect([0, 1, 3, -1, -2].map(distanceText)).toEqual(['today', 'in 1 day', 'in 3 days', '1 day ago', '2 days ago']);
  expect([0, 1, 5, -1].map(dayDistanceText)).toEqual(['Today', '1 day from today', '5 days from today', '1 day ago']);
  expect(reportDayPath(nowruz2025)).toBe('/feedback/1%20Farvardin%20%C2%B7%20Fravashi%201404');
  use('fa');
  expect(dayDistanceText(12)).toBe('۱۲ روز دیگر');
});
