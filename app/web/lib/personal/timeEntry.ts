/**
 * A time of day typed by the user, always on the 24-hour clock, whatever the
 * language. Digits may be Latin, Persian or Arabic-Indic; a colon, a point or
 * the Arabic decimal separator may part hours from minutes. The text is read
 * whole and never bent into another time: what is not a time is said to be
 * so, and the field keeps it for the user to mend.
 *
 * A time reads as one of:
 * - hours alone, one or two digits, with or without a separator after them
 *   ("8", "08", "8:") — on the hour;
 * - hours, a separator, two digits of minutes ("8:30", "08:30", "۸٫۳۰");
 * - three or four digits, the last two being the minutes ("830", "0830");
 * with hours 0-23 and minutes 0-59. So "0830", "830", "8:30" and "۰۸۳۰" all
 * mean 08:30, while "2575" (no hour 25), "9999", "08:3" (one minute digit:
 * 08:03 or 08:30?) and "12:34 PM" are not times.
 */
import { toLatinDigits } from '../text/i18n';
import { inPageDigits } from '../text/typedDigits';

/** Why a text is not a time: nothing in it, or something that is no time. */
export type TimeProblem = 'missing' | 'invalid';

export type TimeReading = { time: string; problem?: undefined } | { time?: undefined; problem: TimeProblem };

const separator = '[:.\u066b]';
const hoursAlone = new RegExp(`^(\\d{1,2})${separator}?$`);
const hoursAndMinutes = new RegExp(`^(\\d{1,2})${separator}(\\d{2})$`);
const digitsOnly = /^(\d{1,2})(\d{2})$/;

const two = (n: number) => String(n).padStart(2, '0');

/** The "HH:MM" time of hours 0-23 and minutes 0-59, else undefined. */
function clockTime(hours: string, minutes: string): string | undefined {
  const h = Number(hours);
  const m = Number(minutes);
  return h <= 23 && m <= 59 ? `${two(h)}:${two(m)}` : undefined;
}

/** What a typed text means: an "HH:MM" time, or why it is none. */
export function readTime(typed: string): TimeReading {
  const text = toLatinDigits(typed).trim();
  if (text === '') return { problem: 'missing' };
  const match = hoursAlone.exec(text) ?? hoursAndMinutes.exec(text) ?? digitsOnly.exec(text);
  const time = match ? clockTime(match[1], match[2] ?? '0') : undefined;
  return time ? { time } : { problem: 'invalid' };
}

/** The "HH:MM" time that a typed text means, or "" when it is none. */
export function timeFromText(typed: string): string {
  return readTime(typed).time ?? '';
}

/**
 * What the field shows while the user types: the text as typed, character
 * for character, its digits in the page's digits (Persian ones when
 * `persianDigits`, else Latin). Nothing is added, dropped or moved, so "9"
 * stays "9" until more is typed, and "9999" is shown (and refused) as it was
 * typed; the whole time ("08:30") is written once the field is left.
 */
export function typedTimeText(typed: string, persianDigits: boolean): string {
  return inPageDigits(typed, persianDigits);
}
