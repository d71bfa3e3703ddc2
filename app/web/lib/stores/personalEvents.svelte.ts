/**
 * The user's own dated events (birthdays, anniversaries, appointments).
 *
 * Inside the program the shell's state file is the one copy of record: at
 * every load each window (the main window and the tray pop-over alike)
 * takes the shell's list, with the revision it is at, before it shows or
 * sends anything. A change is kept as that change (add, update, remove,
 * restore) until the shell has saved it: it is sent as the whole list based
 * on the revision it was made from; a list based on an older revision is
 * refused by the shell, which answers its current list, and the pending
 * changes are made again on that list and sent again. So no window ever
 * sends a list that drops events it never saw.
 *
 * The page's storage ("nv-personal-events") is a cache of that list, and
 * the one copy only in a plain browser. A save that fails (a full disk, a
 * lost folder) or a storage write that throws is said on the page
 * (`problem`, with the kind of its cause when the shell names one), and the
 * change stays pending and is sent again until it is saved. The shell says
 * so to a window that loads meanwhile, and tells every open window when its
 * list, its save state or its kept file changes ("personal-events-changed"):
 * a window with nothing of its own waiting takes the new state at once, and
 * the list when its revision is another. Stored
 * text that cannot be used (not JSON, not a list, or any record the shell
 * would refuse) is kept under "nv-personal-events-unreadable" and never
 * taken as the user's list.
 *
 * Nothing the user saw is dropped without a copy. The changes a window has
 * not seen saved are kept in storage too ("nv-personal-events-pending-"
 * and the window's label) and made again when that window loads next, so a
 * crash, a kill or a reload before the shell wrote them loses none of them.
 * A cached list that holds events the shell's list lacks (left by an older
 * version, or by a change that never reached the shell) is taken whole
 * where the shell has never held a list, and otherwise kept under
 * "nv-personal-events-offered" and offered back until the user answers.
 * The changes that a run of the program could not write before it ended,
 * made on a list that is another by now, are offered too (`rescued`: the
 * events added, edited and deleted), until the user applies or dismisses
 * them; events the user deleted ("nv-personal-events-removed" keeps
 * their ids, and the shell's `deleted` those it saved deleted, which a
 * crash may leave the storage on disk without) are never offered.
 */
import {
  dismissKeptStateFile,
  dismissRescuedEvents,
  isShellHost,
  onPersonalEventsChanged,
  savePersonalEvents,
  shellPersonalEvents,
  windowLabel,
  type PersonalListChange,
  type SaveCause,
} from '$lib/bridge';
import {
  eventsOnlyIn, hasRescuedChanges, noRescuedChanges, rescuedAsChanges, rescuedStillToMake, withChanges, type PersonalChange, type RescuedChanges,
} from '$lib/personal/personalChanges';
import type { LeftOut } from '$lib/personal/keptFileText';
import { newId, personalEventFault, withUniqueIds, type PersonalEvent, type RemovedEvent } from '$lib/personal/personalEvent';
import { occurrencesBetween, type PersonalOccurrence } from '$lib/personal/personalOccurrences';
import {
  errorText, offeredKey, pendingKey, personalEventsKey, readStorage, rememberRemoval, removedIds, storedChanges, storedEvents,
  storeJson,
} from '$lib/personal/personalStorage';
import type { SaveProblem } from '$lib/personal/saveProblem';

// The record, its days, the change log and the storage keys live beside the
// store; the pages import them from here as well as from there.
export { eventsOnlyIn, withChanges, type PersonalChange, type RescuedChanges } from '$lib/personal/personalChanges';
export { personalEventFault, withUniqueIds, type PersonalEvent, type RemovedEvent } from '$lib/personal/personalEvent';
export { occurrencesBetween, type PersonalOccurrence } from '$lib/personal/personalOccurrences';
export {
  offeredKey, pendingKey, personalEventsKey, rememberedRemovals, removedKey, unreadableKey,
} from '$lib/personal/personalStorage';

/** How long a change that was not saved waits before it is sent again, in ms. */
export const retryDelayMs = 2000;

