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
import { quoteIndexOf } from '$lib/engine';
import { entriesOfDay, quoteAt, readDay, readHistory, readQuotes } from '$lib/content/quotesHistoryFiles';
import QuotesHistoryDayWorker from '$lib/content/quotesHistoryDay.worker?worker';
import engineModuleUrl from '../../engine-build/kavra_wasm_bg.wasm?url';

export { readHistory };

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

/** The page's own copy of the file, under /data/. */
async function builtInFileText(name: string, fetcher: Fetch): Promise<string> {
  return (await fetcher(`/data/${name}`)).text();
}

/** The file's text: the installed package's copy, else the page's own under /data/. */
export async function dataFileText(name: string, fetcher: Fetch): Promise<string> {
  const installed = await packageFile(name);
  if (installed) return installed;
  return builtInFileText(name, fetcher);
}

/** The quote of one day with its person; `quote` is absent when no quote falls on that day. */
export interface DayQuote {
  jdn: number;
  quote?: Quote;
  person?: Person;
}

/**
 * One day read from both files: its quote with its person (absent when no
 * quote falls on it), and its history entries, or why the history failed.
 */
export type DayReading = { quote?: Quote; person?: Person } & ({ entries: HistoryEntry[] } | { historyFailure: string });

/** What the day's worker is asked, and what it answers. */
export interface DayTask {
  jdn: number;
  /** the engine module's address */
  moduleUrl: string;
}
export type DayAnswer = DayReading | { error: string };

/**
 * Day `jdn` read by a worker of its own (the page's own files), which is
 * ended once it has answered or failed.
 */
function readDayInWorker(jdn: number): Promise<DayReading> {
  return new Promise((resolve, reject) => {
    const worker = new QuotesHistoryDayWorker();
    worker.onmessage = ({ data }: MessageEvent<DayAnswer>) => {
      worker.terminate();
      if ('error' in data) reject(new Error(data.error));
      else resolve(data);
    };
    worker.onerror = (event: ErrorEvent) => {
      worker.terminate();
      reject(new Error(event.message || 'the quotes and history worker stopped'));
    };
    worker.postMessage({ jdn, moduleUrl: engineModuleUrl } satisfies DayTask);
  });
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
  /**
   * True when the last full load failed, until the next one starts: the
   * pages then show what they have (nothing) instead of waiting for it.
   */
  failed = $state(false);
  /** Kept by `loadDay` until the full lists are loaded; null before. */
  dayQuote = $state.raw<DayQuote | null>(null);
  dayHistory = $state.raw<DayHistory | null>(null);
  /** The day whose own load ended last, whether it read the day or failed; null before. */
  dayEnded = $state<number | null>(null);
  #loading: Promise<void> | null = null;
  #day: PendingDay | null = null;
  #fetcher: Fetch | undefined;

  /** Loads both files once; every call while a load runs or after it succeeded shares it. */
  load(fetcher?: Fetch): Promise<void> {
    if (fetcher) this.#fetcher = fetcher;
    if (!this.#loading) this.failed = false;
    this.#loading ??= this.#load(this.#fetcher ?? ((input) => fetch(input))).catch((failure) => {
      this.#loading = null;
      this.failed = true;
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
    day.promise = this.#loadDay(day, this.#fetcher).catch((failure) => {
      if (this.#day === day) this.#day = null;
      console.warn('quotes and history not loaded', failure);
    }).finally(() => {
      if (this.#day === day || this.#day === null) this.dayEnded = day.jdn;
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

  async #load(fetcher: Fetch): Promise<void> {
    const [quotesText, historyText] = await this.#read(fetcher);
    const { quotes, people } = readQuotes(quotesText);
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

  /**
   * Reads the day. The page's own files are read by a worker of its own, so
   * that the page never parses them whole for a few lines (that left its web
   * process some 3.5 MB heavier for good); installed copies, which come
   * through the shell, and a given `fetcher` (tests) are read here.
   */
  async #loadDay(day: PendingDay, fetcher: Fetch | undefined): Promise<void> {
    const installed = await Promise.all([packageFile('quotes.json'), packageFile('history.json')]);
    let reading: DayReading;
    if (!fetcher && typeof Worker === 'function' && installed.every((text) => text === undefined)) {
      reading = await readDayInWorker(day.jdn);
    } else {
      const fetchFn: Fetch = fetcher ?? ((input) => fetch(input));
      const [quotesText, historyText] = await Promise.all(
        (['quotes.json', 'history.json'] as const).map((name, at) => installed[at] ?? builtInFileText(name, fetchFn)),
      );
      if (this.#day !== day) return;
      reading = readDay(quotesText, historyText, day.jdn);
    }
    if (this.#day !== day) return;
    this.dayQuote = { jdn: day.jdn, quote: reading.quote, person: reading.person };
    if ('historyFailure' in reading) throw new Error(reading.historyFailure);
    this.dayHistory = { jdn: day.jdn, entries: reading.entries };
  }

  /** The quote of the day, or undefined. */
  quoteFor(jdn: number): Quote | undefined {
    if (this.loaded) return quoteAt(this.quotes, quoteIndexOf(jdn));
    return this.dayQuote?.jdn === jdn ? this.dayQuote.quote : undefined;
  }

  /**
   * Whether the quote of the day is known, as a quote or as none: the full
   * lists are in or failed, or the day's own load has ended.
   */
  quoteKnown(jdn: number): boolean {
    return this.loaded || this.failed || this.dayQuote?.jdn === jdn || this.dayEnded === jdn;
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

export const quotesHistory = new QuotesHistoryStore();
