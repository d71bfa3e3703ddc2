/**
 * The change log: a change of the user's is kept as that change until the
 * shell has saved it, and made again on whatever list is of record then.
 */
import type { PersonalEvent } from './personalEvent';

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

/** A deleted event as the shell names it: its id and its title. */
export interface DeletedEvent {
  id: string;
  title: string;
}

/**
 * Changes a previous run of the program could not write before it ended,
 * made on a list that is another by now: offered until the user answers.
 */
export interface RescuedChanges {
  added: PersonalEvent[];
  changed: PersonalEvent[];
  deleted: DeletedEvent[];
}

export const noRescuedChanges: RescuedChanges = { added: [], changed: [], deleted: [] };

export function hasRescuedChanges(rescued: RescuedChanges): boolean {
  return rescued.added.length + rescued.changed.length + rescued.deleted.length > 0;
}

/**
 * What of `rescued` `list` does not have yet: an addition whose id the list
 * holds, or that the user deleted since (`removed`), is done; an edit the
 * list holds as it is, or of an event deleted since, is done; a deletion of
 * an id the list lacks is done.
 */
export function rescuedStillToMake(rescued: RescuedChanges, list: readonly PersonalEvent[], removed: readonly string[]): RescuedChanges {
  const held = new Map(list.map((event) => [event.id, event]));
  const gone = new Set(removed);
  return {
    added: rescued.added.filter((event) => !held.has(event.id) && !gone.has(event.id)),
    changed: rescued.changed.filter((event) => {
      const now = held.get(event.id);
      return now ? !sameRecord(now, event) : !gone.has(event.id);
    }),
    deleted: rescued.deleted.filter((event) => held.has(event.id)),
  };
}

/** The changes that make `rescued` on `list`: an edit of an event the list lacks adds it back. */
export function rescuedAsChanges(rescued: RescuedChanges, list: readonly PersonalEvent[]): PersonalChange[] {
  const held = new Set(list.map((event) => event.id));
  return [
    ...rescued.added.map((event): PersonalChange => ({ kind: 'add', event: { ...event } })),
    ...rescued.changed.map((event): PersonalChange => (held.has(event.id) ? { kind: 'update', event: { ...event } } : { kind: 'add', event: { ...event } })),
    ...rescued.deleted.map((event): PersonalChange => ({ kind: 'remove', id: event.id })),
  ];
}

/** Whether two records hold the same members with the same values. */
function sameRecord(a: PersonalEvent, b: PersonalEvent): boolean {
  const members = new Set([...Object.keys(a), ...Object.keys(b)]);
  const of = (record: PersonalEvent, key: string) => JSON.stringify((record as unknown as Record<string, unknown>)[key]);
  return [...members].every((key) => of(a, key) === of(b, key));
}
