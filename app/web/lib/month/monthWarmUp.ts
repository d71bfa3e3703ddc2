/**
 * While a month is shown, the events store is asked ahead for the windows
 * of the months beside it (the days of their grids, which their lists read
 * too), and their grids' cells and texts are made (`gridMonth`), after the
 * shown month is painted, one piece of work per task so that a key pressed
 * in between waits for one of them at most. A step to either neighbour then
 * finds its occurrences and its cells' texts kept instead of waiting for
 * the engine and writing 42 labels. Today's month is also drawn once off
 * the document, so that the month page's first grid runs code that is
 * already compiled.
 */
import { mount, unmount } from 'svelte';
import MonthGrid from '$components/MonthGrid.svelte';
import { fromJdn, type Calendar } from '$lib/engine';
import { gridDays } from '$lib/month/monthCells';
import { gridMonth } from '$lib/month/monthCellTexts';
import { steppedMonth } from '$lib/month/monthStep';
import { events } from '$lib/stores/events.svelte';

/**
 * What the month page needs when it shows the month `n` months away
 * (n = ±1), the next month's first: for each, the window it asks
 * `events.between` for, then its grid's cells and texts.
 */
function neighbourWork(calendar: Calendar, year: number, month: number, weekStart: number): (() => void)[] {
  const work: (() => void)[] = [];
  for (const n of [1, -1]) {
    const next = steppedMonth(calendar, year, month, n);
    if (!next) continue;
    work.push(
      () => events.between(...gridDays(calendar, next.year, next.month, weekStart)),
      () => gridMonth(calendar, next.year, next.month, weekStart),
    );
  }
  return work;
}

/**
 * Runs each piece of `workOf()` once the next frame is drawn, one a task,
 * then `afterwards` in a task of its own; returns a function that stops
 * what is not done yet.
 */
function askAhead(workOf: () => (() => void)[], afterwards?: () => void): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  let work: (() => void)[] | null = null;
  const next = () => {
    work ??= workOf();
    const piece = work.shift();
    if (!piece) {
      afterwards?.();
      return;
    }
    piece();
    timer = setTimeout(next, 0);
  };
  const frame = requestAnimationFrame(() => (timer = setTimeout(next, 0)));
  return () => {
    cancelAnimationFrame(frame);
    clearTimeout(timer);
  };
}

/** Starts making the neighbours' windows and texts ready; the returned function stops it (for a newer month). */
export function warmNeighbours(calendar: Calendar, year: number, month: number, weekStart: number): () => void {
  return askAhead(() => neighbourWork(calendar, year, month, weekStart));
}

/**
 * Draws the grid of a month as the month page does, in an element outside
 * the document, and takes it down at once: nothing is shown, laid out or
 * exposed to assistive technology. JavaScriptCore compiles a function when
 * it first runs, and Svelte parses a template when it is first used, so
 * the first grid drawn held the month page's first opening after start-up
 * some 5 ms longer than the grids drawn after it (WebKitGTK).
 */
function drawGridOffDocument(calendar: Calendar, year: number, month: number, today: number): void {
  const grid = mount(MonthGrid, { target: document.createElement('div'), props: { calendar, year, month, today } });
  void unmount(grid);
}

/**
 * Asks ahead for the window of today's month, which the month page shows
 * first when it is opened from another page: its grid then draws from the
 * kept answer instead of waiting for the engine; then, in the next task,
 * draws that grid once off the document (`drawGridOffDocument`). For the
 * frame's start-up once the event data is in; the returned function stops
 * it.
 */
export function warmTodaysMonth(calendar: Calendar, today: number, weekStart: number): () => void {
  const { y, m } = fromJdn(calendar, today);
  return askAhead(
    () => [() => events.between(...gridDays(calendar, y, m, weekStart))],
    () => drawGridOffDocument(calendar, y, m, today),
  );
}
