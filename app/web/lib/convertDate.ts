/**
 * Reading a typed date on the convert page: day and year as whole decimal
 * numbers only (after folding Persian and Arabic-Indic digits), the year
 * taken back from the era the page shows, then the engine's day number or
 * its refusal as a message.
 */
import { baseYear, supportedYears } from '$lib/text/dateTexts';
import { EngineError, toJdn, type Calendar } from '$lib/engine';
import { t, toLatinDigits } from '$lib/text/i18n';

export type ConvertResult = { ok: true; jdn: number } | { ok: false; message: string };

/**
 * A whole number: an optional sign, decimal digits, and a fraction only when
 * it is zero ("12.0"). Exponents, hexadecimal, "Infinity" and numbers beyond
 * 32 bits are refused: NaN for text that is not a number, Infinity for one
 * too large to be a date.
 */
export function wholeNumber(text: string): number {
  const match = /^([+-]?)(\d+)(?:\.0*)?$/.exec(toLatinDigits(text).trim());
  if (!match) return NaN;
  return int32OrInfinity(Number(match[1] + match[2]));
}

/** The engine takes 32-bit signed integers: anything beyond them is Infinity (out of range). */
const int32OrInfinity = (value: number): number => (Math.abs(value) > 2147483647 ? Infinity : value);

/**
 * The typed date as a day number, or the message that says what is wrong:
 * the field that holds no whole number (the day before the year), or the
 * engine's refusal; a year outside the range names the calendar's supported
 * years as the user types them.
 */
export function parseConvertInput(calendar: Calendar, dayText: string, month: number, yearText: string): ConvertResult {
  const day = wholeNumber(dayText);
  const typedYear = wholeNumber(yearText);
  if (Number.isNaN(day)) return { ok: false, message: t('convert.error.invalidDay') };
  if (Number.isNaN(typedYear)) return { ok: false, message: t('convert.error.invalidYear') };
  const outOfRange: ConvertResult = { ok: false, message: t('convert.error.out_of_range', supportedYears(calendar)) };
  if (!Number.isFinite(typedYear)) return outOfRange;
  // Undoing the era can step past 32 bits too (-2147483648 typed under the imperial era).
  const year = int32OrInfinity(baseYear(calendar, typedYear));
  if (!Number.isFinite(year)) return outOfRange;
  // A day beyond 32 bits is no day of the month: the engine says how many the month has.
  const dayInt = Number.isFinite(day) ? day : Math.sign(day) * 2147483647;
  try {
    return { ok: true, jdn: toJdn(calendar, { y: year, m: month, d: dayInt }) };
  } catch (failure) {
    const code = failure instanceof EngineError ? failure.code : 'out_of_range';
    const max = failure instanceof EngineError ? (failure.max ?? 0) : 0;
    return { ok: false, message: t(`convert.error.${code}`, { max, ...supportedYears(calendar) }) };
  }
}
