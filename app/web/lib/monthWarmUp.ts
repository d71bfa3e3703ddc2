/**
 * While a month is shown, the events store is asked ahead for the windows
 * of the months beside it (the days of their grids, which their lists read
 * too), after the shown month is painted, one window per task so that a key
 * pressed in between waits for one query at most. A step to either
 * neighbour then finds its occurrences kept instead of waiting for the
 * engine.
 */
import { fromJdn, type Calendar } from '$lib/engine';
import { gridDays } from '$lib/monthCells';
import { steppedMonth } from '$lib/monthStep';
import { events } from '$lib/stores/events.svelte';

/** The windows the month page asks `events.between` for when it shows the month `n` months away (n = ±1). */
export function neighbourWindows(calendar: Calendar, year: number, month: number, weekStart: number): [number, number][] {
  const windows: [number, number][] = [];
  for (const n of [1, -1]) {
    const next = steppedMonth(calendar, year, month, n);
    if (!next) continue;
    windows.push(gridDays(calendar, next.year, next.month, weekStart));
  }
  return windows;
}

/**
 * Asks the events store for each window of `windowsOf()` once the next
 * frame is drawn, one a task; returns a function that stops what is not
 * done yet.
 */
function askAhead(windowsOf: () => [number, number][]): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  let windows: [number, number][] | null = null;
  const next = () => {
    windows ??= windowsOf();
    const window = windows.shift();
    if (!window) return;
    events.between(...window);
    timer = setTimeout(next, 0);
  };
  const frame = requestAnimationFrame(() => (timer = setTimeout(next, 0)));
  return () => {
    cancelAnimationFrame(frame);
    clearTimeout(timer);
  };
}

/** Starts asking for the neighbours' windows; the returned function stops it (for a newer month). */
export function warmNeighbours(calendar: Calendar, year: number, month: number, weekStart: number): () => void {
  return askAhead(() => neighbourWindows(calendar, year, month, weekStart));
}

/**
 * Asks ahead for the window of today's month, which the month page shows
 * first when it is opened from another page: its grid then draws from the
 * kept answer instead of waiting for the engine. For the frame's start-up
 * once the event data is in; the returned function stops it.
 */
export function warmTodaysMonth(calendar: Calendar, today: number, weekStart: number): () => void {
  return askAhead(() => {
    const { y, m } = fromJdn(calendar, today);
    return [gridDays(calendar, y, m, weekStart)];
  });
}
