// Stepping a shown month: across year ends both ways, by twelve, and refused
// at the ends of each calendar's years.
import { beforeAll, expect, test, vi } from 'vitest';
import { initEngine } from '$lib/engine';
import { loadRealEngine } from '../../tests/unit/realEngine';
import { steppedMonth } from './monthStep';

vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

beforeAll(async () => {
  loadRealEngine();
  await initEngine();
});

test.each([
  ['jalali', 1404, 12, 1, { year: 1405, month: 1 }],
  ['jalali', 1404, 1, -1, { year: 1403, month: 12 }],
  ['jalali', 1404, 5, 12, { year: 1405, month: 5 }],
  ['jalali', 0, 1, -1, { year: -1, month: 12 }],
  ['jalali', -61, 1, -1, null],
  ['jalali', 3177, 12, 1, null],
  ['gregorian', 3798, 12, 1, null],
  ['gregorian', 561, 1, -12, null],
  ['gregorian', 561, 1, 11, { year: 561, month: 12 }],
])('%s %i/%i by %i', (calendar, year, month, n, expected) => {
  expect(steppedMonth(calendar, year, month, n)).toEqual(expected);
});
