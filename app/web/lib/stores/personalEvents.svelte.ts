/**
 * The user's own dated events (birthdays, anniversaries, appointments).
 *
 * Inside the program the shell's state file is the one copy of record: at
 * every load each window (the main window and the tray pop-over alike)
 * takes the shell's list, with the revision it is at, before it shows or
 * sends anything. A change is kept as that change (add, update, remove,
 * restore) until the shell has saved it: it is sent as the whole list based
 * on the revision it was made from; a list based on an older revision is
 * refused by the shell, which answers its current list, and the pending
 * changes are made again on that list and sent again. So no window ever
 * sends a list that drops events it never saw.
 *
 * The page's storage ("nv-personal-events") is a cache of that list, and
 * the one copy only in a plain browser. A save that fails (a full disk, a
 * lost folder) or a storage write that throws is said on the page
 * (`problem`), and the change stays pending and is sent again until it is
 * saved; the shell also says so to a window that loads meanwhile. Stored
 * text that cannot be used (not JSON, not a list, or any record the shell
 * would refuse) is kept under "nv-personal-events-unreadable" and never
 * taken as the user's list.
 *
 * Nothing the user saw is dropped without a copy. The changes a window has
 * not seen saved are kept in storage too ("nv-personal-events-pending-"
 * and the window's label) and made again when that window loads next, so a
 * crash, a kill or a reload before the shell wrote them loses none of them.
 * A cached list that holds events the shell's list lacks (left by an older
 * version, or by a change that never reached the shell) is taken whole
 * where the shell has never held a list, and otherwise kept under
 * "nv-personal-events-offered" and offered back until the user answers;
 * events the user deleted ("nv-personal-events-removed" keeps their ids)
 * are never offered.
 */
import {
  dismissKeptStateFile,
  isShellHost,
  savePersonalEvents,
  shellPersonalEvents,
  windowLabel,
} from '$lib/bridge';
import { fromJdn, monthLengthOf, toJdn } from '$lib/engine';
import { isReminderTime } from '$lib/personal/personalRecord';

export const personalEventsKey = 'nv-personal-events';
export const unreadableKey = 'nv-personal-events-unreadable';
export const offeredKey = 'nv-personal-events-offered';
export const removedKey = 'nv-personal-events-removed';
/** The storage key of a window's changes that are not saved yet. */
export const pendingKey = (label: string): string => `nv-personal-events-pending-${label}`;
/** How many deleted ids are remembered (newest kept): enough for any cache a window may hold. */
export const rememberedRemovals = 500;

export interface PersonalEvent {
  /** random UUID v4 */
  id: string;
  /** 1..80 characters, trimmed */
  title: string;
  calendar: 'jalali' | 'gregorian';
  year: number;
  /** 1..12 */
  month: number;
  /** 1..31 */
  day: number;
  /** "once", or anything else for yearly */
  repeat: string;
  remind: boolean;
  /** "HH:MM" */
  remindTime: string;
}

export interface PersonalOccurrence {
  event: PersonalEvent;
  /** day number */
  date: number;
  /** the occurrence's year minus the event's year */
  years: number;
}

/** An event that `remove` dropped, with its index in the list then. */
export interface RemovedEvent {
  event: PersonalEvent;
  /** 0-based */
  at: number;
}

const int32 = (value: unknown): value is number => Number.isInteger(value) && Math.abs(value as number) <= 2147483647;

/** Why the shell would refuse this record, or null when it is well formed. */
export function personalEventFault(record: unknown): string | null {
  if (typeof record !== 'object' || record === null || Array.isArray(record)) return 'not an object';
  const event = record as Record<string, unknown>;
  if (typeof event.id !== 'string' || event.id === '') return 'no id';
  if (typeof event.title !== 'string') return 'no title';
  if (event.calendar !== 'jalali' && event.calendar !== 'gregorian') return 'unknown calendar';
  if (!int32(event.year)) return 'bad year';
  if (!int32(event.month) || event.month < 1 || event.month > 12) return 'bad month';
  if (!int32(event.day) || event.day < 1 || event.day > 31) return 'bad day';
  if (typeof event.repeat !== 'string') return 'bad repeat';
  if (typeof event.remind !== 'boolean') return 'bad remind';
  if (!isReminderTime(event.remindTime)) return 'bad reminder time';
  return null;
}

