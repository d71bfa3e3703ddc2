import { describe, expect, it, vi } from 'vitest';
import {
  defaultSettings,
  derivedGroups,
  derivedPersianDigits,
  derivedWeekStart,
  loadSettings,
  weekendDays,
  type Settings,
} from '$lib/settings/settingsRecord';

const load = (stored: string | null, { cookie = '', language = 'en-US', languages = ['en-US'] } = {}) =>
  loadSettings(stored, cookie, { language, languages });

describe('loading', () => {
  it('lays cookie, stored record or first-run detection over the defaults', () => {
    const cases: { name: string; stored: string | null; cookie?: string; language?: string; languages?: string[]; want: Partial<Settings> }[] = [
      { name: 'first run, fa-IR', stored: null, language: 'fa-IR', languages: ['fa-IR'], want: { locale: 'fa', country: 'IR', weekend: 'sat-sun' } },
      { name: 'first run, de-DE', stored: null, language: 'de-DE', languages: ['de-DE', 'de'], want: { locale: 'fa', country: 'DE' } },
      { name: 'first run, en-GB', stored: null, language: 'en-GB', languages: ['en-GB', 'fa'], want: { locale: 'en', country: 'GB' } },
      { name: 'first run, no region', stored: '', language: 'en', languages: [], want: { locale: 'en', country: '' } },
      { name: 'cookie era without stored era', stored: '{"locale":"en"}', cookie: 'a=1; nv-era=imperial', want: { era: 'imperial' } },
      { name: 'stored era wins over the cookie', stored: '{"era":"ordinary"}', cookie: 'nv-era=imperial', want: { era: 'ordinary' } },
      { name: 'unknown era becomes ordinary', stored: '{"era":"solar"}', want: { era: 'ordinary' } },
      { name: 'other cookie value is ordinary', stored: null, cookie: 'nv-era=other', want: { era: 'ordinary' } },
      { name: 'broken JSON: defaults, cookie and detection', stored: '{oops', cookie: 'nv-era=imperial', language: 'fa-AF', languages: ['fa-AF'], want: { era: 'imperial', locale: 'fa', country: 'AF' } },
      { name: 'stored record wins', stored: '{"locale":"en","country":"US","theme":"dark"}', language: 'fa-IR', want: { locale: 'en', country: 'US', theme: 'dark' } },
    ];
    for (const { name, stored, cookie, language, languages, want } of cases) {
      const record = load(stored, { cookie, language, languages });
      expect(record, name).toMatchObject(want);
    }
  });

  it('a broken field falls back alone; unknown fields are carried through', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const record = load(JSON.stringify({
      locale: 'de', theme: 'dark', groups: [1, 2], picks: 'nowruz', weekStart: 9, colors: { primaryLight: 'red' },
      holidayNotifyTime: '', country: 'us', future: { a: 1 },
    }));
    expect(record).toMatchObject({
      locale: 'en', theme: 'dark', groups: null, picks: [], weekStart: null, holidayNotifyTime: '18:00', country: '',
      colors: defaultSettings.colors, future: { a: 1 },
    });
    expect(Object.keys(record).slice(0, Object.keys(defaultSettings).length)).toEqual(Object.keys(defaultSettings));
    warn.mockRestore();
  });

  it('a stored colour record replaces the default one, missing keys empty', () => {
    const record = load('{"colors":{"primaryLight":"#123abc"}}');
    expect(record.colors).toEqual({ primaryLight: '#123abc', primaryDark: '', accentLight: '', accentDark: '' });
  });
});

describe('derived values', () => {
  const at = (fields: Partial<Settings>) => ({ ...structuredClone(defaultSettings), ...fields }) as Settings;
  it('week start, groups, digits, weekend days', () => {
    expect(derivedWeekStart(at({}))).toBe(0);
    expect(derivedWeekStart(at({ primaryCalendar: 'gregorian' }))).toBe(2);
    expect(derivedWeekStart(at({ primaryCalendar: 'gregorian', weekStart: 0 }))).toBe(0);
    expect(derivedGroups(at({ country: 'US' }))).toEqual(['iran', 'united-states']);
    expect(derivedGroups(at({ country: 'NL' }))).toEqual(['iran']);
    expect(derivedGroups(at({ country: 'IR' }))).toEqual(['iran']);
    expect(derivedGroups(at({ country: 'JP' }))).toEqual(['iran']);
    expect(derivedGroups(at({ country: 'DE', groups: [] }))).toEqual(['iran', 'germany']);
    expect(derivedGroups(at({ country: 'US', groups: ['france'] }))).toEqual(['france']);
    expect(derivedPersianDigits(at({ locale: 'fa' }))).toBe(true);
    expect(derivedPersianDigits(at({ locale: 'fa', digits: 'latin' }))).toBe(false);
    expect(derivedPersianDigits(at({ digits: 'persian' }))).toBe(true);
    expect([weekendDays('sat-sun'), weekendDays('fri'), weekendDays('thu-fri')]).toEqual([[0, 1], [6], [5, 6]]);
  });
});
