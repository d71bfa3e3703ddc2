/**
 * The 42 cells of a month's grid. The engine builds them in one call; at
 * the two ends of its supported days (Farvardin of its first year, Esfand of
 * its last) the grid reaches days it does not know, so it refuses, and the
 * cells are then built day by day: days outside the supported range come
 * back as null, to be drawn blank and inert.
 */
import {
  fromJdn, monthGridCells, monthLengthOf, supportedDays, toJdn, weekdayOf, type Calendar, type GridCell,
} from '$lib/engine';

export function monthCells(calendar: Calendar, year: number, month: number, weekStart: number): (GridCell | null)[] {
  try {
    return monthGridCells(calendar, year, month, weekStart);
  } catch {
    return cellsDayByDay(calendar, year, month, weekStart);
  }
}

/** The day number of a month grid's first cell: the week start (weekday index) on or before day 1. */
function gridStart(calendar: Calendar, year: number, month: number, weekStart: number): number {
  const first = toJdn(calendar, { y: year, m: month, d: 1 });
  return first - ((weekdayOf(first) - weekStart + 7) % 7);
}

function cellsDayByDay(calendar: Calendar, year: number, month: number, weekStart: number): (GridCell | null)[] {
  const start = gridStart(calendar, year, month, weekStart);
  const [low, high] = supportedDays();
  const cells: (GridCell | null)[] = [];
  for (let jdn = start; jdn < start + 42; jdn++) {
    if (jdn < low || jdn > high) {
      cells.push(null);
      continue;
    }
    const jalali = fromJdn('jalali', jdn);
    const gregorian = fromJdn('gregorian', jdn);
    const own = calendar === 'jalali' ? jalali : gregorian;
    cells.push({
      jdn,
      jalali: { y: jalali.y, m: jalali.m, d: jalali.d },
      gregorian,
      weekday: weekdayOf(jdn),
      inMonth: own.y === year && own.m === month,
    });
  }
  return cells;
}

/** The day numbers of the first and last cells the engine knows; [0, -1] (no days) when it knows none. */
export function knownDays(cells: readonly (GridCell | null)[]): [number, number] {
  const first = cells.find((cell) => cell !== null);
  const last = cells.findLast((cell) => cell !== null);
  return first && last ? [first.jdn, last.jdn] : [0, -1];
}

/**
 * The day numbers of the first and last cells of a month's grid that the
 * engine knows, as `knownDays(monthCells(...))` gives them, from two engine
 * calls instead of the 42 cells: the window of the occurrences that the
 * month page shows, its grid and its month's list alike.
 */
export function gridDays(calendar: Calendar, year: number, month: number, weekStart: number): [number, number] {
  const start = gridStart(calendar, year, month, weekStart);
  const [low, high] = supportedDays();
  const first = Math.max(start, low);
  const last = Math.min(start + 41, high);
  return first <= last ? [first, last] : [0, -1];
}

/** The day numbers of the first and last day of a month. */
export function monthDays(calendar: Calendar, year: number, month: number): [number, number] {
  const first = toJdn(calendar, { y: year, m: month, d: 1 });
  return [first, first + monthLengthOf(calendar, year, month) - 1];
}
