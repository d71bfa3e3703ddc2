/**
 * What the page keeps of the personal events in its browser storage, and
 * how it reads it back: the cached list ("nv-personal-events"), text that
 * could not be used ("nv-personal-events-unreadable"), cached events offered
 * back ("nv-personal-events-offered"), the ids of deleted events
 * ("nv-personal-events-removed") and each window's changes that are not
 * saved yet ("nv-personal-events-pending-" and the window's label). Reads
 * tolerate a missing or broken entry; a write that storage refuses is
 * logged (the list's own write says it on the page).
 */
import type { PersonalChange } from './personalChanges';
import { personalEventFault, type PersonalEvent } from './personalEvent';

export const personalEventsKey = 'nv-personal-events';
export const unreadableKey = 'nv-personal-events-unreadable';
export const offeredKey = 'nv-personal-events-offered';
export const removedKey = 'nv-personal-events-removed';
/** The storage key of a window's changes that are not saved yet. */
export const pendingKey = (label: string): string => `nv-personal-events-pending-${label}`;
/** How many deleted ids are remembered (newest kept): enough for any cache a window may hold. */
export const rememberedRemovals = 500;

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
export function storeJson(key: string, value: unknown): void {
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch (error) {
    console.warn(`personal events: storage refused "${key}"`, error);
  }
}

/** The well-formed events of a stored list (the offered ones); none when it is not a list. */
export function storedEvents(key: string): PersonalEvent[] {
  const value = storedJson(key);
  return Array.isArray(value) ? value.filter((record) => personalEventFault(record) === null) : [];
}

/** The changes a window kept as not saved yet; one that does not read is left out. */
export function storedChanges(label: string): PersonalChange[] {
  const value = storedJson(pendingKey(label));
  if (!Array.isArray(value)) return [];
  return value.map(storedChange).filter((change): change is PersonalChange => change !== null);
}

/** The ids of deleted events, newest last. */
export function removedIds(): string[] {
  const value = storedJson(removedKey);
  return Array.isArray(value) ? value.filter((id): id is string => typeof id === 'string') : [];
}

/** A deleted id is remembered, so that no cache brings the event back; a restored one is forgotten. */
export function rememberRemoval(change: PersonalChange): void {
  const id = change.kind === 'remove' ? change.id : change.kind === 'restore' ? change.event.id : '';
  const ids = removedIds().filter((known) => known !== id);
  if (change.kind === 'remove') ids.push(id);
  storeJson(removedKey, ids.slice(-rememberedRemovals));
}

/**
 * What storage holds: "list" a list of well-formed records, "none" no list
 * at all, "unreadable" anything else (kept aside) or storage that cannot be
 * read.
 */
export type Stored = { state: 'list'; list: PersonalEvent[] } | { state: 'none' | 'unreadable' };

export function readStorage(): Stored {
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
export function errorText(error: unknown): string {
  if (error instanceof Error || (typeof error === 'object' && error !== null && 'name' in error)) {
    const { name, message } = error as { name?: unknown; message?: unknown };
    return [name, message].filter((part) => typeof part === 'string' && part !== '').join(': ') || String(error);
  }
  return String(error);
}
