/**
 * The page's one road to the calendar engine's WebAssembly module. The page
 * never computes a date itself: conversions, month lengths, grids, intervals
 * and occurrences all come from the module through the wrappers below, which
 * turn its calling conventions (calendar codes, flat integer lists, error
 * texts) into the page's objects and one error class, `EngineError`.
 *
 * Every function except `initEngine` may be used only once `initEngine` has
 * resolved (the app layout awaits it before anything renders).
 */
import init, * as kavra from '../engine-build/kavra_wasm.js';
// Bundled once, as a hashed asset beside the page's other immutable files.
import moduleUrl from '../engine-build/kavra_wasm_bg.wasm?url';

/** "jalali", "gregorian"; any other text counts as Gregorian. */
export type Calendar = string;

/** A date in one calendar: month 1-12, day of month from 1. */
export interface CalendarDate {
  y: number;
  m: number;
  d: number;
}

/** A Jalali date; `approximate` when the year lies outside the engine's table of year lengths. */
export interface JalaliDate extends CalendarDate {
  approximate: boolean;
}

/** One of the 42 cells of a month grid. */
export interface GridCell {
  jdn: number;
  jalali: CalendarDate;
  gregorian: CalendarDate;
  /** 0 = Saturday ... 6 = Friday */
  weekday: number;
  inMonth: boolean;
}

/** Whole years, months and days between two days; only `sign` (-1, 0, 1) carries the direction. */
export interface Interval {
  years: number;
  months: number;
  days: number;
  totalDays: number;
  sign: number;
}

/** One occurrence of an event of the loaded file. */
export interface EventOccurrence {
  /** index into the loaded file's `events` */
  event: number;
  /** day number on which it is listed (a substitute day's own day) */
  date: number;
  /** day number it stands for */
  observed: number;
  /** day within a multi-day occurrence (1 ... days); 0 for a single day and a substitute day */
  spanIndex: number;
  holiday: boolean;
  moved: boolean;
  substitute: boolean;
  /** index into the loaded file's `groups`, on substitute days only */
  group?: number;
  /** 0 (most important) ... 255 */
  level: number;
}

/** A failed engine call: the message is the code ("no_such_day" ...), `max` the number after it. */
export class EngineError extends Error {
  readonly code: string;
  readonly max: number | undefined;

  constructor(code: string, max?: number) {
    super(code);
    this.name = 'EngineError';
    this.code = code;
    this.max = max;
  }
}

let loading: Promise<void> | null = null;

/**
 * The module's instance as the document's head started making it
 * (index.html), handed out once: it is fetched, compiled and instantiated
 * while the page's own script loads, instead of after it. Instantiated
 * here, after the script, it came about 15 ms later in WebKitGTK on a cold
 * start, its answer queued behind the script's own work.
 */
function instanceFromHead(): Promise<WebAssembly.Instance> | undefined {
  const head = globalThis as { nvEngineInstance?: Promise<WebAssembly.Instance> };
  const started = head.nvEngineInstance;
  delete head.nvEngineInstance;
  return started;
}

/**
 * Loads the module once. Callers share the one pending load; a failed load
 * is forgotten, so the next call starts again from the fetch.
 */
export function initEngine(): Promise<void> {
  loading ??= loadModule();
  return loading;
}

/** One load of the module, from the head's instance when there is one, else (or when that failed) from its file. */
function loadModule(): Promise<void> {
  const started = instanceFromHead();
  return init(started ? started.catch(() => moduleUrl) : moduleUrl).then(
    () => {},
    (failure: unknown) => {
      loading = null;
      throw failure;
    },
  );
}

/** 0 for "jalali", 1 for every other text. */
export function calendarCode(calendar: Calendar): number {
  return calendar === 'jalali' ? 0 : 1;
}

/**
 * Splits an engine error text "code:max" into an `EngineError`; anything
 * after a second ":" is dropped, an empty number gives no `max`.
 */
export function engineErrorOf(failure: unknown): EngineError {
  if (failure instanceof EngineError) return failure;
  const message = failure instanceof Error ? failure.message : String(failure);
  const [code, max] = message.split(':');
  return new EngineError(code, max ? Number(max) : undefined);
}

/** Runs one engine call; whatever it throws reaches the caller as an `EngineError`. */
export function callEngine<T>(call: () => T): T {
  try {
    return call();
  } catch (failure) {
    throw engineErrorOf(failure);
  }
}

// Conversions and calendar facts.

/** The Jalali date of a day; throws "out_of_range" outside the supported days. */
export function jalaliDate(jdn: number): JalaliDate {
  const [y, m, d, approximate] = callEngine(() => kavra.jalaliFromJdn(jdn));
  return { y, m, d, approximate: approximate === 1 };
}

/** The Gregorian date of any day number. */
export function gregorianDate(jdn: number): CalendarDate {
  const [y, m, d] = kavra.gregorianFromJdn(jdn);
  return { y, m, d };
}

