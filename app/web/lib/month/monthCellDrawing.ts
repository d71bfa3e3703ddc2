/**
 * Writes a full-form month grid's cells into elements kept from month to
 * month. A step to another month changes the texts and a few classes of all
 * 42 cells at once; written by one plain loop that compares each value with
 * the one it wrote last, the step costs a few hundred DOM writes, where the
 * template's per-cell updates (some fifteen reactive updates a cell, each
 * working out its class list) took most of the script time of the step's
 * frame in WebKitGTK. Texts go into text nodes that each cell keeps (their
 * data is changed, so the text's layout object stays), never into markup.
 */
import type { GridCell } from '$lib/engine';

/** What one cell shows, worked out from the day, its events, today and the selection. */
export interface CellView {
  cell: GridCell;
  /** The spoken label (the visible parts are hidden from assistive technology). */
  label: string;
  /** The shown calendar's day number and the other calendar's, as texts. */
  own: string;
  other: string;
  /** The short title; empty for none. */
  title: string;
  /** Category classes of up to three dots, then a personal dot's: at most three in all. */
  dots: string[];
  holiday: boolean;
  isToday: boolean;
  /** The selected day, as `aria-selected` says in both forms. */
  selected: boolean;
  /** Selected in the full form, which colours it. */
  chosen: boolean;
  /** Colour classes of the day number: weekend, holiday, or none. */
  numberColour: string;
}

/** The classes of a full-form cell's button. */
export function cellButtonClass(view: CellView): string {
  const look = view.chosen
    ? 'bg-primary text-on-primary'
    : view.cell.inMonth
      ? view.holiday ? 'bg-holiday/10 hover:bg-holiday/15' : 'bg-surface-2/60 hover:bg-surface-2'
      : 'border border-border text-muted hover:bg-surface-2';
  const today = view.isToday ? ' outline-2 outline-today print:outline-transparent' : '';
  return `nv-cell flex min-h-18 w-full flex-col rounded-lg p-2 text-start ${look}${today}`;
}

/** The classes of the cell's day number. */
export function cellNumberClass(view: CellView): string {
  return `text-xl font-medium num${view.numberColour ? ' ' + view.numberColour : ''}${view.isToday ? ' font-bold' : ''}`;
}

/** The classes of one dot (category or personal colour), outlined in a chosen cell. */
export function cellDotClass(colour: string, chosen: boolean): string {
  return `size-1.5 rounded-full ${colour}${chosen ? ' outline outline-1 outline-on-primary' : ''}`;
}

/** The classes of the short title: shown only from 1024 px, cut with an ellipsis. */
export function cellTitleClass(chosen: boolean): string {
  return `hidden min-w-0 truncate text-[0.7rem] min-[1024px]:block ${chosen ? 'text-on-primary/90' : 'text-muted'}`;
}

/** The classes of the other calendar's day number. */
export function cellOtherClass(chosen: boolean): string {
  return `ms-auto text-xs num ${chosen ? 'text-on-primary/80' : 'text-muted'}`;
}

/**
 * The elements of one cell that change from month to month, found once, and
 * what was last written into each (so that an unchanged value is not
 * written again: a write, even of the same value, can make WebKit work out
 * the element's style or layout anew).
 */
export interface CellParts {
  gridcell: HTMLElement;
  button: HTMLButtonElement;
  number: HTMLElement;
  numberText: Text;
  dotBox: HTMLElement;
  dots: HTMLElement[];
  title: HTMLElement;
  titleText: Text;
  other: HTMLElement;
  otherText: Text;
  written: Written;
}

/**
 * What was last written into a cell's parts, one field a value (undefined
 * until the first write). Plain fields rather than a map of names: the
 * drawing compares some twenty values in each of 42 cells a step, and a
 * field of an object of one shape is the cheapest lookup for the engine.
 */
interface Written {
  blank?: boolean;
  selected?: string | null;
  current?: string | null;
  jdn?: string | null;
  label?: string | null;
  buttonClass?: string;
  own?: string;
  numberClass?: string;
  dotBox?: boolean;
  dotHidden: (boolean | undefined)[];
  dotClass: (string | undefined)[];
  title?: string;
  titleClass?: string;
  other?: string;
  otherClass?: string;
}

