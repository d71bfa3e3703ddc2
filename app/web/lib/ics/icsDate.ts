import { gregorianDate } from '$lib/engine';

/**
 * An iCalendar DATE value: the Gregorian date of a day number as eight
 * digits, YYYYMMDD, the year zero-padded to four (1 January 600 is
 * "06000101"). The supported days lie in Gregorian years 561 to 3798.
 */
export function icsDate(jdn: number): string {
  const { y, m, d } = gregorianDate(jdn);
  return String(y).padStart(4, '0') + String(m).padStart(2, '0') + String(d).padStart(2, '0');
}
