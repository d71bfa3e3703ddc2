/**
 * While a month is shown, the events store is asked ahead for the windows
 * of the months beside it (the days of their grids, which their lists read
 * too), after the shown month is painted, one window per task so that a key
 * pressed in between waits for one query at most. A step to either
 * neighbour then finds its occurrences kept instead of waiting for the
 * engine.
 */
import { type Calendar } from '$lib/engine';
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
 * Starts asking for the neighbours' windows once the next frame is drawn;
 * returns a function that stops what is not done yet (for a newer month).
 */
export function warmNeighbours(calendar: Calendar, year: number, month: number, weekStart: number): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  let windows: [number, number][] | null = null;
  const next = () => {
    windows ??= neighbourWindows(calendar, year, month, weekStart);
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
