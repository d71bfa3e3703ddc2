// Couplet fitting against a linear (and a slightly non-linear) measure.
import { expect, test } from 'vitest';
import { coupletsOf, fitCouplets } from './coupletFit';

/** A half 10 px wide per px of font size, plus a non-linear excess that the passes must correct. */
const measure = (perPx: number, excess = 0) => (size: number) => perPx * size + excess * size * size;

test.each([
  // inner width, px per px of size, pairs?, two columns, size
  [1000, 10, true, true, 18], // plenty of room: the probe size
  [500, 10, true, true, (500 - 4 - 32) / 2 / 10], // two columns at the size that fills half the width
  [250, 10, true, false, 18], // too narrow for two columns: stacked at the probe size
  [150, 10, true, false, 146 / 10], // stacked and smaller
  [100, 20, true, false, 10], // very narrow: the smallest stacked size, wrapping
  [1000, 10, false, false, 18], // single halves never use two columns
])('width %i, %i px per px: two columns %s', (width, perPx, pairs, twoColumns, size) => {
  const fit = fitCouplets(width, measure(perPx), pairs);
  expect(fit.twoColumns).toBe(twoColumns);
  expect(fit.size).toBeCloseTo(Math.min(18, size as number), 5);
  expect(fit.wrap).toBe(width === 100);
});

test('passes shrink the size until the widest half fits, at most four times', () => {
  let calls = 0;
  const widest = measure(10, 0.5);
  const fit = fitCouplets(600, (size) => { calls++; return widest(size); }, true);
  expect(fit.twoColumns).toBe(true);
  // The probe, up to four passes and the final wrap measure.
  expect(calls).toBeLessThanOrEqual(6);
  expect(widest(fit.size)).toBeLessThanOrEqual((600 - 4 - 32) / 2 + 1);
});

test('lines pair into couplets; an odd last line stands alone', () => {
  expect(coupletsOf(['a', 'b', 'c', 'd'])).toEqual([['a', 'b'], ['c', 'd']]);
  expect(coupletsOf(['a'])).toEqual([['a']]);
  expect(coupletsOf([])).toEqual([]);
});