/** The day number of a date; "no_such_month", "no_such_day" (max = month length) or "out_of_range". */
export function toJdn(calendar: Calendar, date: CalendarDate): number {
  const convert = calendar === 'jalali' ? kavra.jalaliToJdn : kavra.gregorianToJdn;
  return callEngine(() => convert(date.y, date.m, date.d));
}

/** The date of a day in one calendar. */
export function fromJdn(calendar: 'jalali', jdn: number): JalaliDate;
export function fromJdn(calendar: Calendar, jdn: number): CalendarDate;
export function fromJdn(calendar: Calendar, jdn: number): CalendarDate {
  return calendar === 'jalali' ? jalaliDate(jdn) : gregorianDate(jdn);
}

/** 0 = Saturday ... 6 = Friday. */
export function weekdayOf(jdn: number): number {
  return kavra.weekday(jdn);
}

/** Days in a month (28-31); "no_such_month" for a month outside 1-12. */
export function monthLengthOf(calendar: Calendar, year: number, month: number): number {
  return callEngine(() => kavra.monthLength(calendarCode(calendar), year, month));
}

export function isLeapYear(calendar: Calendar, year: number): boolean {
  return callEngine(() => kavra.isLeap(calendarCode(calendar), year));
}

/** Day of the year, from 1. */
export function dayOfYearOf(calendar: Calendar, jdn: number): number {
  return callEngine(() => kavra.dayOfYear(calendarCode(calendar), jdn));
}

/** Zodiac sign key, "aries" ... "pisces", by the day's Jalali month. */
export function zodiacOf(jdn: number): string {
  return callEngine(() => kavra.zodiac(jdn));
}

/** Reads `list` in records of `size` integers. */
function records<T>(list: ArrayLike<number>, size: number, read: (at: number) => T): T[] {
  const out: T[] = [];
  for (let at = 0; at + size <= list.length; at += size) out.push(read(at));
  return out;
}

/** The 42 cells of a month's grid, beginning on the week start (weekday index) on or before day 1. */
export function monthGridCells(calendar: Calendar, year: number, month: number, weekStart: number): GridCell[] {
  const list = callEngine(() => kavra.monthGrid(calendarCode(calendar), year, month, weekStart));
  return records(list, 9, (at) => ({
    jdn: list[at],
    jalali: { y: list[at + 1], m: list[at + 2], d: list[at + 3] },
    gregorian: { y: list[at + 4], m: list[at + 5], d: list[at + 6] },
    weekday: list[at + 7],
    inMonth: list[at + 8] === 1,
  }));
}

/** The interval from `first` to `second`, counted in the calendar's months. */
export function intervalOf(first: number, second: number, calendar: Calendar): Interval {
  const [years, months, days, totalDays, sign] = callEngine(() => kavra.interval(first, second, calendarCode(calendar)));
  return { years, months, days, totalDays, sign };
}

/** The Jalali years whose length the engine takes from its table: [1, 1700]. */
export function tableYearRange(): [number, number] {
  const [first, last] = kavra.tableYears();
  return [first, last];
}

// Event and quote data.

/** What a caller of `loadEventData` read in the same text, and what the followed store follows. */
export interface EventDataCheck {
  /** The number of events the caller read, if it read them; the engine refuses a text in which it reads another. */
  count?: number;
  groups: string[];
  picks: string[];
}

/**
 * Loads an events.json text, or its UTF-8 bytes, into both event stores,
 * all or nothing: throws "bad_events:..." and keeps the old data, selection
 * included, when the engine cannot read the text or, given `check.count`,
 * reads another number of events. The followed store follows `check`'s
 * groups and picks, else group "iran". The engine keeps the file's text:
 * its events' records and members come from `eventRecordText` and
 * `eventFileMember`.
 */
export function loadEventData(text: string | Uint8Array, check?: EventDataCheck): number {
  return check ? kavra.loadEvents(text, check.count, check.groups, check.picks) : kavra.loadEvents(text);
}

/**
 * The JSON text of event `index` (0 ... count - 1) of the loaded file, as
 * the file has it; throws "no_such_event" for any other index.
 */
export function eventRecordText(index: number): string {
  return callEngine(() => kavra.eventText(index));
}

/** The index of the first event of the loaded file with this key; -1 for none, and before any load. */
export function eventIndexOf(key: string): number {
  return kavra.eventIndex(key);
}

/** The JSON text of a top-level member of the loaded file ("groups" ...); undefined when it has none. */
export function eventFileMember(name: string): string | undefined {
  const text = kavra.eventFileMember(name);
  return text === '' ? undefined : text;
}

/** Loads a quotes.json text; returns the number of quotes. */
export function loadQuoteData(text: string): number {
  return kavra.loadQuotes(text);
}

