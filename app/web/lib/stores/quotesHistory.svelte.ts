/**
 * Quotes and history: "quotes.json" (the quotes of the day and the people)
 * and "history.json" (dated events), the installed package's copies first,
 * else the page's own. Answers the quote of a day and what happened on a
 * day of the Persian year.
 *
 * Two loads read both files. `load` keeps every quote, person and entry, for
 * the pages that list them. `loadDay` keeps only one day's quote, its person
 * and that day's entries, for the Today page, so that the first view does
 * not hold 1.8 MB of data parsed for the life of the page while it shows a
 * few lines of it. Each load is shared while it runs; a failed one is
 * forgotten so the next use tries again, and its promise never fails.
 */
import { packageFile } from '$lib/bridge';
import { fromJdn, isLeapYear, loadQuoteData, quoteIndexOf, toJdn } from '$lib/engine';

export interface Bilingual {
  en: string;
  fa: string;
}

export interface SourceLink {
  title: string;
  url: string;
}

export interface PersonDate {
  calendar: 'gregorian' | 'julian';
  /** negative before the common era */
  year: number;
  approx?: boolean;
}

export interface Person {
  key: string;
  name: Bilingual;
  translit: string;
  born?: PersonDate;
  died?: PersonDate;
  wiki_url?: string;
  sources: SourceLink[];
}

export type Pin = { calendar: 'jalali' | 'gregorian'; month: number; day: number } | { event: string };

export interface Quote {
  key: string;
  person: string;
  text: Bilingual;
  translator?: string;
  work?: Bilingual;
  sources: SourceLink[];
  seq: number;
  since_day: number;
  retired_from?: number;
  pinned?: Pin;
}

export interface HistoryEntry {
  key: string;
  /** proleptic Gregorian, astronomical year: "-0549-01-01" */
  occurred_on: string;
  precision: 'day' | 'month' | 'year';
  title: Bilingual;
  summary: Bilingual;
  date_note?: Bilingual;
  people: string[];
  sources: SourceLink[];
  /** the numbers of `occurred_on` */
  gregorian: { y: number; m: number; d: number };
  /** its day number, when the engine covers that date */
  jdn?: number;
}

type Fetch = (input: string) => Promise<{ text(): Promise<string> }>;

const datePattern = /^(-?\d+)-(\d{2})-(\d{2})$/;

/** The file's text: the installed package's copy, else the page's own under /data/. */
export async function dataFileText(name: string, fetcher: Fetch): Promise<string> {
  const installed = await packageFile(name);
  if (installed) return installed;
  return (await fetcher(`/data/${name}`)).text();
}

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
function entriesOfDay(byPersianDay: Map<string, HistoryEntry[]>, jdn: number): HistoryEntry[] {
  const { y, m, d } = fromJdn('jalali', jdn);
  const found = [...(byPersianDay.get(`${m}-${d}`) ?? [])];
  if (m === 12 && d === 29 && !isLeapYear('jalali', y)) {
    found.push(...(byPersianDay.get('12-30') ?? []));
    found.sort((a, b) => a.jdn! - b.jdn!);
  }
  return found;
}

/** The quote of one day with its person; `quote` is absent when no quote falls on that day. */
export interface DayQuote {
  jdn: number;
  quote?: Quote;
  person?: Person;
}

/** What happened on one day of the Persian year, as `entriesOfDay` gives it for `jdn`. */
export interface DayHistory {
  jdn: number;
  entries: HistoryEntry[];
}

/** A day's load: the day, and its promise once started. */
interface PendingDay {
  jdn: number;
  promise?: Promise<void>;
}

/** The store; the page has one (`quotesHistory`), tests make their own. */
export class QuotesHistoryStore {
  quotes = $state.raw<Quote[]>([]);
  people = $state.raw<Map<string, Person>>(new Map());
  history = $state.raw<HistoryEntry[]>([]);
  byPersianDay = $state.raw<Map<string, HistoryEntry[]>>(new Map());
  /** True once `load` has read both files; the full lists answer every day from then on. */
  loaded = $state(false);
  /** Kept by `loadDay` until the full lists are loaded; null before. */
  dayQuote = $state.raw<DayQuote | null>(null);
  dayHistory = $state.raw<DayHistory | null>(null);
  #loading: Promise<void> | null = null;
  #day: PendingDay | null = null;
  #fetcher: Fetch | undefined;