export type { SaveProblem } from '$lib/personal/saveProblem';

class PersonalEventsStore {
  /** The list of record: the shell's (or, in a plain browser, storage's), as last read or saved. */
  #base = $state.raw<PersonalEvent[]>([]);
  /** Changes of the user's that are not saved yet, in the order made. */
  #pending = $state.raw<PersonalChange[]>([]);

  #list = $derived(withChanges(this.#base, this.#pending));

  /** The user's events, in the order they were added: the list of record with the pending changes made. */
  get list(): PersonalEvent[] {
    return this.#list;
  }
  /** Takes `value` as the list of record, nothing pending (for tests that start from a list). */
  set list(value: PersonalEvent[]) {
    this.#base = value;
    this.#pending = [];
  }

  /** The last save that failed, until one succeeds: the system's words. */
  shellProblem = $state<string | null>(null);
  /** Of which kind `shellProblem` is, when the shell said. */
  shellCause = $state<SaveCause | null>(null);
  /** The shell saved on a full disk in the room it keeps for this, and space has not returned since. */
  reserveUsed = $state(false);
  /** The last storage write that threw, until one succeeds. */
  storageProblem = $state<string | null>(null);
  /** Where the shell kept a state file aside (unreadable, or written by another program), until dismissed. */
  keptFile = $state<string | null>(null);
  /** What the shell left out of a file it read in part at start, kept as it was in `file`. */
  leftOut = $state.raw<LeftOut | null>(null);
  /** Events a cached list held that the shell's list lacks, offered back until the user answers. */
  offered = $state.raw<PersonalEvent[]>([]);
  /** Changes a previous run could not write, made on another list, offered until the user answers. */
  rescued = $state.raw<RescuedChanges>(noRescuedChanges);

  /** The shell's revision of `#base`; null until the shell has answered (and outside the shell). */
  #revision: number | null = null;
  /** True once the list of record is in: changes are sent from then on. */
  #ready = false;
  #sending = false;
  /** Counts the starts, so that a reply meant for an earlier one is dropped. */
  #run = 0;
  #retry: ReturnType<typeof setTimeout> | undefined;
  /** This window's label: its pending changes are stored under its own key. */
  #label = 'main';
  /** The ids the shell knows the user deleted: never offered back. */
  #deleted: string[] = [];
  /** The user applied the rescued changes: the shell is told once they are saved. */
  #dismissRescuedOnSave = false;
  #unfollow: (() => void) | undefined;
  /** The shell's newest change heard while the list was on its way, taken once it is in. */
  #heard: PersonalListChange | null = null;
  #refetching = false;

  /** What the page says now, the failed save first; null when all is saved. */
  get problem(): SaveProblem | null {
    if (this.shellProblem !== null) {
      return { kind: 'notSaved', reason: this.shellProblem, ...(this.shellCause ? { cause: this.shellCause } : {}) };
    }
    // Before this window's storage, which that full disk refuses too: the shell has the change.
    if (this.reserveUsed) return { kind: 'reserveUsed', reason: '' };
    if (this.storageProblem !== null) return { kind: isShellHost() ? 'storageFull' : 'notSaved', reason: this.storageProblem };
    return null;
  }

