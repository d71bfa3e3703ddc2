/**
 * Moving a shown month by whole months: index = year × 12 + (month - 1) + n;
 * the new year is the floor of index / 12 and the new month the index modulo
 * 12 (made non-negative) plus 1. A step that leaves the calendar's year range
 * (Jalali -61 to 3177, Gregorian 561 to 3798) is refused.
 */
import { yearInRange, type Calendar } from '$lib/engine';

/** The month `n` months from (year, month 1..12), or null when its year is out of range. */
export function steppedMonth(calendar: Calendar, year: number, month: number, n: number): { year: number; month: number } | null {
  const index = year * 12 + (month - 1) + n;
  const next = Math.floor(index / 12);
  if (!yearInRange(calendar, next)) return null;
  return { year: next, month: (((index % 12) + 12) % 12) + 1 };
}
