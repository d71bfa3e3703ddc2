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
