/**
 * The page's one copy of the event data: it loads "events.json" (the
 * installed package's, else the page's built-in copy), hands it to the
 * engine, keeps the user's followed groups and picked events, and answers
 * every page's questions about occurrences, groups and days off.
 *
 * The engine holds the whole file, rules, records and all; the store keeps
 * of each group only the fields that the pages show, and reads an event's
 * record from the engine when a page shows it (`record`), keeping the last
 * few hundred. All records at once (`list`) are read only while a page that
 * lists every event holds them (`holdList`): kept parsed, they cost an
 * idle web process about 5 MB. The engine and the store always describe the
 * same file: the engine's load, given the selection, changes nothing unless
 * it takes all of it, and the store reads the file's groups and header from
 * the engine once it has.
 */
import { packageFile, packageInfo } from '$lib/bridge';
import {
  allBetween, eventFileMember, eventIndexOf, eventRecordText, isMajor, isOffOnDay, loadEventData, selectEventData,
  selectedBetween, substituteGroupsOf, type EventOccurrence,
} from '$lib/engine';

/** Two-language text of the data files. */
export interface LocalText {
  fa: string;
  en: string;
}

/**
 * An event of events.json as parsed, typed in the fields that the pages
 * show, each as the file has it and present only when the file has it. Its
 * rule, validity years and importance are there too, but only the engine
 * reads them. Read from the engine's copy of the file, never changed.
 */
export interface EventRecord {
  key: string;
  title?: LocalText;
  translit?: string;
  pron_ipa?: string;
  pron_respell?: string;
  summary?: LocalText;
  description?: LocalText;
  category?: string;
  /** The culture of origin; none counts as Iranian. */
  origin?: string;
  year_of_origin?: { calendar: string; year: number };
  /** A list of links ({ title, url }) when the file is well-formed. */
  sources?: unknown;
  /** The event's own holiday mark: only exactly true counts. */
  holiday?: unknown;
}

/** A group member: an event key and which days of its occurrences are days off (its level and substitute days are the engine's). */
export interface GroupMember {
  event: string;
  day_off?: boolean | number[];
}

/** A group of events.json (a country, faith or people). */
export interface GroupRecord {
  key: string;
  kind?: string;
  name?: LocalText;
  events: GroupMember[];
}

/** The group's shown fields; its members checked by the caller, absent members an empty list. */
function shownGroup(group: Record<string, unknown>): GroupRecord {
  const shown: Record<string, unknown> = { key: group.key };
  if (group.kind !== undefined) shown.kind = group.kind;
  if (group.name !== undefined) shown.name = group.name;
  shown.events = ((group.events ?? []) as Record<string, unknown>[]).map((member) =>
    member.day_off === undefined ? { event: member.event } : { event: member.event, day_off: member.day_off });
  return shown as unknown as GroupRecord;
}

/** What the user follows: group keys and single picked events, in the user's order. */
export interface Selection {
  groups: string[];
  picks: string[];
}

/**
 * Where the loaded data comes from. `createdAt` is in ms since the epoch
 * (NaN when unreadable, which never counts as old); `installed` is true for
 * an installed package and false for the page's built-in copy.
 */
export interface EventMeta {
  version: number;
  channel: string;
  createdAt: number;
  installed: boolean;
}

/** An occurrence with its event record. */
export interface Occurrence extends EventOccurrence {
  info: EventRecord;
  /**
   * The group of a substitute day, named, when the occurrence comes from the
   * shell rather than from this store (whose `groups` then stay empty).
   */
  substituteGroup?: { key: string; name?: LocalText };
}

/** Installed data older than this is stale: 30 days. */
export const STALE_AFTER_MS = 2_592_000_000;

/** Answers of `between` kept for reuse: about four months' worth of month-page queries. */
const KEPT_ANSWERS = 32;

/** Days looked ahead by `comingUp`, the first day included: 401 days. */
export const COMING_UP_DAYS = 400;

/** Records kept parsed for `record`: a few months of the month page's events, a few hundred kB. */
const KEPT_RECORDS = 400;

/** Answers of `offIn` for substitute days kept for reuse: a few years of the followed countries' substitute days. */
const KEPT_SUBSTITUTE_GROUPS = 64;