/** A new random id (UUID version 4, lower case). */
function newId(): string {
  return crypto.randomUUID();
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

/** How long a change that was not saved waits before it is sent again, in ms. */
export const retryDelayMs = 2000;

/**
 * Every event after the first of an id gets a new id, so that each id names
 * one event (a merge or a hand edit may leave two records with one id).
 * Records are kept as they are otherwise, members this version does not
 * know included.
 */
export function withUniqueIds(list: readonly PersonalEvent[]): PersonalEvent[] {
  const taken = new Set<string>();
  return list.map((event) => {
    if (!taken.has(event.id)) {
      taken.add(event.id);
      return event;
    }
    let id = newId();
    while (taken.has(id)) id = newId();
    taken.add(id);
    return { ...event, id };
  });
}

/** A change of the user's, pending until saved. Making one twice changes nothing more. */
export type PersonalChange =
  | { kind: 'add'; event: PersonalEvent }
  | { kind: 'update'; event: PersonalEvent }
  | { kind: 'remove'; id: string }
  | { kind: 'restore'; event: PersonalEvent; at: number };

/**
 * `base` with `changes` made in order: an add or a restore only while no
 * event has its id; an update keeps the members of the stored record that
 * it does not name (a newer version's among them); a remove drops the id.
 */
export function withChanges(base: readonly PersonalEvent[], changes: readonly PersonalChange[]): PersonalEvent[] {
  let list = [...base];
  for (const change of changes) {
    switch (change.kind) {
      case 'add':
        if (!list.some((event) => event.id === change.event.id)) list.push(change.event);
        break;
      case 'update':
        list = list.map((event) => (event.id === change.event.id ? { ...event, ...change.event } : event));
        break;
      case 'remove':
        list = list.filter((event) => event.id !== change.id);
        break;
      case 'restore':
        if (!list.some((event) => event.id === change.event.id)) list.splice(Math.min(change.at, list.length), 0, change.event);
        break;
    }
  }
  return list;
}

/** A change as storage may hold it: one of the four kinds with a well-formed record, else null. */
function storedChange(value: unknown): PersonalChange | null {
  if (typeof value !== 'object' || value === null) return null;
  const change = value as Record<string, unknown>;
  switch (change.kind) {
    case 'remove':
      return typeof change.id === 'string' ? { kind: 'remove', id: change.id } : null;
    case 'restore':
      return personalEventFault(change.event) === null && Number.isSafeInteger(change.at)
        ? { kind: 'restore', event: change.event as PersonalEvent, at: change.at as number }
        : null;
    case 'add':
    case 'update':
      return personalEventFault(change.event) === null ? { kind: change.kind, event: change.event as PersonalEvent } : null;
    default:
      return null;
  }
}

/** The JSON value under `key`, or undefined when there is none or it cannot be read. */
function storedJson(key: string): unknown {
  try {
    const text = localStorage.getItem(key);
    return text === null || text === '' ? undefined : JSON.parse(text);
  } catch {
    return undefined;
  }
}

/** Writes `value` as JSON under `key`; a storage that refuses is said by the list's own write. */
function storeJson(key: string, value: unknown): void {
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch (error) {
    console.warn(`personal events: storage refused "${key}"`, error);
  }
}

/** The well-formed events of a stored list (the offered ones); none when it is not a list. */
function storedEvents(key: string): PersonalEvent[] {
  const value = storedJson(key);
  return Array.isArray(value) ? value.filter((record) => personalEventFault(record) === null) : [];
}

/** The changes a window kept as not saved yet; one that does not read is left out. */
function storedChanges(label: string): PersonalChange[] {
  const value = storedJson(pendingKey(label));
  if (!Array.isArray(value)) return [];
  return value.map(storedChange).filter((change): change is PersonalChange => change !== null);
}

/** The ids of deleted events, newest last. */
function removedIds(): string[] {
  const value = storedJson(removedKey);
  return Array.isArray(value) ? value.filter((id): id is string => typeof id === 'string') : [];
}

/**
 * The events of `cached` that `list` lacks, leaving out those the user
 * deleted (in `removed`, or by a change of `changes`): what a cache holds
 * that the shell never got.
 */
export function eventsOnlyIn(
  cached: readonly PersonalEvent[], list: readonly PersonalEvent[], removed: readonly string[], changes: readonly PersonalChange[],
): PersonalEvent[] {
  const known = new Set([...list.map((event) => event.id), ...removed]);
  for (const change of changes) if (change.kind === 'remove') known.add(change.id);
  return cached.filter((event) => !known.has(event.id));
}

/**
 * What storage holds: "list" a list of well-formed records, "none" no list
 * at all, "unreadable" anything else (kept aside) or storage that cannot be
 * read.
 */
type Stored = { state: 'list'; list: PersonalEvent[] } | { state: 'none' | 'unreadable' };

function readStorage(): Stored {
  let text: string | null;
  try {
    text = localStorage.getItem(personalEventsKey);
  } catch {
    return { state: 'unreadable' };
  }
  // An empty text is no list either: nothing the user saved says "no events".
  if (text === null || text === '') return { state: 'none' };
  let fault: string | null = 'not a list';
  try {
    const parsed: unknown = JSON.parse(text);
    if (Array.isArray(parsed)) {
      // One refused record makes the whole text suspect (another version's
      // shape, or damage that stays valid JSON): none of it is taken.
      fault = parsed.map(personalEventFault).find((found) => found !== null) ?? null;
      if (fault === null) return { state: 'list', list: parsed as PersonalEvent[] };
    }
  } catch {
    fault = 'not JSON';
  }
  try {
    localStorage.setItem(unreadableKey, text);
  } catch {
    // Storage refuses the copy: the original stays until a list is stored over it.
  }
  console.warn(`personal events: the stored list could not be used (${fault}); kept under "${unreadableKey}"`);
  return { state: 'unreadable' };
}

/** The text of a thrown storage error: its name and message ("QuotaExceededError: ..."). */
function errorText(error: unknown): string {
  if (error instanceof Error || (typeof error === 'object' && error !== null && 'name' in error)) {
    const { name, message } = error as { name?: unknown; message?: unknown };
    return [name, message].filter((part) => typeof part === 'string' && part !== '').join(': ') || String(error);
  }
  return String(error);
}

/** What the page says about saving: the shell's save failed, or this window's storage refused the list. */
export interface SaveProblem {
  kind: 'notSaved' | 'storageFull';
  /** the system's or the storage's own words */
  reason: string;
}

class PersonalEventsStore {
  /** The list of record: the shell's (or, in a plain browser, storage's), as last read or saved. */
  #base = $state.raw<PersonalEvent[]>([]);
  /** Changes of the user's that are not saved yet, in the order made. */
  #pending = $state.raw<PersonalChange[]>([]);

  #list = $derived(withChanges(this.#base, this.#pending));

  /** The user's events, in the order they were added: the list of record with the pending changes made. */
  get list(): PersonalEvent[] {
    return this.#list;
  }
  /** Takes `value` as the list of record, nothing pending (for tests that start from a list). */
  set list(value: PersonalEvent[]) {
    this.#base = value;
    this.#pending = [];
  }

  /** The last save that failed, until one succeeds. */
  shellProblem = $state<string | null>(null);
  /** The last storage write that threw, until one succeeds. */
  storageProblem = $state<string | null>(null);
  /** Where the shell kept a state file aside (unreadable, or written by another program), until dismissed. */
  keptFile = $state<string | null>(null);
  /** Events a cached list held that the shell's list lacks, offered back until the user answers. */
  offered = $state.raw<PersonalEvent[]>([]);

  /** The shell's revision of `#base`; null until the shell has answered (and outside the shell). */
  #revision: number | null = null;
  /** True once the list of record is in: changes are sent from then on. */
  #ready = false;
  #sending = false;
  /** Counts the starts, so that a reply meant for an earlier one is dropped. */
  #run = 0;
  #retry: ReturnType<typeof setTimeout> | undefined;
  /** This window's label: its pending changes are stored under its own key. */
  #label = 'main';

  /** What the page says now, the failed save first; null when all is saved. */
  get problem(): SaveProblem | null {
    if (this.shellProblem !== null) return { kind: 'notSaved', reason: this.shellProblem };
    if (this.storageProblem !== null) return { kind: isShellHost() ? 'storageFull' : 'notSaved', reason: this.storageProblem };
    return null;
  }

  /**
   * Takes the list of record: the shell's, or storage's in a plain browser.
   * Changes made before it is in wait, and are then made on it and sent.
   * Resolves once the list is in.
   */
  async init(): Promise<void> {
    const run = ++this.#run;
    clearTimeout(this.#retry);
    this.#retry = undefined;
    this.#base = [];
    this.#pending = [];
    this.#revision = null;
    this.#ready = false;
    this.shellProblem = null;
    this.storageProblem = null;
    this.offered = [];
    const stored = readStorage();
    if (!isShellHost()) {
      this.#base = stored.state === 'list' ? withUniqueIds(stored.list) : [];
      this.#ready = true;
      void this.#flush();
      return;
    }
    this.#label = windowLabel() || 'main';
    // Changes this window made that were never seen saved (a crash, a kill,
    // a reload, a full disk): made again on the shell's list below.
    const unsaved = storedChanges(this.#label);
    const answer = await shellPersonalEvents();
    if (run !== this.#run) return;
    if (!answer) {
      // The shell did not answer: nothing is shown as the user's list and nothing is sent.
      this.shellProblem = 'the program did not give the events';
      return;
    }
    // Taken whole: a record the page would not have made stays, as the shell holds it.
    this.#base = withUniqueIds(answer.events as PersonalEvent[]);
    this.#revision = answer.revision;
    this.shellProblem = answer.unsaved ?? null;
    if (this.#label === 'main') this.keptFile = answer.kept ?? null;
    // Changes made while the list was on its way come after the stored ones.
    const pending = [...unsaved, ...this.#pending];
    if (stored.state === 'list') {
      const missing = eventsOnlyIn(stored.list, withChanges(this.#base, pending), removedIds(), pending);
      if (missing.length > 0 && answer.held === false) {
        // The shell never held a list (a first start after the page kept them alone): the cache's is the user's.
        pending.unshift(...missing.map((event): PersonalChange => ({ kind: 'add', event })));
      } else if (missing.length > 0) {
        const offered = storedEvents(offeredKey);
        const ids = new Set(offered.map((event) => event.id));
        storeJson(offeredKey, [...offered, ...missing.filter((event) => !ids.has(event.id))]);
        console.warn(`personal events: ${missing.length} cached event(s) the program lacks are kept under "${offeredKey}"`);
      }
    }
    this.#pending = pending;
    this.offered = eventsOnlyIn(storedEvents(offeredKey), this.list, removedIds(), []);
    this.#ready = true;
    this.#storePending();
    this.#writeCache();
    void this.#flush();
    if (this.#pending.length === 0) this.#watchUnsaved();
  }

  add(record: Omit<PersonalEvent, 'id'>): PersonalEvent {
    const event = { ...record, id: newId() } as PersonalEvent;
    this.#change({ kind: 'add', event });
    return event;
  }

  /** Replaces the entry with the same id; the stored record's other members stay. No entry changes when none has the id. */
  update(record: PersonalEvent): void {
    this.#change({ kind: 'update', event: { ...record } });
  }

  /** Drops the entry with `id`; returns it with its place in the list (for `restore`), or null when none has that id. */
  remove(id: string): RemovedEvent | null {
    const at = this.list.findIndex((event) => event.id === id);
    const removed = at >= 0 ? { event: $state.snapshot(this.list[at]) as PersonalEvent, at } : null;
    this.#change({ kind: 'remove', id });
    return removed;
  }

  /**
   * Puts a removed event back exactly as it was (id, reminder, repeat, all
   * of it) at its old place, or at the end of a list that has grown shorter;
   * nothing when an entry with its id is in the list again.
   */
  restore({ event, at }: RemovedEvent): void {
    if (this.list.some((entry) => entry.id === event.id)) return;
    this.#change({ kind: 'restore', event: { ...event }, at });
  }

  /** The occurrences from `first` to `last` (day numbers, both included), sorted by day. */
  between(first: number, last: number): PersonalOccurrence[] {
    return occurrencesBetween(this.list, first, last);
  }

  /** The kept file's notice is read: the shell stops naming that file. */
  dismissKeptFile(): void {
    const file = this.keptFile;
    this.keptFile = null;
    if (file !== null) void dismissKeptStateFile(file);
  }

  /** Adds the offered events back to the list, with their own ids, and clears the offer. */
  restoreOffered(): void {
    const offered = this.offered;
    this.#clearOffered();
    for (const event of offered) this.#change({ kind: 'add', event: { ...event } });
  }

  /** Drops the offer; the events stay out of the list. */
  dismissOffered(): void {
    this.#clearOffered();
  }

  #clearOffered(): void {
    this.offered = [];
    storeJson(offeredKey, []);
  }

  #change(change: PersonalChange): void {
    this.#pending = [...this.#pending, change];
    if (change.kind === 'remove' || change.kind === 'restore') this.#rememberRemoval(change);
    // Stored at once, so that storage follows the page even before the shell answers.
    if (this.#ready && isShellHost()) {
      this.#storePending();
      this.#writeCache();
    }
    void this.#flush();
  }

  /** A deleted id is remembered, so that no cache brings the event back; a restored one is forgotten. */
  #rememberRemoval(change: PersonalChange): void {
    const id = change.kind === 'remove' ? change.id : change.kind === 'restore' ? change.event.id : '';
    const ids = removedIds().filter((known) => known !== id);
    if (change.kind === 'remove') ids.push(id);
    storeJson(removedKey, ids.slice(-rememberedRemovals));
  }

  /** Keeps this window's pending changes in storage until the shell has them saved. */
  #storePending(): void {
    if (isShellHost()) storeJson(pendingKey(this.#label), this.#pending);
  }

  /**
   * While the shell says the list is not saved and this window has nothing
   * of its own to send, it asks again every `retryDelayMs` (each asking has
   * the shell try at once), until the shell has written it.
   */
  #watchUnsaved(): void {
    if (this.shellProblem === null || this.#retry !== undefined) return;
    const run = this.#run;
    this.#retry = setTimeout(async () => {
      this.#retry = undefined;
      if (run !== this.#run || this.#pending.length > 0) return;
      const answer = await shellPersonalEvents();
      if (run !== this.#run || !answer || this.#pending.length > 0) return;
      this.shellProblem = answer.unsaved ?? null;
      this.#watchUnsaved();
    }, retryDelayMs);
  }

  /** Writes `list` to storage; a write that throws is said (`storageProblem`). True when written. */
  #writeCache(list: PersonalEvent[] = this.list): boolean {
    try {
      localStorage.setItem(personalEventsKey, JSON.stringify(list));
    } catch (error) {
      this.storageProblem = errorText(error);
      console.warn('personal events: storage refused the list', error);
      return false;
    }
    this.storageProblem = null;
    return true;
  }

  #retryLater(): void {
    if (this.#retry !== undefined) return;
    this.#retry = setTimeout(() => {
      this.#retry = undefined;
      void this.#flush();
    }, retryDelayMs);
  }

  /**
   * Sends the pending changes until none is left, one list at a time. A
   * refused (stale) list is made again on the shell's current one; a failed
   * save leaves the changes pending and is tried again after `retryDelayMs`.
   */
  async #flush(): Promise<void> {
    if (this.#sending || !this.#ready) return;
    this.#sending = true;
    const run = this.#run;
    try {
      let refused = 0;
      while (this.#pending.length > 0 && run === this.#run) {
        const sent = this.#pending.length;
        const list = withChanges(this.#base, this.#pending);
        if (!isShellHost()) {
          // A plain browser: storage is the one copy.
          if (!this.#writeCache(list)) return this.#retryLater();
          this.#base = list;
          this.#pending = this.#pending.slice(sent);
          continue;
        }
        if (this.#revision === null) return;
        const answer = await savePersonalEvents(list, this.#revision);
        if (run !== this.#run || !answer) return;
        if (answer.revision !== undefined && answer.events !== undefined) {
          this.#base = withUniqueIds(answer.events as PersonalEvent[]);
          this.#revision = answer.revision;
        }
        if (answer.outcome === 'saved') {
          this.#pending = this.#pending.slice(sent);
          this.#storePending();
          this.shellProblem = null;
          this.#writeCache();
        } else if (answer.outcome === 'stale') {
          // Another window saved first: the changes are made again on its list.
          if (++refused > 10) return this.#retryLater();
        } else if (answer.outcome === 'failed') {
          this.shellProblem = answer.error || 'unknown error';
          this.#writeCache();
          return this.#retryLater();
        }
      }
    } finally {
      this.#sending = false;
    }
  }
}

export const personalEvents = new PersonalEventsStore();
