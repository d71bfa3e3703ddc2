/**
 * Rows that keep their places after a delete for as long as the delete can
 * be undone. A deleted row stays where it was, struck through and without
 * its actions, exactly while its toast offers Undo, and leaves with the
 * toast (or comes back alive with Undo): the list never says an event is
 * still there to undo when it no longer is, nor drops a row whose Undo is
 * still offered.
 *
 * A row that left at once would let the rows below move up, and the next
 * row's Delete would come to lie under the pointer, where an impatient
 * second click deletes that event too (a double click is only the quickest
 * such click). So while the pointer is on the list, the list holds the
 * toasts of its deleted rows (`toasts.hold`): their time, and with it the
 * rows' places, stands still until the pointer has left, and the list
 * closes up only then, when nothing under the pointer can move.
 */
import { toasts } from '$lib/stores/toasts.svelte';

/** A row as a list shows it. */
export interface KeptRow<T> {
  key: string;
  item: T;
  /** deleted, its Undo still offered: shown in its place, without actions */
  gone: boolean;
}

/** The rows of `now`, each where it is. */
export function liveRows<T>(now: readonly T[], keyOf: (item: T) => string): KeptRow<T>[] {
  return now.map((item) => ({ key: keyOf(item), item, gone: false }));
}

/**
 * The rows of `now` in the order of `held` (the rows shown when the first
 * of the `deleted` keys was deleted), with the `deleted` keys kept in their
 * places as gone rows. An event that comes back (Undo) takes its old place
 * again; a row that left for another reason (the day rolled over) just
 * leaves; a row that `held` did not show (added since) comes after the row
 * it follows in `now`.
 */
export function rowsInKeptPlaces<T>(
  held: readonly KeptRow<T>[],
  deleted: readonly string[],
  now: readonly T[],
  keyOf: (item: T) => string,
): KeptRow<T>[] {
  // Rows of one key (a list may briefly hold two events of one id) are matched in order.
  const waiting = new Map<string, T[]>();
  for (const item of now) {
    const key = keyOf(item);
    waiting.set(key, [...(waiting.get(key) ?? []), item]);
  }
  const rows: KeptRow<T>[] = [];
  for (const row of held) {
    const item = waiting.get(row.key)?.shift();
    if (item !== undefined) rows.push({ key: row.key, item, gone: false });
    else if (deleted.includes(row.key)) rows.push({ key: row.key, item: row.item, gone: true });
  }
  const unplaced = new Set([...waiting.values()].flat());
  now.forEach((item, at) => {
    if (!unplaced.has(item)) return;
    const after = at === 0 ? -1 : rows.findIndex((row) => !row.gone && row.item === now[at - 1]);
    rows.splice(after + 1, 0, { key: keyOf(item), item, gone: false });
  });
  return rows;
}

/** A deleted row and the toast that offers its Undo. */
interface Deleted {
  key: string;
  toast: number;
}

/**
 * The rows of one list with their places kept: `rows` for the list's each
 * block, `delete(item, remove)` for a row's Delete, and the attachment
 * `watch` on the list element, which follows the pointer.
 */
export class KeptPlaces<T> {
  #now: () => readonly T[];
  #keyOf: (item: T) => string;
  #pointerOn = false;
  /** the toasts this list holds while the pointer is on it */
  #holding = new Set<number>();
  #held = $state.raw<{ rows: KeptRow<T>[]; deleted: Deleted[] } | null>(null);

  constructor(now: () => readonly T[], keyOf: (item: T) => string) {
    this.#now = now;
    this.#keyOf = keyOf;
  }

  /** The deleted rows whose Undo is still offered (reactive: a toast that goes takes its row). */
  #offered(): Deleted[] {
    return this.#held?.deleted.filter((deleted) => toasts.shows(deleted.toast)) ?? [];
  }

  get rows(): KeptRow<T>[] {
    const offered = this.#offered();
    if (offered.length === 0) return liveRows(this.#now(), this.#keyOf);
    return rowsInKeptPlaces(this.#held!.rows, offered.map((deleted) => deleted.key), this.#now(), this.#keyOf);
  }

  /**
   * Deletes `item`'s event through `remove`, which gives the id of the
   * toast that offers its Undo (nothing when there was nothing to delete):
   * the row stays in its place, gone, while that toast shows.
   */
  delete(item: T, remove: () => number | undefined): void {
    const rows = this.rows;
    const offered = this.#offered();
    const toast = remove();
    if (toast === undefined) return;
    this.#held = { rows, deleted: [...offered, { key: this.#keyOf(item), toast }] };
    if (this.#pointerOn) this.#hold(toast);
  }

  /** Shows every row where it is now, for another day's list; the toasts' Undo is still offered. */
  release(): void {
    this.#letGo();
    if (this.#held) this.#held = null;
  }

  #hold(toast: number): void {
    if (this.#holding.has(toast)) return;
    this.#holding.add(toast);
    toasts.hold(toast);
  }

  #letGo(): void {
    for (const toast of this.#holding) toasts.release(toast);
    this.#holding.clear();
  }

  /** Attachment for the list element: the toasts of its deleted rows held while the pointer is on it. */
  readonly watch = (list: HTMLElement): (() => void) => {
    const over = () => {
      if (this.#pointerOn) return;
      this.#pointerOn = true;
      for (const deleted of this.#offered()) this.#hold(deleted.toast);
    };
    const leave = () => {
      this.#pointerOn = false;
      this.#letGo();
    };
    list.addEventListener('pointerover', over);
    list.addEventListener('pointerleave', leave);
    return () => {
      list.removeEventListener('pointerover', over);
      list.removeEventListener('pointerleave', leave);
      leave();
    };
  };
}