  /**
   * Takes the list of record: the shell's, or storage's in a plain browser.
   * Changes made before it is in wait, and are then made on it and sent.
   * Resolves once the list is in.
   */
  async init(): Promise<void> {
    const run = ++this.#run;
    clearTimeout(this.#retry);
    this.#retry = undefined;
    this.#base = [];
    this.#pending = [];
    this.#revision = null;
    this.#ready = false;
    this.#takeSaveState(undefined);
    this.reserveUsed = false;
    this.storageProblem = null;
    this.offered = [];
    this.rescued = noRescuedChanges;
    this.#deleted = [];
    this.#dismissRescuedOnSave = false;
    this.#heard = null;
    const stored = readStorage();
    if (!isShellHost()) {
      this.#base = stored.state === 'list' ? withUniqueIds(stored.list) : [];
      this.#ready = true;
      void this.#flush();
      return;
    }
    this.#label = windowLabel() || 'main';
    // Heard from the start: a change made while the list is on its way is taken after it.
    this.#unfollow?.();
    this.#unfollow = onPersonalEventsChanged((change) => this.#changed(change));
    // Changes this window made that were never seen saved (a crash, a kill,
    // a reload, a full disk): made again on the shell's list below.
    const unsaved = storedChanges(this.#label);
    const answer = await shellPersonalEvents();
    if (run !== this.#run) return;
    if (!answer) {
      // The shell did not answer: nothing is shown as the user's list and nothing is sent.
      this.shellProblem = 'the program did not give the events';
      return;
    }
    // Taken whole: a record the page would not have made stays, as the shell holds it.
    this.#base = withUniqueIds(answer.events as PersonalEvent[]);
    this.#revision = answer.revision;
    this.#takeSaveState(answer.unsaved, answer.unsavedCause);
    this.reserveUsed = answer.reserveUsed === true;
    if (this.#label === 'main') {
      this.keptFile = answer.kept ?? null;
      this.leftOut = answer.kept !== undefined && answer.leftOut ? { file: answer.kept, ...answer.leftOut } : null;
    }
    this.#deleted = answer.deleted ?? [];
    // Deleted here or known to the shell as deleted: a cache that reached
    // the disk after the shell's file (a crash) offers none of them back.
    const removed = [...removedIds(), ...this.#deleted];
    // Changes made while the list was on its way come after the stored ones.
    const pending = [...unsaved, ...this.#pending];
    if (stored.state === 'list') {
      const missing = eventsOnlyIn(stored.list, withChanges(this.#base, pending), removed, pending);
      if (missing.length > 0 && answer.held === false) {
        // The shell never held a list (a first start after the page kept them alone): the cache's is the user's.
        pending.unshift(...missing.map((event): PersonalChange => ({ kind: 'add', event })));
      } else if (missing.length > 0) {
        const offered = storedEvents(offeredKey);
        const ids = new Set(offered.map((event) => event.id));
        storeJson(offeredKey, [...offered, ...missing.filter((event) => !ids.has(event.id))]);
        console.warn(`personal events: ${missing.length} cached event(s) the program lacks are kept under "${offeredKey}"`);
      }
    }
    this.#pending = pending;
    this.offered = eventsOnlyIn(storedEvents(offeredKey), this.list, removed, []);
    const rescued: RescuedChanges = {
      added: wellFormed(answer.rescued),
      changed: wellFormed(answer.rescuedChanged),
      deleted: answer.rescuedDeleted ?? [],
    };
    this.rescued = rescuedStillToMake(rescued, this.list, removed);
    // All made here already (a cache that had them): nothing is left to offer.
    if (hasRescuedChanges(rescued) && !hasRescuedChanges(this.rescued)) void dismissRescuedEvents();
    this.#ready = true;
    this.#storePending();
    this.#writeCache();
    void this.#flush();
    if (this.#pending.length === 0) this.#watchUnsaved();
    const heard = this.#heard;
    this.#heard = null;
    if (heard) this.#changed(heard);
  }

  add(record: Omit<PersonalEvent, 'id'>): PersonalEvent {
    const event = { ...record, id: newId() } as PersonalEvent;
    this.#change({ kind: 'add', event });
    return event;
  }

  /** Replaces the entry with the same id; the stored record's other members stay. No entry changes when none has the id. */
  update(record: PersonalEvent): void {
    this.#change({ kind: 'update', event: { ...record } });
  }

  /** Drops the entry with `id`; returns it with its place in the list (for `restore`), or null when none has that id. */
  remove(id: string): RemovedEvent | null {
    const at = this.list.findIndex((event) => event.id === id);
    const removed = at >= 0 ? { event: $state.snapshot(this.list[at]) as PersonalEvent, at } : null;
    this.#change({ kind: 'remove', id });
    return removed;
  }

  /**
   * Puts a removed event back exactly as it was (id, reminder, repeat, all
   * of it) at its old place, or at the end of a list that has grown shorter;
   * nothing when an entry with its id is in the list again.
   */
  restore({ event, at }: RemovedEvent): void {
    if (this.list.some((entry) => entry.id === event.id)) return;
    this.#change({ kind: 'restore', event: { ...event }, at });
  }

  /** The occurrences from `first` to `last` (day numbers, both included), sorted by day. */
  between(first: number, last: number): PersonalOccurrence[] {
    return occurrencesBetween(this.list, first, last);
  }

  /** The kept file's notice is read: the shell stops naming that file. */
  dismissKeptFile(): void {
    const file = this.keptFile;
    this.keptFile = null;
    this.leftOut = null;
    if (file !== null) void dismissKeptStateFile(file);
  }

  /** Adds the offered events back to the list, with their own ids, and clears the offer. */
  restoreOffered(): void {
    const offered = this.offered;
    this.#clearOffered();
    for (const event of offered) this.#change({ kind: 'add', event: { ...event } });
  }

  /** Drops the offer; the events stay out of the list. */
  dismissOffered(): void {
    this.#clearOffered();
  }

  #clearOffered(): void {
    this.offered = [];
    storeJson(offeredKey, []);
  }

  /**
   * Makes the rescued changes on the list (an edit of an event the list
   * lacks adds it back) and clears the offer; the shell gives them no more
   * once they are saved.
   */
  applyRescued(): void {
    const changes = rescuedAsChanges(this.rescued, this.list);
    this.rescued = noRescuedChanges;
    this.#dismissRescuedOnSave = true;
    for (const change of changes) this.#change(change);
  }

  /** Drops the rescued changes; the shell gives them no more. */
  dismissRescued(): void {
    this.rescued = noRescuedChanges;
    void dismissRescuedEvents();
  }

  /** The save state the shell gives: its words, and their kind when it names one. */
  #takeSaveState(unsaved: string | undefined, cause?: SaveCause): void {
    this.shellProblem = unsaved ?? null;
    this.shellCause = unsaved === undefined ? null : (cause ?? null);
  }

  /**
   * The shell's list or save state changed (another window saved, the shell
   * wrote a change itself or failed to): a window with nothing of its own
   * waiting takes the save state at once and the list when its revision is
   * another; a window with changes waiting learns both from its own save.
   */
  #changed(change: PersonalListChange): void {
    if (!this.#ready || this.#revision === null) {
      this.#heard = change;
      return;
    }
    if (change.kept !== undefined && this.#label === 'main') this.keptFile = change.kept;
    this.reserveUsed = change.reserveUsed === true;
    if (this.#pending.length > 0 || this.#sending) return;
    this.#takeSaveState(change.unsaved, change.unsavedCause);
    if (change.revision !== this.#revision) void this.#refetch();
    else this.#watchUnsaved();
  }

  /** Takes the shell's list again, for as long as it changes while it is asked for. */
  async #refetch(): Promise<void> {
    if (this.#refetching) return;
    this.#refetching = true;
    const run = this.#run;
    try {
      const answer = await shellPersonalEvents();
      if (run !== this.#run || !answer || this.#pending.length > 0 || this.#sending) return;
      this.#base = withUniqueIds(answer.events as PersonalEvent[]);
      this.#revision = answer.revision;
      this.#takeSaveState(answer.unsaved, answer.unsavedCause);
      this.reserveUsed = answer.reserveUsed === true;
      if (answer.kept !== undefined && this.#label === 'main') this.keptFile = answer.kept;
      if (answer.deleted) this.#deleted = answer.deleted;
      const known = new Set([...this.list.map((event) => event.id), ...this.#deleted]);
      if (this.offered.some((event) => known.has(event.id))) this.offered = this.offered.filter((event) => !known.has(event.id));
      if (hasRescuedChanges(this.rescued)) this.rescued = rescuedStillToMake(this.rescued, this.list, this.#deleted);
      this.#writeCache();
      this.#watchUnsaved();
    } finally {
      this.#refetching = false;
    }
  }

  #change(change: PersonalChange): void {
    this.#pending = [...this.#pending, change];
    if (change.kind === 'remove' || change.kind === 'restore') rememberRemoval(change);
    // Stored at once, so that storage follows the page even before the shell answers.
    if (this.#ready && isShellHost()) {
      this.#storePending();
      this.#writeCache();
    }
    void this.#flush();
  }

  /** Keeps this window's pending changes in storage until the shell has them saved. */
  #storePending(): void {
    if (isShellHost()) storeJson(pendingKey(this.#label), this.#pending);
  }

  /**
   * While the shell says the list is not saved and this window has nothing
   * of its own to send, it asks again every `retryDelayMs` (each asking has
   * the shell try at once), until the shell has written it.
   */
  #watchUnsaved(): void {
    if (this.shellProblem === null || this.#retry !== undefined) return;
    const run = this.#run;
    this.#retry = setTimeout(async () => {
      this.#retry = undefined;
      if (run !== this.#run || this.#pending.length > 0) return;
      const answer = await shellPersonalEvents();
      if (run !== this.#run || !answer || this.#pending.length > 0) return;
      this.#takeSaveState(answer.unsaved, answer.unsavedCause);
      this.#watchUnsaved();
    }, retryDelayMs);
  }

  /** Writes `list` to storage; a write that throws is said (`storageProblem`). True when written. */
  #writeCache(list: PersonalEvent[] = this.list): boolean {
    try {
      localStorage.setItem(personalEventsKey, JSON.stringify(list));
    } catch (error) {
      this.storageProblem = errorText(error);
      console.warn('personal events: storage refused the list', error);
      return false;
    }
    this.storageProblem = null;
    return true;
  }

  #retryLater(): void {
    if (this.#retry !== undefined) return;
    this.#retry = setTimeout(() => {
      this.#retry = undefined;
      void this.#flush();
    }, retryDelayMs);
  }

  /**
   * Sends the pending changes until none is left, one list at a time. A
   * refused (stale) list is made again on the shell's current one; a failed
   * save leaves the changes pending and is tried again after `retryDelayMs`.
   */
  async #flush(): Promise<void> {
    if (this.#sending || !this.#ready) return;
    this.#sending = true;
    const run = this.#run;
    try {
      let refused = 0;
      while (this.#pending.length > 0 && run === this.#run) {
        const sent = this.#pending.length;
        const list = withChanges(this.#base, this.#pending);
        if (!isShellHost()) {
          // A plain browser: storage is the one copy.
          if (!this.#writeCache(list)) return this.#retryLater();
          this.#base = list;
          this.#pending = this.#pending.slice(sent);
          continue;
        }
        if (this.#revision === null) return;
        const answer = await savePersonalEvents(list, this.#revision);
        if (run !== this.#run || !answer) return;
        if (answer.revision !== undefined && answer.events !== undefined) {
          this.#base = withUniqueIds(answer.events as PersonalEvent[]);
          this.#revision = answer.revision;
          this.reserveUsed = answer.reserveUsed === true;
        }
        // A copy of the file that another program wrote is named as soon as a save finds it.
        if (answer.kept !== undefined && this.#label === 'main') this.keptFile = answer.kept;
        if (answer.deleted) this.#deleted = answer.deleted;
        if (answer.outcome === 'saved') {
          this.#pending = this.#pending.slice(sent);
          this.#storePending();
          this.#takeSaveState(undefined);
          this.#writeCache();
          if (this.#pending.length === 0 && this.#dismissRescuedOnSave) {
            this.#dismissRescuedOnSave = false;
            void dismissRescuedEvents();
          }
        } else if (answer.outcome === 'stale') {
          // Another window saved first: the changes are made again on its list.
          if (++refused > 10) return this.#retryLater();
        } else if (answer.outcome === 'failed') {
          this.#takeSaveState(answer.error || 'unknown error', answer.cause);
          this.#writeCache();
          return this.#retryLater();
        }
      }
    } finally {
      this.#sending = false;
    }
  }
}

/** The well-formed events among what the shell rescued from a previous run. */
function wellFormed(value: readonly unknown[] | undefined): PersonalEvent[] {
  return (value ?? []).filter((record): record is PersonalEvent => personalEventFault(record) === null);
}

export const personalEvents = new PersonalEventsStore();