/** What the store keeps of the loaded file beside the engine: the shown fields of its groups, and where it comes from. */
interface LoadedFile {
  /** Events in the file (0 or more). */
  count: number;
  groups: GroupRecord[];
  /** `package_version`, `channel` and `created_at`, as the file has them. */
  made: { package_version?: unknown; channel?: unknown; created_at?: unknown };
}

/** A top-level member of the file the engine has loaded, parsed; undefined when the file has none. */
function loadedMember(name: string): unknown {
  const text = eventFileMember(name);
  return text === undefined ? undefined : JSON.parse(text);
}

/**
 * What the store keeps of the file that the engine has just loaded, `count`
 * events in all. The engine took it only with its groups, and the members of
 * each, as objects with text keys, so this reads whatever it took.
 */
function loadedFile(count: number): LoadedFile {
  const groups = (loadedMember('groups') ?? []) as Record<string, unknown>[];
  return {
    count,
    groups: groups.map(shownGroup),
    made: {
      package_version: loadedMember('package_version'),
      channel: loadedMember('channel'),
      created_at: loadedMember('created_at'),
    },
  };
}

/**
 * A file's UTF-8 bytes without a leading byte-order mark (as a response's
 * text drops it): the engine takes the bytes as they are, so that a 2 MB
 * text is neither decoded nor encoded again for it.
 */
function withoutByteOrderMark(buffer: ArrayBuffer): Uint8Array {
  const all = new Uint8Array(buffer);
  return all[0] === 0xef && all[1] === 0xbb && all[2] === 0xbf ? all.subarray(3) : all;
}

/**
 * The value kept in `kept` under `key`, else `make()`'s, kept from now on;
 * the map holds at most `limit` values and lets go of the least recently
 * used first (a map iterates in insertion order, and each use re-inserts).
 */
function keptOrMade<K, V>(kept: Map<K, V>, key: K, limit: number, make: () => V): V {
  let value = kept.get(key);
  if (value === undefined) value = make();
  else kept.delete(key);
  kept.set(key, value);
  if (kept.size > limit) kept.delete(kept.keys().next().value!);
  return value;
}

/**
 * The events file to load: the installed package's text from the shell,
 * else the response for the page's built-in copy (read with `fetchFn`).
 */
async function eventFile(fetchFn: typeof fetch): Promise<string | Response> {
  return (await packageFile('events.json')) ?? fetchFn('/data/events.json');
}

/**
 * The same file as the document's head asked for it (index.html), handed
 * out once: the head asks at once, beside the engine module, instead of
 * once the page's script has loaded and started (some 70 ms later on a cold
 * start in WebKitGTK, when the first frame was painted before the file was
 * in). Undefined when the head did not ask (the tray's pop-over, tests).
 */
function eventFileAskedByDocument(): Promise<string | Response> | undefined {
  const page = globalThis as { nvEventFile?: Promise<string | Response> };
  const asked = page.nvEventFile;
  delete page.nvEventFile;
  return asked;
}

/** An instant in ms from an ISO text; NaN when absent or unreadable. */
const instantOf = (value: unknown): number => (typeof value === 'string' ? Date.parse(value) : Number.NaN);

/**
 * Up to `count` of the occurrences `found` (in date order, as a query
 * answers them) that a coming-up list shows: the first holiday, then major
 * events, one occurrence per event and never a later day of a span, in date
 * order.
 */
export function comingUpOf(found: Occurrence[], count: number): Occurrence[] {
  const startsOn = (o: Occurrence) => o.spanIndex <= 1;
  const holiday = found.find((o) => o.holiday && startsOn(o));
  const taken: Occurrence[] = holiday ? [holiday] : [];
  const keys = new Set(taken.map((o) => o.info.key));
  for (const o of found) {
    if (taken.length >= count) break;
    if (o === holiday || !startsOn(o) || !isMajor(o) || keys.has(o.info.key)) continue;
    taken.push(o);
    keys.add(o.info.key);
  }
  return taken.slice(0, Math.max(count, 0)).sort((a, b) => a.date - b.date);
}

class EventsStore {
  /**
   * Every event record of the loaded file, in file order, while some page
   * holds them (`holdList`); empty otherwise.
   */
  list = $state.raw<EventRecord[]>([]);
  groups = $state.raw<GroupRecord[]>([]);
  selection = $state.raw<Selection>({ groups: ['iran'], picks: [] });
  meta = $state.raw<EventMeta | null>(null);
  failed = $state(false);
  /**
   * False until the first load has ended, in success or failure: the page
   * paints before the event data is in, and a list that is still empty for
   * that reason says nothing rather than "none".
   */
  settled = $state(false);

