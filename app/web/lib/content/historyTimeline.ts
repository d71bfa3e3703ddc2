/**
 * The history page's lists: the search, the six eras of the timeline, the
 * entries of this month in the main calendar, pages of 50, and the date
 * column of an entry by how precisely its date is known.
 */
import { anyContains, searchNeedle } from '$lib/text/bilingual';
import { dateTextOf, monthName, yearLabel } from '$lib/text/dateTexts';
import { fromJdn, type Calendar } from '$lib/engine';
import { isolateLtr, language, raw, t } from '$lib/text/i18n';
import type { HistoryEntry } from '$lib/stores/quotesHistory.svelte';

/** The eras in timeline order, each up to and including its last Gregorian (astronomical) year. */
export const eras = [
  { id: 'before-ce', last: 0 },
  { id: '1-650', last: 650 },
  { id: '651-1500', last: 1500 },
  { id: '1501-1905', last: 1905 },
  { id: '1906-1978', last: 1978 },
  { id: '1979-', last: Infinity },
] as const;

export type EraId = (typeof eras)[number]['id'];

/** Entries a page: 50. */
export const pageSize = 50;

/** The era of a Gregorian year (year 0 and below: before the common era). */
export function eraOf(year: number): EraId {
  return eras.find((era) => year <= era.last)!.id;
}

/** Entries whose title or summary, in either language, contains the search text; all when it is empty. */
export function filterHistory(entries: readonly HistoryEntry[], search: string): HistoryEntry[] {
  const needle = searchNeedle(search);
  return entries.filter((entry) =>
    anyContains(needle, [entry.title?.en, entry.title?.fa, entry.summary?.en, entry.summary?.fa]));
}

export interface TimelineItem {
  era: EraId;
  entry: HistoryEntry;
}

/** The entries grouped by era in era order, each era keeping the entries' order. */
export function timelineList(entries: readonly HistoryEntry[]): TimelineItem[] {
  const items = entries.map((entry) => ({ era: eraOf(entry.gregorian.y), entry }));
  const rank = (era: EraId) => eras.findIndex((candidate) => candidate.id === era);
  return items.sort((a, b) => rank(a.era) - rank(b.era));
}

/** The eras that have entries, in era order. */
export function erasWithEntries(items: readonly TimelineItem[]): EraId[] {
  return eras.map((era) => era.id).filter((id) => items.some((item) => item.era === id));
}

/** Consecutive items of one era, one run each (the sections of a page). */
export function eraRuns(items: readonly TimelineItem[]): { era: EraId; entries: HistoryEntry[] }[] {
  const runs: { era: EraId; entries: HistoryEntry[] }[] = [];
  for (const item of items) {
    const last = runs.at(-1);
    if (last?.era === item.era) last.entries.push(item.entry);
    else runs.push({ era: item.era, entries: [item.entry] });
  }
  return runs;
}

/**
 * The Jalali date of a day-precise entry, or undefined when it has no day
 * number or falls before Jalali year 1 (22 March 622): such an entry has no
 * Jalali date to show or to sort into a Jalali month.
 */
function jalaliOf(entry: HistoryEntry): { y: number; m: number; d: number } | undefined {
  if (entry.jdn === undefined) return undefined;
  try {
    const date = fromJdn('jalali', entry.jdn);
    return date.y >= 1 ? date : undefined;
  } catch {
    return undefined;
  }
}

/**
 * Day-precise entries that fall in the month of `today` in the main calendar
 * (any year), sorted by day of the month, then by Gregorian year.
 */
export function monthList(entries: readonly HistoryEntry[], calendar: Calendar, today: number): HistoryEntry[] {
  const month = fromJdn(calendar, today).m;
  const found: { entry: HistoryEntry; day: number }[] = [];
  for (const entry of entries) {
    if (entry.precision !== 'day') continue;
    const date = calendar === 'gregorian' ? entry.gregorian : jalaliOf(entry);
    if (date && date.m === month) found.push({ entry, day: date.d });
  }
  found.sort((a, b) => a.day - b.day || a.entry.gregorian.y - b.entry.gregorian.y);
  return found.map((item) => item.entry);
}

/** Pages for n entries: at least 1. */
export function pageCount(n: number): number {
  return Math.max(1, Math.ceil(n / pageSize));
}

/** The page that holds the first entry of the era (0 when the era has none). */
export function eraPage(items: readonly TimelineItem[], era: EraId): number {
  return Math.max(0, Math.floor(items.findIndex((item) => item.era === era) / pageSize));
}

/** The items of one page (page counted from 0). */
export function pageOf<T>(items: readonly T[], page: number): T[] {
  return items.slice(page * pageSize, (page + 1) * pageSize);
}


/**
 * English month words before a Gregorian year: "October 539 BCE",
 * "March 5, 600". In Persian the words and the number are isolated as one
 * left-to-right piece, so they keep their order beside "پیش از میلاد".
 */
function gregorianPhrase(words: string, year: number): string {
  const isolated = (text: string) => (language.locale === 'fa' ? isolateLtr(text) : text);
  if (year > 0) return isolated(`${words} ${year}`);
  return t('date.bce', { n: raw(isolated(`${words} ${1 - year}`)) });
}

/**
 * The date column: year ("550 BCE"), month ("October 539 BCE"), a day
 * without a Jalali date in Gregorian words ("March 1, 600"), or a day in the
 * main calendar with the other calendar's date as the second line.
 */
export function dateColumn(entry: HistoryEntry, main: Calendar, other: Calendar): { main: string; second?: string } {
  const { y, m, d } = entry.gregorian;
  if (entry.precision === 'year') return { main: yearLabel(y, 'gregorian') };
  if (entry.precision === 'month') return { main: gregorianPhrase(monthName('gregorian', m), y) };
  if (entry.jdn === undefined || !jalaliOf(entry)) return { main: gregorianPhrase(`${monthName('gregorian', m)} ${d},`, y) };
  return { main: dateTextOf(main, entry.jdn), second: dateTextOf(other, entry.jdn) };
}
