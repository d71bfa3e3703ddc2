import { describe, expect, it } from 'vitest';
import { readTime, timeFromText, typedTimeText } from './timeEntry';

/** What the field shows after the text is typed forward, one key at a time. */
const keyed = (typed: string) => [...typed].reduce((shown, key) => typedTimeText(shown + key), '');

describe('typing a 24-hour time', () => {
  it.each([
    // typed key by key, shown, the time it means ("" for none)
    ['', '', ''],
    ['0', '0', '00:00'],
    ['08', '08:', '08:00'],
    ['08:', '08:', '08:00'],
    ['0830', '08:30', '08:30'],
    ['8', '08:', '08:00'],
    ['830', '08:30', '08:30'],
    ['8:30', '08:30', '08:30'],
    ['1830', '18:30', '18:30'],
    ['2359', '23:59', '23:59'],
    ['0000', '00:00', '00:00'],
    ['245', '245', '02:45'],
    ['0807', '08:07', '08:07'],
    ['۰۸۳۰', '08:30', '08:30'],
    ['١٨٤٥', '18:45', '18:45'],
    ['18٫45', '18:45', '18:45'],
    ['18.45', '18:45', '18:45'],
  ])('%j shows %j and means %j', (typed, shown, time) => {
    expect(keyed(typed)).toBe(shown);
    expect(timeFromText(typed)).toBe(time);
    expect(timeFromText(shown)).toBe(time);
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
        expect(typedTimeText(time)).toBe(time);
        expect(timeFromText(time)).toBe(time);
        expect(timeFromText(time.replace(':', ''))).toBe(time);
      }
  });
});

describe('what is not a time is never bent into one', () => {
  it.each([
    // typed key by key, shown (as typed, but for the colon), why it is no time
    ['', '', 'missing'],
    ['   ', '   ', 'missing'],
    ['2575', '2575', 'invalid'], // no hour 25, once read as 02:57
    ['9999', '09:999', 'invalid'], // once read as 09:09
    ['24', '24', 'invalid'],
    ['2400', '2400', 'invalid'],
    ['0860', '08:60', 'invalid'],
    ['08:3', '08:3', 'invalid'], // 08:03 or 08:30?
    ['08301', '08:301', 'invalid'], // a digit too many, once dropped
    ['12:34 PM', '12:34 PM', 'invalid'],
    ['ab12c34', 'ab12c34', 'invalid'],
    ['۲۵۷۵', '2575', 'invalid'],
    ['-1', '-1', 'invalid'],
  ])('%j shows %j: %s', (typed, shown, why) => {
    expect(keyed(typed)).toBe(shown);
    const reading = readTime(typed);
    expect(reading.problem).toBe(why);
    expect(timeFromText(typed)).toBe('');
    expect(readTime(shown).problem).toBe(why);
  });
});