  /** The file the engine holds, replaced whole by each load that lands; null before the first. */
  #loaded = $state.raw<LoadedFile | null>(null);
  /** Counts loads, so that only the newest of two overlapping loads lands. */
  #loads = 0;
  /** Pages holding `list` now. */
  #listHolders = 0;
  /** Records read by `record`, oldest first, of the file in `#loaded`. */
  #records = new Map<number, EventRecord>();
  /**
   * Answers of `between` by "first:last", oldest first, valid for the
   * loaded file and the selection they were asked under: both are replaced,
   * never changed in place, so a new object of either drops them all.
   */
  #answers = new Map<string, Occurrence[]>();
  /** The groups that give a substitute day, by "event:day", kept as `#answers` is. */
  #substituteGroups = new Map<string, number[]>();
  #answersFor: { file: LoadedFile; selection: Selection } | null = null;

  /** Events in the loaded file; 0 before the first load. */
  get count(): number {
    return this.#loaded?.count ?? 0;
  }

  /**
   * Loads the installed package's events.json, else the built-in copy with
   * `fetchFn`. The file is read at once (the first load takes the read the
   * document's head started, when there is one); it is handed to the engine
   * once `parseAfter` has resolved (the start-up passes the engine module's
   * load, started beside it, and the first painted frame). Never throws: a
   * failure sets `failed` and keeps the data loaded before.
   */
  async init(fetchFn: typeof fetch = fetch, parseAfter: Promise<unknown> = Promise.resolve()): Promise<void> {
    const load = ++this.#loads;
    try {
      const read = await (eventFileAskedByDocument() ?? eventFile(fetchFn));
      const text = typeof read === 'string' ? read : undefined;
      let bytes: Uint8Array | undefined;
      const installed = text !== undefined;
      if (!installed) {
        const response = read as Response;
        if (!response.ok) throw new Error(`/data/events.json answered ${response.status}`);
        // The body arrives meanwhile; the engine takes it after the first frame.
        await parseAfter;
        bytes = withoutByteOrderMark(await response.arrayBuffer());
      }
      await parseAfter;
      const record = installed ? await packageInfo() : undefined;
      if (load !== this.#loads) return;
      // All or nothing: a refusal leaves the engine with the data loaded before.
      const file = loadedFile(loadEventData(bytes ?? text!, this.selection));
      const { made } = file;
      const meta: EventMeta = record
        ? { version: record.packageVersion, channel: record.channel, createdAt: instantOf(record.createdAt), installed: true }
        : {
            version: typeof made.package_version === 'number' ? made.package_version : 0,
            channel: typeof made.channel === 'string' ? made.channel : 'dev',
            createdAt: instantOf(made.created_at ?? '1970-01-01T00:00:00Z'),
            installed,
          };
      this.#records = new Map();
      this.#loaded = file;
      if (this.#listHolders > 0) this.#readList();
      this.groups = file.groups;
      this.meta = meta;
      this.failed = false;
      this.settled = true;
    } catch (failure) {
      if (load !== this.#loads) return;
      console.warn('events package not loaded', failure);
      this.failed = true;
      this.settled = true;
    }
  }

  /**
   * True when the last load failed, or when installed data is more than 30
   * days old at `now`. The built-in copy is as new as the program itself and
   * never ages.
   */
  isStale(now: Date | number): boolean {
    if (this.failed) return true;
    if (!this.meta?.installed) return false;
    return +now - this.meta.createdAt > STALE_AFTER_MS;
  }

  /** Follows these groups and picks; the same lists in the same order change nothing. */
  select(groups: string[], picks: string[]): void {
    const current = this.selection;
    if (JSON.stringify(groups) === JSON.stringify(current.groups) && JSON.stringify(picks) === JSON.stringify(current.picks)) return;
    this.selection = { groups: [...groups], picks: [...picks] };
    if (this.#loaded) selectEventData(this.selection.groups, this.selection.picks);
  }

  /**
   * The record of event `index` (0 ... count - 1) of the loaded file: from
   * `list` while it is held, else read from the engine's copy, the last few
   * hundred read kept, so that a month's events keep theirs while its pages
   * are stepped through.
   */
  record(index: number): EventRecord {
    const held = this.list;
    if (held.length > 0) return held[index];
    void this.#loaded;
    return keptOrMade(this.#records, index, KEPT_RECORDS, () => JSON.parse(eventRecordText(index)) as EventRecord);
  }

  /** The index of the first event of the loaded file with this key; -1 for none, and before the first load. */
  indexOf(key: string): number {
    return this.#loaded ? eventIndexOf(key) : -1;
  }

  /**
   * Fills `list` with every record of the loaded file until the returned
   * function is called (once per call of this); a page that lists every
   * event holds it while it is open. Reading them parses the whole file's
   * events (some 25 ms in Node); the last holder's release drops them.
   */
  holdList(): () => void {
    if (this.#listHolders++ === 0) this.#readList();
    let held = true;
    return () => {
      if (!held) return;
      held = false;
      if (--this.#listHolders === 0) this.list = [];
    };
  }

  #readList(): void {
    this.list = this.#loaded ? (JSON.parse(eventFileMember('events') ?? '[]') as EventRecord[]) : [];
  }

  /** The groups, in file order, that list the event. */
  groupsOf(eventKey: string): GroupRecord[] {
    return this.groups.filter((group) => group.events.some((member) => member.event === eventKey));
  }

  /**
   * The followed groups, in file order, in which this day of the occurrence
   * is a day off. A substitute day is one only in the groups that move the
   * holiday to it: a group that keeps the holiday off on its own day, or
   * moves it to another, does not give this day off.
   */
  offIn(occurrence: Occurrence): GroupRecord[] {
    const followed = this.selection.groups;
    if (occurrence.substitute) {
      const giving = this.#substituteGroupsOf(occurrence);
      return this.groups.filter((group, index) => followed.includes(group.key) && giving.includes(index));
    }
    return this.groups.filter((group) => followed.includes(group.key) && group.events.some(
      (member) => member.event === occurrence.info.key && isOffOnDay(member.day_off, occurrence.spanIndex),
    ));
  }

  /**
   * The groups (file indices) that move the holiday to this substitute day:
   * the occurrence's own, which is the first of them, and any other followed
   * group that moves it to the same day.
   */
  #substituteGroupsOf(occurrence: Occurrence): number[] {
    const { event, date, group: own } = occurrence;
    const file = this.#loaded;
    if (!file || file.count === 0) return own === undefined ? [] : [own];
    this.#keepAnswersFor(file, this.selection);
    const all = keptOrMade(this.#substituteGroups, `${event}:${date}`, KEPT_SUBSTITUTE_GROUPS, () => substituteGroupsOf(event, date));
    return own === undefined || all.includes(own) ? all : [own, ...all];
  }

  /** Drops the kept answers unless they were asked for under this file and selection. */
  #keepAnswersFor(file: LoadedFile, selection: Selection): void {
    if (this.#answersFor?.file === file && this.#answersFor.selection === selection) return;
    this.#answers.clear();
    this.#substituteGroups.clear();
    this.#answersFor = { file, selection };
  }

  #withInfo(found: EventOccurrence[]): Occurrence[] {
    return found.map((occurrence) => ({ ...occurrence, info: this.record(occurrence.event) }));
  }

  /**
   * Occurrences of the followed events from `first` to `last`, both
   * included. A month step asks for the same windows again and again, and
   * each engine query costs milliseconds however short the window, so the
   * last answers are kept (see `#answers`); each call gets its own array.
   */
  between(first: number, last: number): Occurrence[] {
    // Both read before any check, so that a view built on this follows loads and selection changes.
    const file = this.#loaded;
    const { selection } = this;
    if (!file || file.count === 0) return [];
    this.#keepAnswersFor(file, selection);
    const key = `${first}:${last}`;
    return [...keptOrMade(this.#answers, key, KEPT_ANSWERS, () => this.#withInfo(selectedBetween(first, last)))];
  }

  /** Occurrences of every event of the file from `first` to `last`, both included. */
  everyBetween(first: number, last: number): Occurrence[] {
    return this.count === 0 ? [] : this.#withInfo(allBetween(first, last));
  }

  /**
   * Up to `count` coming occurrences from `day` on (401 days): see
   * `comingUpOf`.
   */
  comingUp(day: number, count = 3): Occurrence[] {
    return comingUpOf(this.between(day, day + COMING_UP_DAYS), count);
  }
}

/** The page's event data, one object for the whole page. */
export const events = new EventsStore();
