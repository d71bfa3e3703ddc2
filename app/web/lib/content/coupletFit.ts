/**
 * Fitting couplets to a width: two columns (the halves side by side) while a
 * readable size fits, else stacked; the largest font size that fits, found
 * from a measurement at the probe size and corrected by a few measured passes
 * (rendered width does not scale exactly with the font size).
 */

/** Font size at which the widest half is first measured, px. */
export const probeSize = 18;
/** Room of the middle column and its gaps, px. */
export const middleRoom = 32;
/** Smallest two-column size, px; below it the halves stack. */
export const twoColumnMin = 12;
/** Smallest stacked size, px. */
export const stackedMin = 10;
/** Correction passes after the first estimate. */
export const maxPasses = 4;

export interface CoupletFit {
  /** font size, px */
  size: number;
  twoColumns: boolean;
  /** stacked halves may wrap: the widest still overflows at the chosen size */
  wrap: boolean;
}

/**
 * `innerWidth`: the container's inner width, px. `widestAt(size)`: the
 * rendered width of the widest half at that font size with wrapping
 * forbidden, px. `hasPairs`: some couplet has exactly two halves.
 */
export function fitCouplets(innerWidth: number, widestAt: (size: number) => number, hasPairs: boolean): CoupletFit {
  const width = innerWidth - 4;
  const probe = Math.max(1, widestAt(probeSize));
  const twoColumnSize = hasPairs ? (probeSize * (width - middleRoom)) / (2 * probe) : 0;
  const stackedSize = (probeSize * width) / probe;
  const twoColumns = twoColumnSize >= twoColumnMin;
  let size = twoColumns ? Math.min(probeSize, twoColumnSize) : Math.min(probeSize, Math.max(stackedMin, stackedSize));
  const target = twoColumns ? (width - middleRoom) / 2 : width;
  const floor = twoColumns ? twoColumnMin : stackedMin;
  for (let pass = 0; pass < maxPasses; pass++) {
    const widest = widestAt(size);
    if (widest <= target || size <= floor) break;
    size = Math.max(floor, (target / widest) * size * 0.99);
  }
  const wrap = !twoColumns && widestAt(size) > target;
  return { size, twoColumns, wrap };
}

/** Lines taken two by two as couplets; an odd last line is a couplet of one half. */
export function coupletsOf(lines: readonly string[]): string[][] {
  const couplets: string[][] = [];
  for (let at = 0; at < lines.length; at += 2) couplets.push(lines.slice(at, at + 2));
  return couplets;
}