/** Nothing written yet, with a place for each of the cell's `dotCount` dots. */
function unwritten(dotCount: number): Written {
  return {
    blank: undefined, selected: undefined, current: undefined, jdn: undefined, label: undefined, buttonClass: undefined,
    own: undefined, numberClass: undefined, dotBox: undefined, dotHidden: new Array(dotCount).fill(undefined),
    dotClass: new Array(dotCount).fill(undefined), title: undefined, titleClass: undefined, other: undefined, otherClass: undefined,
  };
}

/**
 * Finds the parts of each cell in a full-form grid drawn by MonthGrid: the
 * grid cells in order, each holding a button with the number line (number,
 * then the dots' box with its dot places) and the bottom line (title, then
 * the other calendar's number).
 */
export function findCellParts(grid: HTMLElement): CellParts[] {
  return [...grid.querySelectorAll<HTMLElement>('[role=gridcell]')].map((gridcell) => {
    const button = gridcell.querySelector('button')!;
    const [top, bottom] = [...button.children] as HTMLElement[];
    const [number, dotBox] = [...top.children] as HTMLElement[];
    const [title, other] = [...bottom.children] as HTMLElement[];
    const dots = [...dotBox.children] as HTMLElement[];
    return {
      gridcell, button, number, numberText: keptText(number), dotBox, dots,
      title, titleText: keptText(title), other, otherText: keptText(other), written: unwritten(dots.length),
    };
  });
}

/** Empties the element but for one text node, which the drawing then writes into. */
function keptText(element: HTMLElement): Text {
  const text = document.createTextNode('');
  element.replaceChildren(text);
  return text;
}

function setAttribute(element: HTMLElement, name: string, value: string | null): void {
  if (value === null) element.removeAttribute(name);
  else element.setAttribute(name, value);
}

/**
 * Draws a cell's view into its parts; a null view (a day the engine does
 * not know, at the ends of its range) leaves a blank, inert place of the
 * same height that assistive technology skips.
 */
export function drawCell(parts: CellParts, view: CellView | null): void {
  const { gridcell, button, written } = parts;
  const blank = view === null;
  if (written.blank !== blank) {
    written.blank = blank;
    button.hidden = blank;
    setAttribute(gridcell, 'aria-hidden', blank ? 'true' : null);
    gridcell.className = blank ? 'min-h-18' : '';
  }
  const selected = view ? String(view.selected) : null;
  if (written.selected !== selected) setAttribute(gridcell, 'aria-selected', (written.selected = selected));
  const current = view?.isToday ? 'date' : null;
  if (written.current !== current) setAttribute(gridcell, 'aria-current', (written.current = current));
  const jdn = view ? String(view.cell.jdn) : null;
  if (written.jdn !== jdn) setAttribute(button, 'data-jdn', (written.jdn = jdn));
  const label = view ? view.label : null;
  if (written.label !== label) setAttribute(button, 'aria-label', (written.label = label));
  if (!view) return;
  const buttonClass = cellButtonClass(view);
  if (written.buttonClass !== buttonClass) button.className = written.buttonClass = buttonClass;
  if (written.own !== view.own) parts.numberText.data = written.own = view.own;
  const numberClass = cellNumberClass(view);
  if (written.numberClass !== numberClass) parts.number.className = written.numberClass = numberClass;
  const noDots = view.dots.length === 0;
  if (written.dotBox !== noDots) parts.dotBox.hidden = written.dotBox = noDots;
  for (let at = 0; at < parts.dots.length; at++) {
    const colour = view.dots[at] ?? '';
    const dot = parts.dots[at];
    const hidden = colour === '';
    if (written.dotHidden[at] !== hidden) dot.hidden = written.dotHidden[at] = hidden;
    if (hidden) continue;
    const dotClass = cellDotClass(colour, view.chosen);
    if (written.dotClass[at] !== dotClass) dot.className = written.dotClass[at] = dotClass;
  }
  if (written.title !== view.title) {
    parts.titleText.data = written.title = view.title;
    parts.title.hidden = view.title === '';
  }
  const titleClass = cellTitleClass(view.chosen);
  if (written.titleClass !== titleClass) parts.title.className = written.titleClass = titleClass;
  if (written.other !== view.other) parts.otherText.data = written.other = view.other;
  const otherClass = cellOtherClass(view.chosen);
  if (written.otherClass !== otherClass) parts.other.className = written.otherClass = otherClass;
}
