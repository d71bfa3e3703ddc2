/**
 * The occurrences that the month page lists for a month: those of its days
 * that begin there (single days, substitute days, a span's first day), read
 * from the events store's answer for the days of the month's grid, which the
 * grid draws too. Each engine query costs milliseconds however few its days,
 * so the grid and the list share one.
 */
import { type Calendar } from '$lib/engine';
import { gridDays, monthDays } from '$lib/month/monthCells';
import { events, type Occurrence } from '$lib/stores/events.svelte';

export function monthOccurrences(calendar: Calendar, year: number, month: number, weekStart: number): Occurrence[] {
  const [first, last] = monthDays(calendar, year, month);
  return events.between(...gridDays(calendar, year, month, weekStart))
    .filter((o) => o.spanIndex <= 1 && o.date >= first && o.date <= last);
}