  /** Loads both files once; every call while a load runs or after it succeeded shares it. */
  load(fetcher?: Fetch): Promise<void> {
    if (fetcher) this.#fetcher = fetcher;
    this.#loading ??= this.#load(this.#fetcher ?? ((input) => fetch(input))).catch((failure) => {
      this.#loading = null;
      console.warn('quotes and history not loaded', failure);
    });
    return this.#loading;
  }

  /**
   * Reads both files for one day and keeps only that day's quote, person and
   * entries, replacing the day kept before. Shares the load already running
   * or done for the same day, and the full load once one has started, which
   * answers every day. Only the latest day asked for is kept: an earlier
   * day's load that ends later is dropped.
   */
  loadDay(jdn: number, fetcher?: Fetch): Promise<void> {
    if (fetcher) this.#fetcher = fetcher;
    if (this.#loading) return this.#loading;
    if (this.#day?.jdn === jdn && this.#day.promise) return this.#day.promise;
    const day: PendingDay = { jdn };
    this.#day = day;
    day.promise = this.#loadDay(day, this.#fetcher ?? ((input) => fetch(input))).catch((failure) => {
      if (this.#day === day) this.#day = null;
      console.warn('quotes and history not loaded', failure);
    });
    return day.promise;
  }

  /**
   * Forgets the loads and loads again at once what had loaded before: the
   * full lists, else the kept day (old data stay until then).
   */
  reload(): Promise<void> | undefined {
    this.#loading = null;
    const day = this.#day?.jdn ?? this.dayQuote?.jdn ?? this.dayHistory?.jdn;
    this.#day = null;
    if (this.loaded) return this.load();
    return day === undefined ? undefined : this.loadDay(day);
  }

  /** Both files' texts. */
  #read(fetcher: Fetch): Promise<[quotes: string, history: string]> {
    return Promise.all([dataFileText('quotes.json', fetcher), dataFileText('history.json', fetcher)]);
  }

  /** Hands the quotes to the engine, which picks the quote of a day, and parses them. */
  #readQuotes(text: string): { quotes: Quote[]; people: Map<string, Person> } {
    loadQuoteData(text);
    const file = JSON.parse(text) as { quotes?: Quote[]; people?: Person[] };
    return {
      quotes: Array.isArray(file.quotes) ? file.quotes : [],
      people: new Map((Array.isArray(file.people) ? file.people : []).map((person) => [person.key, person])),
    };
  }

  async #load(fetcher: Fetch): Promise<void> {
    const [quotesText, historyText] = await this.#read(fetcher);
    const { quotes, people } = this.#readQuotes(quotesText);
    this.quotes = quotes;
    this.people = people;
    const { history, byPersianDay } = readHistory(historyText);
    this.history = history;
    this.byPersianDay = byPersianDay;
    this.loaded = true;
    // The full lists answer every day now: the kept day is dropped.
    this.#day = null;
    this.dayQuote = null;
    this.dayHistory = null;
  }

  async #loadDay(day: PendingDay, fetcher: Fetch): Promise<void> {
    const [quotesText, historyText] = await this.#read(fetcher);
    if (this.#day !== day) return;
    const { quotes, people } = this.#readQuotes(quotesText);
    const quote = quoteAt(quotes, quoteIndexOf(day.jdn));
    this.dayQuote = { jdn: day.jdn, quote, person: quote && people.get(quote.person) };
    this.dayHistory = { jdn: day.jdn, entries: entriesOfDay(readHistory(historyText).byPersianDay, day.jdn) };
  }

  /** The quote of the day, or undefined. */
  quoteFor(jdn: number): Quote | undefined {
    if (this.loaded) return quoteAt(this.quotes, quoteIndexOf(jdn));
    return this.dayQuote?.jdn === jdn ? this.dayQuote.quote : undefined;
  }

  /** The person of this key, from the full lists or with the kept day's quote. */
  personOf(key: string): Person | undefined {
    return this.people.get(key) ?? (this.dayQuote?.person?.key === key ? this.dayQuote.person : undefined);
  }

  /**
   * What happened on this day of the Persian year (see `entriesOfDay`); an
   * empty list while neither the full lists nor this day are loaded.
   */
  onThisDay(jdn: number): HistoryEntry[] {
    if (this.loaded) return entriesOfDay(this.byPersianDay, jdn);
    return this.dayHistory?.jdn === jdn ? this.dayHistory.entries : [];
  }
}

/** The quote at the engine's index; undefined for no index or -1 (no quote that day). */
function quoteAt(quotes: Quote[], index: number | undefined): Quote | undefined {
  return index === undefined || index < 0 ? undefined : quotes[index];
}

export const quotesHistory = new QuotesHistoryStore();
