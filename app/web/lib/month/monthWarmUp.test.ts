// Asking ahead for the month page's windows: today's month once the data is
// in, and the months beside a shown one. Each window is asked for after the
// next frame, one a task, and the month page then finds it kept: it asks the
// engine nothing more. Today's month grid is then drawn once off the
// document, in a task of its own.
import { afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { mount, unmount } from 'svelte';
import MonthGrid from '$components/MonthGrid.svelte';
import * as engine from '$lib/engine';
import { builtInEvents, jdnOf, loadRealEngine } from '../../tests/unit/realEngine';
import { gridDays, monthDays } from './monthCells';
import { monthOccurrences } from './monthOccurrences';

vi.mock('$lib/bridge', () => ({ packageFile: async () => undefined, packageInfo: async () => undefined }));
// No document here: the grid's drawing is recorded, not done.
vi.mock('svelte', async (original) => ({
  ...(await original<typeof import('svelte')>()),
  mount: vi.fn(() => ({ drawn: true })),
  unmount: vi.fn(),
}));

const { events } = await import('$lib/stores/events.svelte');
const { warmNeighbours, warmTodaysMonth } = await import('./monthWarmUp');

vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

beforeAll(async () => {
  loadRealEngine();
  await engine.initEngine();
  await events.init(async () => new Response(builtInEvents()));
});

beforeEach(() => {
  detachedElements();
});

afterEach(() => {
  vi.mocked(mount).mockClear();
  vi.mocked(unmount).mockClear();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

/** Frames that come when `frame()` is called, and timers under Vitest's fake clock. */
function framesByHand(): () => void {
  vi.useFakeTimers();
  let callbacks: FrameRequestCallback[] = [];
  vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => callbacks.push(callback));
  vi.stubGlobal('cancelAnimationFrame', () => (callbacks = []));
  return () => {
    const due = callbacks;
    callbacks = [];
    for (const callback of due) callback(0);
  };
}

// 14 December 2026 is 23 Azar 1405; weeks start on Saturday (0).
const today = jdnOf(2026, 12, 14);

test("today's month: asked for after the next frame, then the month page's grid and list ask the engine nothing", () => {
  const frame = framesByHand();
  const query = vi.spyOn(engine, 'selectedBetween');
  warmTodaysMonth('jalali', today, 0);
  vi.runAllTimers();
  expect(query).not.toHaveBeenCalled();
  frame();
  vi.runAllTimers();
  expect(query.mock.calls).toEqual([gridDays('jalali', 1405, 9, 0)]);
  // What the page shows: the grid's days, and the list of the month's own days (a query of those days alone).
  events.between(...gridDays('jalali', 1405, 9, 0));
  const listed = monthOccurrences('jalali', 1405, 9, 0);
  expect(query).toHaveBeenCalledTimes(1);
  const ownDays = engine.selectedBetween(...monthDays('jalali', 1405, 9)).filter((o) => o.spanIndex <= 1);
  expect(listed.map(({ info, ...occurrence }) => ({ ...occurrence, key: info.key }))).toEqual(
    ownDays.map((occurrence) => ({ ...occurrence, key: events.record(occurrence.event).key })));
  expect(listed.length).toBeGreaterThan(0);
});

test('the months beside a shown one: one window each, none once stopped', () => {
  const frame = framesByHand();
  const query = vi.spyOn(engine, 'selectedBetween');
  const stop = warmNeighbours('gregorian', 2031, 1, 1);
  frame();
  vi.runAllTimers();
  expect(query.mock.calls).toEqual([gridDays('gregorian', 2031, 2, 1), gridDays('gregorian', 2030, 12, 1)]);
  stop();
  query.mockClear();
  warmNeighbours('gregorian', 2032, 6, 1)();
  frame();
  vi.runAllTimers();
  expect(query).not.toHaveBeenCalled();
});

/** Elements made by `document.createElement`, none of them in a document. */
function detachedElements(): { connected: boolean }[] {
  const made: { connected: boolean }[] = [];
  vi.stubGlobal('document', { createElement: () => made[made.push({ connected: false }) - 1] });
  return made;
}

test("today's month grid: drawn once off the document after its window is kept, then taken down", () => {
  const frame = framesByHand();
  const made = detachedElements();
  const asked = vi.spyOn(events, 'between');
  warmTodaysMonth('jalali', today, 0);
  frame();
  vi.advanceTimersToNextTimer();
  // The window's task: the grid waits for a task of its own.
  expect(asked.mock.calls).toEqual([gridDays('jalali', 1405, 9, 0)]);
  expect(mount).not.toHaveBeenCalled();
  vi.advanceTimersToNextTimer();
  expect(mount).toHaveBeenCalledTimes(1);
  expect(mount).toHaveBeenCalledWith(MonthGrid, {
    target: made[0],
    props: { calendar: 'jalali', year: 1405, month: 9, today },
  });
  expect(made).toEqual([{ connected: false }]);
  expect(unmount).toHaveBeenCalledWith(vi.mocked(mount).mock.results[0].value);
  vi.runAllTimers();
  expect(mount).toHaveBeenCalledTimes(1);
});

test("today's month grid: not drawn once stopped, nor for the months beside a shown one", () => {
  const frame = framesByHand();
  const stop = warmTodaysMonth('gregorian', today, 1);
  frame();
  vi.advanceTimersToNextTimer();
  stop();
  vi.runAllTimers();
  warmNeighbours('gregorian', 2026, 12, 1);
  frame();
  vi.runAllTimers();
  expect(mount).not.toHaveBeenCalled();
});
