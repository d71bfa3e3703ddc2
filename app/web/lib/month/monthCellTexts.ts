/**
 * A month grid's 42 cells with what each writes that follows from the month
 * and the text settings alone: the day's number in the grid's calendar and
 * in the other one, and the start of its spoken label (weekday and date in
 * the grid's calendar, then the date in the other). Written out for 42 cells
 * these texts were most of a month step's work, so a month's are worked out
 * once and kept: the month page asks ahead for the months beside the shown
 * one, and a step then finds them ready. Kept per language, digit style and
 * era, which they are written in; the cells themselves come from one engine
 * call (`monthCells`).
 */
import { type Calendar, type CalendarDate, type GridCell } from '$lib/engine';
import { dateText, numberText, weekdayDate } from '$lib/text/dateTexts';
import { language, sep } from '$lib/text/i18n';
import { monthCells } from '$lib/month/monthCells';
import { settings } from '$lib/stores/settings.svelte';

/** What a cell writes whatever its events, selection or today. */
export interface CellTexts {
  /** The day of the month in the grid's calendar, in that calendar's digits. */
  own: string;
  /** The day of the month in the other calendar, in its digits. */
  other: string;
  /** Weekday and date in the grid's calendar, then the date in the other, joined by the list separator. */
  date: string;
}

export interface GridMonth {
  /** The 42 cells; null for a day the engine does not know. */
  cells: readonly (GridCell | null)[];
  /** The texts of each cell, null where the cell is. */
  texts: readonly (CellTexts | null)[];
}

/** Months kept: the shown one, its two neighbours and the year page's twelve, with room to spare. */
const KEPT_MONTHS = 24;

const kept = new Map<string, GridMonth>();

function dateOf(cell: GridCell, calendar: Calendar): CalendarDate {
  return calendar === 'jalali' ? cell.jalali : cell.gregorian;
}

function textsOf(cell: GridCell, calendar: Calendar, other: Calendar, separator: string): CellTexts {
  const own = dateOf(cell, calendar);
  const second = dateOf(cell, other);
  return {
    own: numberText(calendar, own.d),
    other: numberText(other, second.d),
    date: weekdayDate(calendar, own, cell.weekday) + separator + dateText(other, second),
  };
}

/**
 * The cells of the month's grid (week start: weekday index 0..6) and their
 * texts, kept from an earlier call when the month and the text settings are
 * the same. Reads the language, digit and era settings, so a view built on
 * it follows their changes.
 */
export function gridMonth(calendar: Calendar, year: number, month: number, weekStart: number): GridMonth {
  const key = [calendar, year, month, weekStart, language.locale, language.persianDigits, settings.data.locale, settings.data.era].join('|');
  const found = kept.get(key);
  if (found) {
    // The most recently used last, so the oldest goes first.
    kept.delete(key);
    kept.set(key, found);
    return found;
  }
  const cells = monthCells(calendar, year, month, weekStart);
  const other: Calendar = calendar === 'jalali' ? 'gregorian' : 'jalali';
  const separator = sep();
  const made: GridMonth = { cells, texts: cells.map((cell) => (cell === null ? null : textsOf(cell, calendar, other, separator))) };
  kept.set(key, made);
  if (kept.size > KEPT_MONTHS) kept.delete(kept.keys().next().value!);
  return made;
}