/** Index of the day's quote in the loaded quotes, or undefined when there is none. */
export function quoteIndexOf(jdn: number): number | undefined {
  const index = kavra.quoteOfDay(jdn);
  return index === -1 ? undefined : index;
}

/** Follows the groups and picked events, in this order; `all` follows every event. */
export function selectEventData(groups: string[], events: string[], all = false): void {
  kavra.selectEvents(groups, events, all);
}

/** Occurrences in the engine's 9-integer records, in the engine's order (day, level, event, substitute). */
export function toOccurrences(list: ArrayLike<number>): EventOccurrence[] {
  return records(list, 9, (at) => {
    const occurrence: EventOccurrence = {
      event: list[at],
      date: list[at + 1],
      observed: list[at + 2],
      spanIndex: list[at + 3],
      holiday: list[at + 4] === 1,
      moved: list[at + 5] === 1,
      substitute: list[at + 6] === 1,
      level: list[at + 8],
    };
    if (list[at + 7] >= 0) occurrence.group = list[at + 7];
    return occurrence;
  });
}

let supported: [number, number] | null = null;

/**
 * The first and last day numbers the engine supports (1 Farvardin of the
 * first supported Jalali year to the last day of the last one).
 */
export function supportedDays(): [number, number] {
  if (!supported) {
    const [first, last] = jalaliYears();
    supported = [toJdn('jalali', { y: first, m: 1, d: 1 }), lastDayOfYear('jalali', last)];
  }
  return supported;
}

/**
 * Runs an occurrence query over the part of [first, last] that lies within
 * the supported days; a window wholly outside them, or reversed, gives none.
 */
function clampedQuery(first: number, last: number, query: (from: number, to: number) => Int32Array): EventOccurrence[] {
  const [low, high] = supportedDays();
  const from = Math.max(first, low);
  const to = Math.min(last, high);
  return from > to ? [] : toOccurrences(query(from, to));
}

/** Occurrences of the followed events, both ends included. */
export function selectedBetween(first: number, last: number): EventOccurrence[] {
  return clampedQuery(first, last, kavra.occurrences);
}

/** Occurrences of every event of the file, both ends included. */
export function allBetween(first: number, last: number): EventOccurrence[] {
  return clampedQuery(first, last, kavra.allOccurrences);
}

/**
 * The followed groups (indices into the loaded file's `groups`, ascending)
 * whose policies give event `event` a substitute day on `day`. Several may
 * move one holiday to the same day, while its one substitute occurrence
 * carries only the first of them as its `group`.
 */
export function substituteGroupsOf(event: number, day: number): number[] {
  return [...kavra.substituteGroups(event, day)];
}

// Date facts of the page.

/** Supported Gregorian years, both included. */
const GREGORIAN_YEARS: [number, number] = [561, 3798];

let jalaliRange: [number, number] | null = null;

/** Supported Jalali years, both included: [-61, 3177]. */
function jalaliYears(): [number, number] {
  if (!jalaliRange) {
    const [first, last] = kavra.jalaliYearRange();
    jalaliRange = [first, last];
  }
  return jalaliRange;
}

/** The calendar's supported years, first and last (both included; ordinary numbering). */
export function yearRange(calendar: Calendar): [number, number] {
  return calendar === 'jalali' ? jalaliYears() : GREGORIAN_YEARS;
}

/** Whether `year` is an integer within the calendar's supported years. */
export function yearInRange(calendar: Calendar, year: number): boolean {
  const [first, last] = yearRange(calendar);
  return Number.isInteger(year) && year >= first && year <= last;
}

/** The day number of the last day of a year (29 or 30 Esfand; 31 December). */
export function lastDayOfYear(calendar: Calendar, year: number): number {
  return toJdn(calendar, { y: year, m: 12, d: 1 }) + monthLengthOf(calendar, year, 12) - 1;
}

/** Today's day number by the device's clock and zone. */
export function localToday(instant: Date | number): number {
  const at = new Date(instant);
  return kavra.gregorianToJdn(at.getFullYear(), at.getMonth() + 1, at.getDate());
}

/** Tehran is UTC + 3:30 all year (no daylight saving). */
const TEHRAN_OFFSET_MS = 12_600_000;

/** Today's day number in Tehran. */
export function tehranToday(instant: Date | number): number {
  const at = new Date(+instant + TEHRAN_OFFSET_MS);
  return kavra.gregorianToJdn(at.getUTCFullYear(), at.getUTCMonth() + 1, at.getUTCDate());
}

/**
 * Whether a group member's `day_off` covers a day of an occurrence: a list
 * names the days of a span (a single day counts as day 1), `true` covers all.
 */
export function isOffOnDay(dayOff: unknown, spanIndex: number): boolean {
  return Array.isArray(dayOff) ? dayOff.includes(Math.max(spanIndex, 1)) : dayOff === true;
}

/** Level 0 and 1 are the major occurrences. */
export function isMajor(occurrence: EventOccurrence): boolean {
  return occurrence.level <= 1;
}
