// What the clock's readers see of its ticks, in Svelte's client runtime
// (effects run). The engine's day count is stood in for by a plain local
// day number: the day boundaries themselves are tested in clock.test.ts.
import { flushSync } from 'svelte';
import { afterEach, expect, test, vi } from 'vitest';

vi.mock('$lib/engine', async (original) => ({
  ...(await original<typeof import('$lib/engine')>()),
  localToday: (instant: Date | number) => {
    const at = new Date(instant);
    return Date.UTC(at.getFullYear(), at.getMonth(), at.getDate()) / 86_400_000;
  },
}));

const { clock } = await import('./clock.svelte');
const { settings } = await import('./settings.svelte');

afterEach(() => {
  clock.stop();
  vi.useRealTimers();
});

test('what reads today runs again when the day changes, not at every tick', () => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date(2026, 2, 20, 23, 59, 50));
  settings.data.dayBoundary = 'local';
  clock.start();
  const seen: number[] = [];
  const stop = $effect.root(() => {
    $effect(() => {
      seen.push(clock.today);
    });
  });
  flushSync();
  const march20 = Date.UTC(2026, 2, 20) / 86_400_000;
  for (let tick = 0; tick < 5; tick++) {
    vi.advanceTimersByTime(1000);
    flushSync();
  }
  expect(seen).toEqual([march20]);
  vi.advanceTimersByTime(6000);
  flushSync();
  expect(seen).toEqual([march20, march20 + 1]);
  stop();
});
