// Rows kept in their places after a delete while their toasts offer Undo,
// in Svelte's client runtime (effects run), on fake timers.
import { flushSync } from 'svelte';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { afterHoldMs, toasts } from '$lib/stores/toasts.svelte';
import { KeptPlaces, liveRows, rowsInKeptPlaces } from './keptPlaces.svelte';

const key = (item: string) => item;
/** Rows written short: "b" a live row, "-b" a gone one. */
const written = (rows: { key: string; gone: boolean }[]) => rows.map((row) => (row.gone ? `-${row.key}` : row.key));
const held = (...items: string[]) => liveRows(items, key);

describe('the rows shown while places are kept', () => {
  it.each([
    // shown when the pointer came, deleted, the list now, shown now
    [['a', 'b', 'c'], ['b'], ['a', 'c'], ['a', '-b', 'c']],
    [['a', 'b', 'c'], ['a'], ['b', 'c'], ['-a', 'b', 'c']],
    [['a', 'b', 'c'], ['b', 'c'], ['a'], ['a', '-b', '-c']],
    [['a'], ['a'], [], ['-a']],
    // Undo: the event takes its old place again, whatever its place in the list.
    [['a', 'b', 'c'], ['b'], ['a', 'c', 'b'], ['a', 'b', 'c']],
    // A row that left without a delete (the day rolled over) just leaves.
    [['a', 'b', 'c'], ['b'], ['c'], ['-b', 'c']],
    // A row added since comes after the row it follows now; gone rows stay.
    [['a', 'b'], ['b'], ['a', 'd'], ['a', 'd', '-b']],
    [['a', 'b'], ['a'], ['d', 'b'], ['d', '-a', 'b']],
    [['a', 'b', 'c'], ['b'], ['a', 'c', 'd', 'e'], ['a', '-b', 'c', 'd', 'e']],
    // Two rows of one key are two rows.
    [['a', 'a', 'b'], ['b'], ['a', 'a'], ['a', 'a', '-b']],
  ])('%j, %j deleted, now %j: %j', (before, deleted, now, shown) => {
    expect(written(rowsInKeptPlaces(held(...before), deleted, now, key))).toEqual(shown);
  });

  it('shows a gone row as it was when deleted', () => {
    const [gone] = rowsInKeptPlaces(liveRows([{ id: 'a', title: 'Dentist' }], (item) => item.id), ['a'], [], (item) => item.id);
    expect(gone).toEqual({ key: 'a', item: { id: 'a', title: 'Dentist' }, gone: true });
  });
});

describe('a list that keeps its places', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    for (const toast of [...toasts.items]) toasts.dismiss(toast.id);
    vi.useRealTimers();
  });

  /**
   * A list of `items` with its element and what its readers saw of it;
   * `remove` deletes as the page does, with a toast whose Undo puts the item
   * back where it was.
   */
  function keptList(...items: string[]) {
    const list = $state({ items });
    const places = new KeptPlaces(() => list.items, key);
    const element = new EventTarget() as HTMLElement;
    const seen: string[][] = [];
    const stop = $effect.root(() => {
      $effect(() => void seen.push(written(places.rows)));
      return places.watch(element);
    });
    flushSync();
    const remove = (item: string) => {
      places.delete(item, () => {
        const at = list.items.indexOf(item);
        list.items = list.items.filter((other) => other !== item);
        return toasts.show(`Deleted ${item}`, undefined, { label: 'Undo', run: () => list.items.splice(at, 0, item) });
      });
      flushSync();
    };
    const pointer = (type: 'pointerover' | 'pointerleave') => {
      element.dispatchEvent(new Event(type));
      flushSync();
    };
    const wait = (ms: number) => {
      vi.advanceTimersByTime(ms);
      flushSync();
    };
    /** The rows shown now, checked against the toasts: a row is struck through exactly while its Undo is offered. */
    const shown = () => {
      const rows = seen.at(-1)!;
      const struck = rows.filter((row) => row.startsWith('-')).map((row) => `Deleted ${row.slice(1)}`);
      expect(struck.sort()).toEqual(toasts.items.map((toast) => toast.text).sort());
      return rows;
    };
    const toastOf = (item: string) => toasts.items.find((toast) => toast.text === `Deleted ${item}`)!.id;
    return { seen, remove, pointer, wait, shown, toastOf, places, stop };
  }

  it('keeps a row deleted with the pointer away for its toast\'s 8 s, and no longer', () => {
    const { remove, wait, shown, stop } = keptList('a', 'b', 'c');
    remove('a');
    expect(shown()).toEqual(['-a', 'b', 'c']);
    wait(7999);
    expect(shown()).toEqual(['-a', 'b', 'c']);
    wait(1);
    expect(shown()).toEqual(['b', 'c']);
    stop();
  });

  it('holds the toasts while the pointer is on the list, and closes up with them once it has left', () => {
    const { seen, remove, pointer, wait, shown, stop } = keptList('a', 'b', 'c');
    remove('a');
    wait(7000);
    pointer('pointerover');
    remove('b');
    pointer('pointerover');
    // A minute on the list: the rows and their Undo stay together.
    wait(60_000);
    expect(shown()).toEqual(['-a', '-b', 'c']);
    pointer('pointerleave');
    // What was left of each toast's time (1 s and 8 s), and at least a moment.
    wait(afterHoldMs - 1);
    expect(shown()).toEqual(['-a', '-b', 'c']);
    wait(1);
    expect(shown()).toEqual(['-b', 'c']);
    wait(8000 - afterHoldMs - 1);
    expect(shown()).toEqual(['-b', 'c']);
    wait(1);
    expect(shown()).toEqual(['c']);
    expect(seen).toEqual([['a', 'b', 'c'], ['-a', 'b', 'c'], ['-a', '-b', 'c'], ['-b', 'c'], ['c']]);
    stop();
  });

  it("the toast's own holder and the list's are two: the toast runs again only when both let go", () => {
    const { remove, pointer, wait, shown, toastOf, stop } = keptList('a', 'b');
    pointer('pointerover');
    remove('a');
    // The pointer goes from the list onto the toast, and the focus stays in the toast after it left.
    toasts.hold(toastOf('a'));
    pointer('pointerleave');
    wait(60_000);
    expect(shown()).toEqual(['-a', 'b']);
    toasts.release(toastOf('a'));
    wait(7999);
    expect(shown()).toEqual(['-a', 'b']);
    wait(1);
    expect(shown()).toEqual(['b']);
    stop();
  });

  it('Undo puts the event back in its place; Close takes the row with the toast', () => {
    const { remove, pointer, wait, shown, toastOf, stop } = keptList('a', 'b', 'c');
    pointer('pointerover');
    remove('a');
    remove('b');
    toasts.act(toastOf('a'));
    wait(0);
    expect(shown()).toEqual(['a', '-b', 'c']);
    toasts.dismiss(toastOf('b'));
    wait(0);
    expect(shown()).toEqual(['a', 'c']);
    stop();
  });

  it('another day\'s list shows its rows as they are and lets the toasts run', () => {
    const { places, remove, pointer, wait, stop } = keptList('a', 'b');
    pointer('pointerover');
    remove('a');
    places.release();
    wait(0);
    expect(written(places.rows)).toEqual(['b']);
    wait(8000);
    expect(toasts.items).toEqual([]);
    stop();
  });

  it('lets its toasts run when the list goes', () => {
    const { remove, pointer, wait, stop } = keptList('a', 'b');
    pointer('pointerover');
    remove('a');
    stop();
    wait(8000);
    expect(toasts.items).toEqual([]);
  });
});
