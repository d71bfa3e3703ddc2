import { describe, expect, it } from 'vitest';
import { readTime, timeFromText, typedTimeText } from './timeEntry';

/** What the field shows after the text is typed, one key at a time. */
const keyed = (typed: string, persianDigits = false) =>
  [...typed].reduce((shown, key) => typedTimeText(shown + key, persianDigits), '');

describe('typing a 24-hour time', () => {
  it.each([
    // typed, the time it means
    ['0', '00:00'],
    ['08', '08:00'],
    ['08:', '08:00'],
    ['0830', '08:30'],
    ['8', '08:00'],
    ['830', '08:30'],
    ['8:30', '08:30'],
    ['1830', '18:30'],
    ['2359', '23:59'],
    ['0000', '00:00'],
    ['245', '02:45'],
    ['0807', '08:07'],
    ['۰۸۳۰', '08:30'],
    ['١٨٤٥', '18:45'],
    ['18٫45', '18:45'],
    ['18.45', '18:45'],
  ])('%j means %j', (typed, time) => {
    expect(timeFromText(typed)).toBe(time);
    expect(timeFromText(keyed(typed))).toBe(time);
    expect(timeFromText(keyed(typed, true))).toBe(time);
  });

  it.each([
    // pasted whole, read once the field is left
    ['1830', '18:30'],
    [' 07:15 ', '07:15'],
    ['7.5', ''],
  ])('%j pasted means %j', (pasted, time) => {
    expect(timeFromText(pasted)).toBe(time);
  });

  it('reads what it shows as the same time', () => {
    for (let hour = 0; hour < 24; hour++)
      for (const minute of [0, 7, 30, 59]) {
        const time = `${String(hour).padStart(2, '0')}:${String(minute).padStart(2, '0')}`;
        expect(typedTimeText(time, false)).toBe(time);
        expect(timeFromText(time)).toBe(time);
        expect(timeFromText(typedTimeText(time, true))).toBe(time);
        expect(timeFromText(time.replace(':', ''))).toBe(time);
      }
  });
});

describe('the field shows what was typed, in the page\'s digits', () => {
  it.each([
    // typed key by key, shown on an English page, shown on a Persian page
    ['', '', ''],
    ['9', '9', '۹'],
    ['3', '3', '۳'],
    ['18', '18', '۱۸'],
    ['830', '830', '۸۳۰'],
    ['9999', '9999', '۹۹۹۹'],
    ['2575', '2575', '۲۵۷۵'],
    ['8:3', '8:3', '۸:۳'],
    ['8::', '8::', '۸::'],
    ['۰۸۳۰', '0830', '۰۸۳۰'],
    ['١٨٤٥', '1845', '۱۸۴۵'],
    ['18٫45', '18٫45', '۱۸٫۴۵'],
    ['12:34 PM', '12:34 PM', '۱۲:۳۴ PM'],
  ])('%j shows %j, in Persian %j', (typed, english, persian) => {
    expect(keyed(typed)).toBe(english);
    expect(keyed(typed, true)).toBe(persian);
    // A key changes nothing typed before it: the text is the typed text, digit for digit.
    expect(typedTimeText(typed, false)).toBe(english);
    expect(typedTimeText(typed, true)).toBe(persian);
  });
});

describe('what is not a time is never bent into one', () => {
  it.each([
    // typed, why it is no time
    ['', 'missing'],
    ['   ', 'missing'],
    ['2575', 'invalid'], // no hour 25, once read as 02:57
    ['9999', 'invalid'], // once shown as 09:999 and read as 09:09
    ['24', 'invalid'],
    ['2400', 'invalid'],
    ['0860', 'invalid'],
    ['08:3', 'invalid'], // 08:03 or 08:30?
    ['08301', 'invalid'], // a digit too many, once dropped
    ['8::', 'invalid'], // a second colon, once taken as the first
    ['12:34 PM', 'invalid'],
    ['ab12c34', 'invalid'],
    ['۲۵۷۵', 'invalid'],
    ['-1', 'invalid'],
  ])('%j: %s', (typed, why) => {
    expect(readTime(typed).problem).toBe(why);
    expect(timeFromText(typed)).toBe('');
    expect(readTime(keyed(typed)).problem).toBe(why);
    expect(readTime(keyed(typed, true)).problem).toBe(why);
  });
});
