/** The days on which personal events fall, worked out on the engine. */
import { fromJdn, monthLengthOf, toJdn } from '$lib/engine';
import type { PersonalEvent } from './personalEvent';

export interface PersonalOccurrence {
  event: PersonalEvent;
  /** day number */
  date: number;
  /** the occurrence's year minus the event's year */
  years: number;
}

/**
 * The days of each event from `first` to `last` (both included): a "once"
 * event in its own year only, a yearly one in every year from its own on;
 * a day beyond the month's length in that year falls on the month's last
 * day (30 Esfand on 29 Esfand, 29 February on 28 February); a day the
 * engine refuses is skipped. Sorted by day, same-day events in list order.
 */
export function occurrencesBetween(list: readonly PersonalEvent[], first: number, last: number): PersonalOccurrence[] {
  const found: PersonalOccurrence[] = [];
  for (const event of list) {
    let firstYear: number;
    let lastYear: number;
    try {
      firstYear = fromJdn(event.calendar, first).y;
      lastYear = fromJdn(event.calendar, last).y;
    } catch {
      continue;
    }
    const years = event.repeat === 'once' ? [event.year] : range(Math.max(firstYear, event.year), lastYear);
    for (const year of years) {
      try {
        const day = Math.min(event.day, monthLengthOf(event.calendar, year, event.month));
        const date = toJdn(event.calendar, { y: year, m: event.month, d: day });
        if (date >= first && date <= last) found.push({ event, date, years: year - event.year });
      } catch {
        // A day the engine cannot build (outside its years, a bad month): skipped.
      }
    }
  }
  return found.sort((a, b) => a.date - b.date);
}

function range(from: number, to: number): number[] {
  const years: number[] = [];
  for (let year = from; year <= to; year++) years.push(year);
  return years;
}
