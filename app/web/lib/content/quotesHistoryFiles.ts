/**
 * Reading "quotes.json" and "history.json": the quotes handed to the engine
 * (which picks the quote of a day) and parsed, the history entries with
 * their day numbers and by Persian day, and one day's quote, person and
 * entries out of both. Plain functions over the files' texts, so that the
 * page's own thread and the worker that reads one day for the Today page
 * (quotesHistoryDay.worker.ts) share them.
 */
import { fromJdn, isLeapYear, loadQuoteData, quoteIndexOf, toJdn } from '$lib/engine';
import type { DayReading, HistoryEntry, Person, Quote } from '$lib/stores/quotesHistory.svelte';

const datePattern = /^(-?\d+)-(\d{2})-(\d{2})$/;

/** History entries with their Gregorian numbers and day numbers, sorted by date (stable). */
export function readHistory(text: string): { history: HistoryEntry[]; byPersianDay: Map<string, HistoryEntry[]> } {
  const file = JSON.parse(text) as { entries?: unknown };
  const entries = Array.isArray(file?.entries) ? file.entries : [];
  const history: HistoryEntry[] = [];
  const byPersianDay = new Map<string, HistoryEntry[]>();
  for (const item of entries) {
    if (typeof item !== 'object' || item === null || Array.isArray(item)) throw new Error('a history entry is not an object');
    const entry = item as HistoryEntry;
    const match = datePattern.exec(typeof entry.occurred_on === 'string' ? entry.occurred_on : '');
    if (!match) continue;
    const [y, m, d] = match.slice(1).map(Number);
    const kept: HistoryEntry = { ...entry, gregorian: { y, m, d } };
    try {
      kept.jdn = toJdn('gregorian', { y, m, d });
    } catch {
      // Before the engine's first day: kept without a day number.
    }
    history.push(kept);
    if (kept.precision === 'day' && kept.jdn !== undefined) {
      try {
        const jalali = fromJdn('jalali', kept.jdn);
        const key = `${jalali.m}-${jalali.d}`;
        if (!byPersianDay.has(key)) byPersianDay.set(key, []);
        byPersianDay.get(key)!.push(kept);
      } catch {
        // No Jalali date for it: it stays in the list only.
      }
    }
  }
  for (const list of byPersianDay.values()) list.sort((a, b) => a.jdn! - b.jdn!);
  history.sort((a, b) => a.gregorian.y - b.gregorian.y || a.gregorian.m - b.gregorian.m || a.gregorian.d - b.gregorian.d);
  return { history, byPersianDay };
}

/**
 * What happened on this day of the Persian year; on 29 Esfand of a common
 * year also what happened on 30 Esfand. Engine failures reach the caller.
 */
export function entriesOfDay(byPersianDay: Map<string, HistoryEntry[]>, jdn: number): HistoryEntry[] {
  const { y, m, d } = fromJdn('jalali', jdn);
  const found = [...(byPersianDay.get(`${m}-${d}`) ?? [])];
  if (m === 12 && d === 29 && !isLeapYear('jalali', y)) {
    found.push(...(byPersianDay.get('12-30') ?? []));
    found.sort((a, b) => a.jdn! - b.jdn!);
  }
  return found;
}

/** The quote at the engine's index; undefined for no index or -1 (no quote that day). */
export function quoteAt(quotes: Quote[], index: number | undefined): Quote | undefined {
  return index === undefined || index < 0 ? undefined : quotes[index];
}

/** Hands the quotes to the engine, which picks the quote of a day, and parses them. */
export function readQuotes(text: string): { quotes: Quote[]; people: Map<string, Person> } {
  loadQuoteData(text);
  const file = JSON.parse(text) as { quotes?: Quote[]; people?: Person[] };
  return {
    quotes: Array.isArray(file.quotes) ? file.quotes : [],
    people: new Map((Array.isArray(file.people) ? file.people : []).map((person) => [person.key, person])),
  };
}

/**
 * Day `jdn`'s quote with its person, and what happened on that day of the
 * Persian year, from both files' texts. Quotes that fail to load fail it;
 * a history that fails leaves the quote read and names its failure instead
 * of the entries.
 */
export function readDay(quotesText: string, historyText: string, jdn: number): DayReading {
  const { quotes, people } = readQuotes(quotesText);
  const quote = quoteAt(quotes, quoteIndexOf(jdn));
  const person = quote && people.get(quote.person);
  try {
    return { quote, person, entries: entriesOfDay(readHistory(historyText).byPersianDay, jdn) };
  } catch (failure) {
    return { quote, person, historyFailure: failure instanceof Error ? failure.message : String(failure) };
  }
}
