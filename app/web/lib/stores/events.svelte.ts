/**
 * The page's one copy of the event data: it loads "events.json" (the
 * installed package's, else the page's built-in copy), hands it to the
 * engine, keeps the user's followed groups and picked events, and answers
 * every page's questions about occurrences, groups and days off.
 *
 * The engine holds the whole file, rules and all; the store keeps the
 * events as parsed and of each group only the fields that the pages show.
 * (A copy of each event with only its shown fields was tried: in WebKit's
 * JavaScript heap it saved about 1 MB on an idle page and left the web
 * process about 7 MB heavier once the tray's pop-over had opened beside it.)
 * The engine and `list` always describe the same file: a text is parsed and
 * checked before the engine sees it, and the engine's load, given the number
 * of events the store read and the selection, changes nothing unless it
 * takes all of it.
 */
import { packageFile, packageInfo } from '$lib/bridge';
import {
  allBetween, isMajor, isOffOnDay, loadEventData, selectEventData, selectedBetween, type EventOccurrence,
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
 * reads them.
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

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** What the store keeps of an events.json file: its events, the shown fields of its groups, and where it comes from. */
export interface EventFile {
  list: EventRecord[];
  groups: GroupRecord[];
  /** `package_version`, `channel` and `created_at`, as the file has them. */
  made: { package_version?: unknown; channel?: unknown; created_at?: unknown };
}

/**
 * Reads an events.json text the way the pages use it: an object whose
 * `events` list holds objects with a text `key`, and whose `groups` (a list
 * when present) hold objects with a text `key` and a list of members.
 * Throws on anything else, before the engine sees the text.
 */
export function parseEventFile(text: string): EventFile {
  const file: unknown = JSON.parse(text);
  if (!isObject(file)) throw new Error('events.json is not an object');
  const { events, groups = [] } = file;
  if (!Array.isArray(events) || !events.every((e) => isObject(e) && typeof e.key === 'string')) {
    throw new Error('events.json: "events" must be a list of events with keys');
  }
  const membersOk = (members: unknown) =>
    members === undefined || (Array.isArray(members) && members.every((m) => isObject(m) && typeof m.event === 'string'));
  if (!Array.isArray(groups) || !groups.every((g) => isObject(g) && typeof g.key === 'string' && membersOk(g.events))) {
    throw new Error('events.json: "groups" must be a list of groups with keys and members');
  }
  const { package_version, channel, created_at } = file;
  return {
    list: events as EventRecord[],
    groups: (groups as Record<string, unknown>[]).map(shownGroup),
    made: { package_version, channel, created_at },
  };
}

/** Strict UTF-8: malformed bytes throw rather than become U+FFFD, which the engine's copy would not hold. */
const utf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

/**
 * A file's bytes and their text, the one exactly the UTF-8 of the other: a
 * leading byte-order mark is dropped from both (as a response's text drops
 * it), and malformed UTF-8 throws. The engine takes the bytes as they are,
 * so that a 2 MB text is not encoded again for it.
 */
function utf8File(buffer: ArrayBuffer): { bytes: Uint8Array; text: string } {
  const all = new Uint8Array(buffer);
  const bytes = all[0] === 0xef && all[1] === 0xbb && all[2] === 0xbf ? all.subarray(3) : all;
  return { bytes, text: utf8.decode(bytes) };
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

  /** Counts loads, so that only the newest of two overlapping loads lands. */
  #loads = 0;
  /**
   * Answers of `between` by "first:last", oldest first, valid for the
   * loaded file and the selection they were asked under: both are replaced,
   * never changed in place, so a new object of either drops them all.
   */
  #answers = new Map<string, Occurrence[]>();
  #answersFor: { list: EventRecord[]; selection: Selection } | null = null;

  /**
   * Loads the installed package's events.json, else the built-in copy with
   * `fetchFn`. The file is read at once; it is parsed and handed to the
   * engine once `parseAfter` has resolved (the start-up passes the engine
   * module's load, started beside it, and the first painted frame). Never throws: a failure sets `failed` and keeps the data
   * loaded before.
   */
  async init(fetchFn: typeof fetch = fetch, parseAfter: Promise<unknown> = Promise.resolve()): Promise<void> {
    const load = ++this.#loads;
    try {
      let text = await packageFile('events.json');
      let bytes: Uint8Array | undefined;
      const installed = text !== undefined;
      if (!installed) {
        const response = await fetchFn('/data/events.json');
        if (!response.ok) throw new Error(`/data/events.json answered ${response.status}`);
        // The body arrives meanwhile; its decoding into text waits too.
        await parseAfter;
        ({ bytes, text } = utf8File(await response.arrayBuffer()));
      }
      await parseAfter;
      const { list, groups, made } = parseEventFile(text!);
      const record = installed ? await packageInfo() : undefined;
      if (load !== this.#loads) return;
      const meta: EventMeta = record
        ? { version: record.packageVersion, channel: record.channel, createdAt: instantOf(record.createdAt), installed: true }
        : {
            version: typeof made.package_version === 'number' ? made.package_version : 0,
            channel: typeof made.channel === 'string' ? made.channel : 'dev',
            createdAt: instantOf(made.created_at ?? '1970-01-01T00:00:00Z'),
            installed,
          };
      // All or nothing: a refusal leaves the engine with the data of `list`.
      loadEventData(bytes ?? text!, { count: list.length, ...this.selection });
      this.list = list;
      this.groups = groups;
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
    if (this.list.length > 0) selectEventData(this.selection.groups, this.selection.picks);
  }

  /** The groups, in file order, that list the event. */
  groupsOf(eventKey: string): GroupRecord[] {
    return this.groups.filter((group) => group.events.some((member) => member.event === eventKey));
  }

  /** The followed groups, in file order, in which this day of the occurrence is a day off. */
  offIn(occurrence: Occurrence): GroupRecord[] {
    const followed = this.selection.groups;
    return this.groups.filter((group) => followed.includes(group.key) && group.events.some(
      (member) => member.event === occurrence.info.key && isOffOnDay(member.day_off, occurrence.spanIndex),
    ));
  }

  #withInfo(found: EventOccurrence[]): Occurrence[] {
    const list = this.list;
    return found.map((occurrence) => ({ ...occurrence, info: list[occurrence.event] }));
  }

  /**
   * Occurrences of the followed events from `first` to `last`, both
   * included. A month step asks for the same windows again and again, and
   * each engine query costs milliseconds however short the window, so the
   * last answers are kept (see `#answers`); each call gets its own array.
   */
  between(first: number, last: number): Occurrence[] {
    // Both read before any check, so that a view built on this follows loads and selection changes.
    const { list, selection } = this;
    if (list.length === 0) return [];
    if (this.#answersFor?.list !== list || this.#answersFor.selection !== selection) {
      this.#answers.clear();
      this.#answersFor = { list, selection };
    }
    const key = `${first}:${last}`;
    let found = this.#answers.get(key);
    if (found) this.#answers.delete(key);
    else found = this.#withInfo(selectedBetween(first, last));
    this.#answers.set(key, found);
    if (this.#answers.size > KEPT_ANSWERS) this.#answers.delete(this.#answers.keys().next().value!);
    return [...found];
  }

  /** Occurrences of every event of the file from `first` to `last`, both included. */
  everyBetween(first: number, last: number): Occurrence[] {
    return this.list.length === 0 ? [] : this.#withInfo(allBetween(first, last));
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
