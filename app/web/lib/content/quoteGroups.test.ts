// Grouping, filtering and life spans of the Quotes page, in both languages.
import { afterEach, expect, test } from 'vitest';
import { setLanguage } from '$lib/text/i18n';
import { settings } from '$lib/stores/settings.svelte';
import { filterGroups, groupQuotes, lifeSpan } from './quoteGroups';
import type { Person, Quote } from '$lib/stores/quotesHistory.svelte';

const person = (key: string, en: string, fa: string, extra: Partial<Person> = {}): Person =>
  ({ key, name: { en, fa }, translit: en, sources: [], ...extra });
const quote = (key: string, author: string, en: string, fa: string, work?: { en: string; fa: string }): Quote =>
  ({ key, person: author, text: { en, fa }, work, sources: [], seq: 1, since_day: 0 });

const people = new Map([
  ['saadi', person('saadi', 'Saadi', 'سعدی')],
  ['attar', person('attar', 'Attar', 'عطار')],
  ['ferdowsi', person('ferdowsi', 'Ferdowsi', 'فردوسی')],
]);
const quotes = [
  quote('s1', 'saadi', 'Human beings are members of a whole', 'بنی آدم اعضای یکدیگرند', { en: 'Golestan', fa: 'گلستان' }),
  quote('f1', 'ferdowsi', 'Wisdom is the best of gifts', 'خرد بهتر از هر چه ایزد بداد'),
  quote('a1', 'attar', 'The birds set out', 'مرغان جهان'),
  quote('s2', 'saadi', 'Patience is bitter', 'صبر تلخ است'),
  quote('x1', 'nobody', 'Unknown words', 'سخن'),
];

afterEach(() => {
  setLanguage('en', false);
  settings.data.locale = 'en';
});

test('authors sort by name in the language, each keeping file order; an unknown author goes by its key', () => {
  expect(groupQuotes(quotes, people, 'en').map((group) => group.name)).toEqual(['Attar', 'Ferdowsi', 'nobody', 'Saadi']);
  expect(groupQuotes(quotes, people, 'fa').map((group) => group.key)).toEqual(['saadi', 'attar', 'ferdowsi', 'nobody']);
  expect(groupQuotes(quotes, people, 'en').at(-1)!.quotes.map((q) => q.key)).toEqual(['s1', 's2']);
});

test.each([
  ['an English word finds the quote', 'en', 'WISDOM', '', ['f1']],
  ['the same search in Persian', 'fa', 'wisdom', '', ['f1']],
  ['a work title', 'en', 'golestan', '', ['s1']],
  ['a Persian work title', 'fa', 'گلستان', '', ['s1']],
  ['an author name lists all their quotes', 'en', ' saadi ', '', ['s1', 's2']],
  ['an author name in Persian', 'fa', 'سعدی', '', ['s1', 's2']],
  ['an author alone', 'en', '', 'attar', ['a1']],
  ['an author and a search matching none of theirs', 'en', 'wisdom', 'attar', []],
  ['an empty search', 'en', '  ', '', ['a1', 'f1', 'x1', 's1', 's2']],
] as const)('%s', (_, locale, search, author, keys) => {
  const groups = groupQuotes(quotes, people, locale);
  expect(filterGroups(groups, search, author).flatMap((group) => group.quotes.map((q) => q.key)).sort()).toEqual([...keys].sort());
});

test.each([
  ['both years', { born: { calendar: 'julian', year: 1210 }, died: { calendar: 'julian', year: 1291 } }, 'en', '1210–1291'],
  ['only a death year', { died: { calendar: 'gregorian', year: 1390 } }, 'en', '?–1390'],
  ['a year before the era', { born: { calendar: 'julian', year: -599 } }, 'en', '600 BCE–?'],
  ['in Persian with Latin digits, isolated left to right', { died: { calendar: 'gregorian', year: 1390 } }, 'fa', '\u2066?–1390\u2069'],
  ['neither year', {}, 'en', ''],
] as const)('life span: %s', (_, years, locale, text) => {
  setLanguage(locale, false);
  settings.data.locale = locale;
  expect(lifeSpan(person('p', 'P', 'پ', years as Partial<Person>))).toBe(text);
});

// In Persian digits the span reads right to left like its sentence: no isolate, birth first (on the right).
test.each([
  ['both years', { born: { calendar: 'julian', year: 967 }, died: { calendar: 'julian', year: 1049 } }, '۹۶۷–۱۰۴۹'],
  ['only a death year', { died: { calendar: 'gregorian', year: 1390 } }, '?–۱۳۹۰'],
  ['a year before the era', { born: { calendar: 'julian', year: -599 } }, '۶۰۰ پیش از میلاد–?'],
] as const)('life span in Persian digits: %s', (_, years, text) => {
  setLanguage('fa', true);
  settings.data.locale = 'fa';
  expect(lifeSpan(person('p', 'P', 'پ', years as Partial<Person>))).toBe(text);
});
