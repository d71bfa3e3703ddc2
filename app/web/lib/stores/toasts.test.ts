import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { afterHoldMs, toasts } from '$lib/stores/toasts.svelte';
import { pendingDayStore } from '$lib/stores/pendingDay.svelte';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

it('each toast keeps its own deadline; ids are never reused', () => {
  const first = toasts.show('one');
  vi.advanceTimersByTime(1000);
  const second = toasts.show('two');
  toasts.dismiss(first);
  toasts.dismiss(first);
  vi.advanceTimersByTime(7999);
  expect(toasts.items.map((toast) => toast.text)).toEqual(['two']);
  vi.advanceTimersByTime(1);
  expect(toasts.items).toEqual([]);
  const kept = toasts.show('kept', 0);
  vi.advanceTimersByTime(60_000);
  expect(toasts.items).toEqual([{ id: kept, text: 'kept' }]);
  expect(kept).toBe(second + 1);
  toasts.dismiss(kept);
});

it('a pending day is taken once', () => {
  expect(pendingDayStore.take()).toBeNull();
  pendingDayStore.pendingDay = 2461000;
  expect(pendingDayStore.take()).toBe(2461000);
  expect(pendingDayStore.take()).toBeNull();
});

it("a toast's action runs once, closes the toast, and is gone with it", () => {
  const run = vi.fn();
  // what the user does → times the action ran, toasts left
  const cases: [string, (id: number) => void, number][] = [
    ['acts twice', (id) => { toasts.act(id); toasts.act(id); }, 1],
    ['acts after the 8 s', (id) => { vi.advanceTimersByTime(8000); toasts.act(id); }, 0],
    ['closes it, then acts', (id) => { toasts.dismiss(id); toasts.act(id); }, 0],
  ];
  for (const [name, act, runs] of cases) {
    run.mockClear();
    const id = toasts.show('Deleted', undefined, { label: 'Undo', run });
    expect(toasts.items, name).toEqual([{ id, text: 'Deleted', action: { label: 'Undo', run } }]);
    act(id);
    expect(run, name).toHaveBeenCalledTimes(runs);
    expect(toasts.items, name).toEqual([]);
  }
});

it('a held toast stays; let go, it keeps what was left of its time, and at least a moment', () => {
  const texts = () => toasts.items.map((toast) => toast.text);
  // held after → held for → then it goes this long after the release
  const cases: [number, number, number][] = [
    [3000, 60_000, 5000],
    [7900, 20_000, afterHoldMs],
    [0, 1000, 8000],
  ];
  for (const [after, heldFor, left] of cases) {
    const name = `held after ${after} ms`;
    const id = toasts.show('Deleted', undefined, { label: 'Undo', run: () => {} });
    vi.advanceTimersByTime(after);
    toasts.hold(id);
    toasts.hold(id);
    vi.advanceTimersByTime(heldFor);
    expect(texts(), name).toEqual(['Deleted']);
    toasts.release(id);
    toasts.release(id);
    vi.advanceTimersByTime(left - 1);
    expect(texts(), name).toEqual(['Deleted']);
    vi.advanceTimersByTime(1);
    expect(texts(), name).toEqual([]);
  }
});

it('holding one toast leaves the deadlines of the others, and of toasts that stay, alone', () => {
  const held = toasts.show('held');
  const other = toasts.show('other');
  const kept = toasts.show('kept', 0);
  toasts.hold(held);
  toasts.hold(kept);
  vi.advanceTimersByTime(8000);
  expect(toasts.items.map((toast) => toast.text)).toEqual(['held', 'kept']);
  toasts.release(kept);
  vi.advanceTimersByTime(60_000);
  expect(toasts.items.map((toast) => toast.text)).toEqual(['held', 'kept']);
  // Acting on or closing a held toast still works; a gone toast ignores both calls.
  toasts.dismiss(held);
  toasts.release(held);
  toasts.hold(other);
  toasts.dismiss(kept);
  expect(toasts.items).toEqual([]);
});

it('a toast held by two (its own pointer and the list its row is on) runs again only when both have let go', () => {
  const id = toasts.show('Deleted', undefined, { label: 'Undo', run: () => {} });
  const shows = () => toasts.items.some((toast) => toast.id === id);
  toasts.hold(id);
  toasts.hold(id);
  toasts.release(id);
  vi.advanceTimersByTime(60_000);
  expect(shows()).toBe(true);
  toasts.release(id);
  // More releases than holds change nothing.
  toasts.release(id);
  toasts.hold(id);
  toasts.release(id);
  vi.advanceTimersByTime(7999);
  expect(shows()).toBe(true);
  vi.advanceTimersByTime(1);
  expect(shows()).toBe(false);
});

it('a toast that goes while the stack keeps places leaves its place empty, in order, until the stack closes up', () => {
  const places = () => toasts.places.map((place) => (place.toast ? place.toast.text : `room ${place.room.height}`));
  const keeping = new Map<string, number>([['upper', 0], ['middle', 48], ['lower', 52]]);
  toasts.roomFor = (id) => keeping.get(toasts.items.find((toast) => toast.id === id)?.text ?? '') ?? 0;
  try {
    const [upper, middle, lower] = ['upper', 'middle', 'lower'].map((text) => toasts.show(text, undefined, { label: 'Undo', run: () => {} }));
    // closed, acted on, or gone by itself: each way leaves its place when the stack asks for it
    toasts.dismiss(lower);
    toasts.act(middle);
    expect(places()).toEqual(['upper', 'room 48', 'room 52']);
    toasts.dismiss(middle);
    expect(places(), 'a toast gone already leaves no second place').toEqual(['upper', 'room 48', 'room 52']);
    const newer = toasts.show('newer');
    expect(places(), 'a new toast comes after the places').toEqual(['upper', 'room 48', 'room 52', 'newer']);
    toasts.closeUp();
    expect(places()).toEqual(['upper', 'newer']);
    vi.advanceTimersByTime(8000);
    expect(places(), 'a place of 0 px is none').toEqual([]);
    expect([upper, newer].every((id) => !toasts.shows(id))).toBe(true);
  } finally {
    toasts.roomFor = () => 0;
  }
});
