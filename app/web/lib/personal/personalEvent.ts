/**
 * A personal event as the page and the shell both hold it, and the rules of
 * its record: the page refuses exactly what the shell would refuse, and each
 * id names one event.
 */
import { isReminderTime } from './personalRecord';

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

/** An event that the store's `remove` dropped, with its index in the list then. */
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
export function newId(): string {
  return crypto.randomUUID();
}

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
