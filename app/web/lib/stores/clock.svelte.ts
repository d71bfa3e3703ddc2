/**
 * The clock: the current instant, renewed every second while it runs, and
 * today's day number under the chosen day boundary (local midnight, or
 * midnight in Tehran at 20:30 UTC), so every view built on `today` rolls
 * over within a second of midnight without a reload.
 */
import { localToday, tehranToday } from '$lib/engine';
import { settings } from '$lib/stores/settings.svelte';

class ClockStore {
  now = $state(new Date());
  #timer: ReturnType<typeof setInterval> | null = null;

  /**
   * Today's day number (Julian Day Number). A derived value: what reads it
   * (a month grid's 42 cells, every row's distance from today) runs again
   * when the day changes, not at every tick of the clock. Read through
   * `now` each second, the month page rebuilt its grid and rows every
   * second, and their garbage piled up in the web process's heap between
   * collections.
   */
  readonly today = $derived(settings.data.dayBoundary === 'tehran' ? tehranToday(this.now) : localToday(this.now));

  /** Idempotent: a second start does not run a second timer. */
  start(): void {
    this.now = new Date();
    if (this.#timer !== null) return;
    this.#timer = setInterval(() => {
      this.now = new Date();
    }, 1000);
  }

  stop(): void {
    if (this.#timer !== null) clearInterval(this.#timer);
    this.#timer = null;
  }
}

export const clock = new ClockStore();
