/**
 * Rows that keep their places after a delete while the pointer stays on
 * their list. A deleted row that left at once would let the rows below move
 * up, and the next row's Delete would come to lie under the pointer, where
 * an impatient second click deletes that event too (a double click is only
 * the quickest such click). So a row deleted while the pointer is on the
 * list stays where it was, marked as deleted and without its actions, and
 * the list closes up once the pointer has left it. Rows deleted from the
 * keyboard, or with the pointer elsewhere, leave at once.
 */

/** A row as a list shows it. */
export interface KeptRow<T> {
  key: string;
  item: T;
  /** deleted while the pointer was on the list: shown in its place, without actions */
  gone: boolean;
}

/** The rows of `now`, each where it is. */
export function liveRows<T>(now: readonly T[], keyOf: (item: T) => string): KeptRow<T>[] {
  return now.map((item) => ({ key: keyOf(item), item, gone: false }));
}

/**
 * The rows of `now` in the order of `held` (the rows shown when the pointer
 * came to rest on the list), with the `deleted` keys kept in their places as
 * gone rows. An event that comes back (Undo) takes its old place again; a
 * row that left for another reason (the day rolled over) just leaves. A row
 * that `held` did not show has no place to keep: then `now` is shown as it is.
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
  const unplaced = [...waiting.values()].some((items) => items.length > 0);
  return unplaced ? liveRows(now, keyOf) : rows;
}

/**
 * The rows of one list with their places kept: `rows` for the list's each
 * block, `keep(item)` just before the item is deleted, and the attachment
 * `watch` on the list element, which follows the pointer and calls
 * `release` once it leaves.
 */
export class KeptPlaces<T> {
  #now: () => readonly T[];
  #keyOf: (item: T) => string;
  #pointerOn = false;
  #held = $state.raw<{ rows: KeptRow<T>[]; deleted: string[] } | null>(null);

  constructor(now: () => readonly T[], keyOf: (item: T) => string) {
    this.#now = now;
    this.#keyOf = keyOf;
  }

  get rows(): KeptRow<T>[] {
    const held = this.#held;
    return held ? rowsInKeptPlaces(held.rows, held.deleted, this.#now(), this.#keyOf) : liveRows(this.#now(), this.#keyOf);
  }

  /** Keeps the row of `item`, about to be deleted, in its place while the pointer is on the list. */
  keep(item: T): void {
    if (!this.#pointerOn) return;
    this.#held = { rows: this.rows, deleted: [...(this.#held?.deleted ?? []), this.#keyOf(item)] };
  }

  /** Closes the list up: every row where it is now (the pointer left, or the list is of another day). */
  release(): void {
    if (this.#held) this.#held = null;
  }

  /** Attachment for the list element: the pointer on it, and the list closing up once it leaves. */
  readonly watch = (list: HTMLElement): (() => void) => {
    const over = () => {
      this.#pointerOn = true;
    };
    const leave = () => {
      this.#pointerOn = false;
      this.release();
    };
    list.addEventListener('pointerover', over);
    list.addEventListener('pointerleave', leave);
    return () => {
      list.removeEventListener('pointerover', over);
      list.removeEventListener('pointerleave', leave);
    };
  };
}
