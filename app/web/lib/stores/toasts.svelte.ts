/** Short messages in a corner of the window that go away by themselves. */

/** A button on a toast (such as Undo) that acts once and closes the toast. */
export interface ToastAction {
  label: string;
  run: () => void;
}

export interface Toast {
  /** 1, 2, ...: never reused */
  id: number;
  text: string;
  action?: ToastAction;
}

/** The place of a toast that has gone, kept empty so that the toasts around it do not move. */
export interface ToastRoom {
  /** the id of the toast that stood there */
  id: number;
  /** its height, CSS px */
  height: number;
}

/** What the stack shows, oldest first: a toast, or the empty place of one gone. */
export type ToastPlace = { id: number; toast: Toast; room?: undefined } | { id: number; toast?: undefined; room: ToastRoom };

/** The least time a toast stays once the user has let go of it, in ms. */
export const afterHoldMs = 2000;

/** A toast's time to live: its timer while it runs, what is left while it is held. */
interface Countdown {
  /** ms left, counted from `since` */
  left: number;
  /** Date.now() when the timer last started */
  since: number;
  /** the running timer, none while held */
  timer?: ReturnType<typeof setTimeout>;
  /** how many holders hold it (the toast under the pointer, the list its delete came from) */
  holds: number;
}

class ToastStore {
  items = $state<Toast[]>([]);
  /** The places of toasts gone that stay empty until `closeUp`. */
  rooms = $state<ToastRoom[]>([]);
  /** The toasts and the empty places among them, in the order they came (ids never go back). */
  places: ToastPlace[] = $derived(
    [
      ...this.items.map((toast) => ({ id: toast.id, toast })),
      ...this.rooms.map((room) => ({ id: room.id, room })),
    ].sort((a, b) => a.id - b.id),
  );
  /**
   * Asked as a toast goes: the height (CSS px) of the place to keep empty
   * where it stood, 0 to let the others close up at once. The stack answers
   * (with the toast's height while the pointer is on the stack), so that
   * nothing moves under a hand that is about to press the next toast.
   */
  roomFor: (id: number) => number = () => 0;
  #nextId = 1;
  #countdowns = new Map<number, Countdown>();

  /**
   * Shows `text` for `duration` ms (8,000 by default); 0 or less keeps it
   * until dismissed. An `action` is offered for as long as the toast shows.
   */
  show(text: string, duration = 8000, action?: ToastAction): number {
    const id = this.#nextId++;
    this.items.push(action ? { id, text, action } : { id, text });
    if (duration > 0) {
      this.#countdowns.set(id, { left: duration, since: 0, holds: 0 });
      this.#run(id);
    }
    return id;
  }

  dismiss(id: number): void {
    const countdown = this.#countdowns.get(id);
    if (countdown) clearTimeout(countdown.timer);
    this.#countdowns.delete(id);
    const at = this.items.findIndex((toast) => toast.id === id);
    if (at < 0) return;
    const height = this.roomFor(id);
    this.items.splice(at, 1);
    if (height > 0) this.rooms.push({ id, height });
  }

  /** The empty places go: the toasts left close up. */
  closeUp(): void {
    if (this.rooms.length > 0) this.rooms = [];
  }

  /** Runs the toast's action and closes the toast; nothing once the toast is gone, so an action runs at most once. */
  act(id: number): void {
    const toast = this.items.find((candidate) => candidate.id === id);
    if (!toast) return;
    this.dismiss(id);
    toast.action?.run();
  }

  /** Whether the toast `id` still shows (reactive): what it offers is still offered. */
  shows(id: number): boolean {
    return this.items.some((toast) => toast.id === id);
  }

  /**
   * Stops a toast's time while the user is on it (the pointer over it or
   * pressing it, the focus in it) or on what it speaks of (the list whose
   * row it offers to bring back): a toast never goes from under a hand that
   * is about to press its button, nor while that hand is on its row. Each
   * holder holds it once and lets go once; its time runs again when the
   * last one lets go. Nothing for a toast that stays until dismissed, or
   * one gone.
   */
  hold(id: number): void {
    const countdown = this.#countdowns.get(id);
    if (!countdown) return;
    countdown.holds++;
    if (!countdown.timer) return;
    clearTimeout(countdown.timer);
    countdown.timer = undefined;
    // A clock set back counts as no time gone.
    countdown.left -= Math.max(0, Date.now() - countdown.since);
  }

  /**
   * One holder lets go; once none holds it, the toast's time runs again:
   * what was left of it, and at least `afterHoldMs`, so that a toast does
   * not vanish the moment the pointer leaves it. Nothing for a toast that
   * is not held.
   */
  release(id: number): void {
    const countdown = this.#countdowns.get(id);
    if (!countdown || countdown.holds === 0) return;
    if (--countdown.holds > 0) return;
    countdown.left = Math.max(countdown.left, afterHoldMs);
    this.#run(id);
  }

  #run(id: number): void {
    const countdown = this.#countdowns.get(id);
    if (!countdown) return;
    countdown.since = Date.now();
    countdown.timer = setTimeout(() => this.dismiss(id), countdown.left);
  }
}

export const toasts = new ToastStore();
