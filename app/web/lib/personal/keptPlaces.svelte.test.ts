// Rows kept in their places after a delete while the pointer is on the
// list, in Svelte's client runtime (effects run).
import { flushSync } from 'svelte';
import { describe, expect, it } from 'vitest';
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
    // A row with no place kept for it: the list as it is.
    [['a', 'b'], ['b'], ['a', 'd'], ['a', 'd']],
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
  /** A list of `items` with its element, and what its readers saw of it. */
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
      places.keep(item);
      list.items = list.items.filter((other) => other !== item);
      flushSync();
    };
    const pointer = (type: 'pointerover' | 'pointerleave') => {
      element.dispatchEvent(new Event(type));
      flushSync();
    };
    return { list, seen, remove, pointer, stop };
  }

  it('keeps deleted rows in their places while the pointer is on it, and closes up once it leaves', () => {
    const { seen, remove, pointer, stop } = keptList('a', 'b', 'c');
    pointer('pointerover');
    remove('a');
    remove('b');
    pointer('pointerover');
    expect(seen.at(-1)).toEqual(['-a', '-b', 'c']);
    pointer('pointerleave');
    expect(seen).toEqual([['a', 'b', 'c'], ['-a', 'b', 'c'], ['-a', '-b', 'c'], ['c']]);
    // The pointer away: the next delete closes up at once.
    remove('c');
    expect(seen.at(-1)).toEqual([]);
    stop();
  });

  it('puts an event back in its place on Undo', () => {
    const { list, seen, remove, pointer, stop } = keptList('a', 'b');
    pointer('pointerover');
    remove('a');
    list.items = ['b', 'a'];
    flushSync();
    expect(seen.at(-1)).toEqual(['a', 'b']);
    pointer('pointerleave');
    expect(seen.at(-1)).toEqual(['b', 'a']);
    stop();
  });

  it('keeps no place for a delete made with the pointer elsewhere (from the keyboard)', () => {
    const { seen, remove, stop } = keptList('a', 'b');
    remove('a');
    expect(seen).toEqual([['a', 'b'], ['b']]);
    stop();
  });
});
