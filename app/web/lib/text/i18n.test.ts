import { afterEach, describe, expect, it } from 'vitest';
import {
  brand,
  dir,
  formatMessage,
  i18n,
  num,
  pickLocale,
  raw,
  sep,
  setLanguage,
  t,
  toLatinDigits,
  toPersianDigits,
  type MessageParams,
} from './i18n';

afterEach(() => setLanguage('en', false));

describe('formatMessage', () => {
  const tables = {
    en: { both: 'Both', enOnly: 'English only', named: '{brand} {version}', pair: '{n} of {m}', empty: 'Not empty' },
    fa: { both: 'هر دو', named: '{brand} {version}', pair: '{n} از {m}', empty: '' },
  };
  const cases: [string, 'en' | 'fa', boolean, string, MessageParams | undefined, string][] = [
    ['own table', 'fa', false, 'both', undefined, 'هر دو'],
    ['English when the locale has no entry', 'fa', false, 'enOnly', undefined, 'English only'],
    ['the key when neither has it', 'fa', false, 'nowhere.key', undefined, 'nowhere.key'],
    ['an empty entry stays empty', 'fa', false, 'empty', undefined, ''],
    ['inherited object members are no messages', 'en', false, 'toString', undefined, 'toString'],
    ['brand without parameters', 'fa', false, 'named', undefined, 'نورول {version}'],
    ['a parameter named brand has no effect', 'en', false, 'named', { brand: 'X', version: '2' }, 'Norvel 2'],
    ['placeholders without a parameter stay', 'en', false, 'pair', { n: 3 }, '3 of {m}'],
    ['one pass: an inserted value is not expanded again', 'en', false, 'pair', { n: '{m}', m: 4 }, '{m} of 4'],
    ['inherited names are not parameters', 'en', false, 'nowhere {constructor}', {}, 'nowhere {constructor}'],
    ['numbers take Persian digits', 'en', true, 'pair', { n: 12, m: '3.5' }, '۱۲ of ۳.۵'],
    ['a raw value keeps its digits', 'fa', true, 'pair', { n: raw('12'), m: 7 }, '12 از ۷'],
  ];
  it.each(cases)('%s', (_name, locale, persianDigits, key, params, expected) => {
    expect(formatMessage(tables, locale, persianDigits, key, params)).toBe(expected);
  });
});

describe('t in the current language', () => {
  const cases: [string, string, boolean, string, MessageParams | undefined, string][] = [
    ['English', 'en', false, 'nav.today', undefined, 'Today'],
    ['Persian', 'fa', true, 'nav.today', undefined, 'امروز'],
    ['English count', 'en', false, 'today.daysLeft', { n: 12 }, '12 days left'],
    ['Persian count, automatic digits', 'fa', true, 'today.daysLeft', { n: 12 }, '۱۲ روز مانده'],
    ['English text with Persian digits', 'en', true, 'today.daysLeft', { n: 12 }, '۱۲ days left'],
    ['no parameters keep the placeholder', 'en', false, 'today.daysLeft', undefined, '{n} days left'],
    ['raw text keeps Latin digits', 'fa', true, 'today.translation', { name: raw('Bell 1931') }, 'ترجمه: Bell 1931'],
    ['empty Persian text is shown empty', 'fa', true, 'fal.explain', undefined, ''],
    ['an unknown key shows itself', 'fa', true, 'no.such.key', undefined, 'no.such.key'],
    ['brand in Persian', 'fa', true, 'tray.open', undefined, 'باز کردن نورول'],
  ];
  it.each(cases)('%s', (_name, locale, persianDigits, key, params, expected) => {
    setLanguage(locale, persianDigits);
    expect(t(key, params)).toBe(expected);
    expect(i18n.t(key, params)).toBe(expected);
  });

  it('gives direction, separator, locale and numbers of the current language', () => {
    expect([dir(), sep(), i18n.locale, num(1403)]).toEqual(['ltr', ' · ', 'en', '1403']);
    setLanguage('fa', true);
    expect([dir(), sep(), i18n.dir, i18n.sep, i18n.locale, num(1403)]).toEqual(['rtl', '، ', 'rtl', '، ', 'fa', '۱۴۰۳']);
    setLanguage('fa', false);
    expect(num(-7)).toBe('-7');
  });

  it('treats a locale other than the two as English', () => {
    setLanguage('de', false);
    expect([i18n.locale, t('nav.today')]).toEqual(['en', 'Today']);
  });

  it('names the product in both scripts, with a lower-case slug', () => {
    expect(brand).toEqual({ name: { en: 'Norvel', fa: 'نورول' }, slug: 'norvel' });
  });
});

describe('digits', () => {
  it.each([
    [1403, '۱۴۰۳'],
    [-12.5, '-۱۲.۵'],
    ['v0.3.18, 2026-12-14', 'v۰.۳.۱۸, ۲۰۲۶-۱۲-۱۴'],
    ['no digits', 'no digits'],
  ])('toPersianDigits(%j) = %j', (value, expected) => {
    expect(toPersianDigits(value)).toBe(expected);
  });

  it.each([
    ['۱۴۰۳', '1403'],
    ['١٤٠٣', '1403'],
    ['۰۱۲۳۴۵۶۷۸۹', '0123456789'],
    ['٠١٢٣٤٥٦٧٨٩', '0123456789'],
    ['12/۳/٤ - x', '12/3/4 - x'],
  ])('toLatinDigits(%j) = %j', (text, expected) => {
    expect(toLatinDigits(text)).toBe(expected);
  });

  it('round-trips every digit', () => {
    expect(toLatinDigits(toPersianDigits('0123456789'))).toBe('0123456789');
  });
});

describe('pickLocale', () => {
  it.each([
    [['de-DE', 'en-GB'], 'en'],
    [['de-DE'], 'fa'],
    [['FA_ir'], 'fa'],
    [['fa-IR', 'en-US'], 'fa'],
    [[' En-us '], 'en'],
    [['english', 'fas'], 'fa'],
    [[], 'fa'],
  ])('%j gives %s', (tags, expected) => {
    expect(pickLocale(tags)).toBe(expected);
  });
});

describe('listSeparator', () => {
  it.each([
    ['fa', '، '],
    ['en', ' · '],
    ['de', ' · '],
  ])('%s', (locale, expected) => {
    expect(i18n.listSeparator(locale)).toBe(expected);
  });
});
