// The month page's window of occurrences: the days of its grid that the
// engine knows, read without building the grid, and the month's own list
// read from that one answer.
import { beforeAll, expect, test, vi } from 'vitest';
import { initEngine, loadEventData, selectedBetween } from '$lib/engine';
import { builtInEvents, loadRealEngine } from '../../tests/unit/realEngine';
import { gridDays, knownDays, monthCells, monthDays } from './monthCells';

vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

beforeAll(async () => {
  loadRealEngine();
  await initEngine();
});

// Weekday indexes: 0 Saturday, 1 Sunday, 2 Monday. The ends of the supported
// days fall inside the grids of Farvardin -61, Esfand 3177, March 561 and
// (wholly outside them) January 561; December 3798 lies wholly past them.
test.each([
  ['jalali', 1405, 9], ['jalali', 1404, 12], ['jalali', 1403, 1], ['gregorian', 2026, 2], ['gregorian', 2024, 12],
  ['jalali', -61, 1], ['jalali', 3177, 12], ['gregorian', 561, 3], ['gregorian', 561, 1], ['gregorian', 3798, 12],
])('the grid days of %s %i/%i are those of its known cells', (calendar, year, month) => {
  for (const weekStart of [0, 1, 2]) {
    expect(gridDays(calendar, year, month, weekStart)).toEqual(knownDays(monthCells(calendar, year, month, weekStart)));
  }
});

test("a month's occurrences read from its grid's window are those of its own days", () => {
  const text = builtInEvents();
  const file = JSON.parse(text) as { events: unknown[]; groups: { key: string }[] };
  // Every group followed: substitute days, whose rules look past the window, included.
  loadEventData(text, { count: file.events.length, groups: file.groups.map((group) => group.key), picks: [] });
  for (const [calendar, years] of [['jalali', [1403, 1404, 1405]], ['gregorian', [2025, 2026, 2027]]] as const) {
    for (const year of years) {
      for (let month = 1; month <= 12; month++) {
        const [first, last] = monthDays(calendar, year, month);
        const inMonth = selectedBetween(...gridDays(calendar, year, month, 1)).filter((o) => o.date >= first && o.date <= last);
        expect(inMonth, `${calendar} ${year}/${month}`).toEqual(selectedBetween(first, last));
      }
    }
  }
});
