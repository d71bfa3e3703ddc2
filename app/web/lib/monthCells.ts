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

function cellsDayByDay(calendar: Calendar, year: number, month: number, weekStart: number): (GridCell | null)[] {
  const first = toJdn(calendar, { y: year, m: month, d: 1 });
  const start = first - ((weekdayOf(first) - weekStart + 7) % 7);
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

/** The day numbers of the first and last day of a month. */
export function monthDays(calendar: Calendar, year: number, month: number): [number, number] {
  const first = toJdn(calendar, { y: year, m: month, d: 1 });
  return [first, first + monthLengthOf(calendar, year, month) - 1];
}
