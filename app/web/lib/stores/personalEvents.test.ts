// Personal events on the real engine: the days they fall on (month-length
// clamping, once and yearly); the shell's list taken at every load and never
// written over by storage; changes sent on the shell's revision, made again
// on a newer list, said and sent again when not saved; damage kept aside.
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { initEngine, toJdn } from '$lib/engine';
import { loadRealEngine } from '../../tests/unit/realEngine';
import {
  occurrencesBetween, offeredKey, pendingKey, personalEvents, personalEventsKey, removedKey, retryDelayMs, unreadableKey,
  type PersonalEvent,
} from './personalEvents.svelte';

beforeAll(async () => {
  loadRealEngine();
  await initEngine();
});

const jalali = (y: number, m: number, d: number) => toJdn('jalali', { y, m, d });
const gregorian = (y: number, m: number, d: number) => toJdn('gregorian', { y, m, d });
const event = (fields: Partial<PersonalEvent>): PersonalEvent => ({
  id: fields.title ?? 'e', title: 'e', calendar: 'jalali', year: 1399, month: 12, day: 30,
  repeat: 'yearly', remind: true, remindTime: '09:00', ...fields,
});

describe('days of personal events', () => {
  // Built lazily: the engine loads only once the suite runs.
  const cases = () => [
    ['30 Esfand 1399 yearly, in 1400 (common) and 1403 (leap)', event({}), jalali(1400, 1, 1), jalali(1404, 1, 1),
      [[jalali(1400, 12, 29), 1], [jalali(1401, 12, 29), 2], [jalali(1402, 12, 29), 3], [jalali(1403, 12, 30), 4]]],
    ['29 February 2024 yearly falls on 28 February', event({ calendar: 'gregorian', year: 2024, month: 2, day: 29 }), gregorian(2024, 1, 1), gregorian(2026, 1, 1),
      [[gregorian(2024, 2, 29), 0], [gregorian(2025, 2, 28), 1]]],
    ['never before its own year', event({ year: 1403, month: 1, day: 1 }), jalali(1400, 1, 1), jalali(1403, 6, 1), [[jalali(1403, 1, 1), 0]]],
    ['once: only its own year', event({ year: 1402, month: 5, day: 5, repeat: 'once' }), jalali(1401, 1, 1), jalali(1404, 1, 1), [[jalali(1402, 5, 5), 0]]],
    ['a range across the year gives both years', event({ year: 1390, month: 1, day: 1 }), jalali(1402, 1, 1), jalali(1403, 1, 1),
      [[jalali(1402, 1, 1), 12], [jalali(1403, 1, 1), 13]]],
    ['a day the engine refuses is skipped', event({ year: 1400, month: 13, day: 1 }), jalali(1400, 1, 1), jalali(1402, 1, 1), []],
  ] as const;
  test('clamping, once and yearly, ranges across years, refused days', () => {
    for (const [name, personal, first, last, want] of cases()) {
      expect(occurrencesBetween([personal], first, last).map((found) => [found.date, found.years]), name).toEqual(want);
    }
  });

  test('sorted by day, same day in list order', () => {
    const list = [event({ title: 'b', month: 2, day: 1 }), event({ title: 'a', month: 1, day: 1 }), event({ title: 'c', month: 1, day: 1 })];
    expect(occurrencesBetween(list, jalali(1400, 1, 1), jalali(1400, 2, 1)).map((found) => found.event.title)).toEqual(['a', 'c', 'b']);
  });
});

describe('the store', () => {
  let storage: Map<string, string>;
  /** Thrown by every storage write while set (a full storage). */
  let storageRefuses: Error | null;
  let calls: { cmd: string; args: { events: PersonalEvent[]; basedOn?: number } }[];
  /**
   * The fake shell's copy of record, its revision, the error its saves fail
   * with while set (the list then stays in its memory, unsaved), whether it
   * has ever held a list, and the state file it kept aside; the kind of the
   * failure, the ids it knows were deleted and the changes it rescued from a
   * previous run (added, changed, deleted), where a test sets them.
   */
  let shell: {
    revision: number; events: PersonalEvent[]; failing: string | null; unsaved: string | null; held: boolean; kept: string | null;
    cause?: string; deleted?: string[]; rescued?: PersonalEvent[]; rescuedChanged?: PersonalEvent[]; reserveUsed?: boolean;
    rescuedDeleted?: { id: string; title: string }[];
  };
  /** What the windows listen to, by event name: `emit` sends the shell's event to the store. */
  let listeners: Map<string, (message: { event: string; payload: unknown }) => void>;
  const emit = (event: string, payload: unknown) => listeners.get(event)?.({ event, payload });
  let label: string;
  const sets = () => calls.filter((call) => call.cmd === 'set_personal_events');
  const titles = (list: readonly PersonalEvent[]) => list.map((e) => e.title);
  const copy = <T>(value: T): T => JSON.parse(JSON.stringify(value));
  /** Lets every reply of the fake shell arrive (each is a few promise turns away). */
  const settled = async () => {
    for (let turn = 0; turn < 20; turn++) await Promise.resolve();
  };
  const newRecord = (title: string) => ({ title, calendar: 'jalali' as const, year: 1404, month: 1, day: 1, repeat: 'yearly', remind: true, remindTime: '09:00' });

  beforeEach(() => {
    storage = new Map();
    storageRefuses = null;
    calls = [];
    shell = { revision: 1, events: [], failing: null, unsaved: null, held: true, kept: null };
    label = 'main';
    listeners = new Map();
    vi.stubGlobal('localStorage', {
      getItem: (key: string) => storage.get(key) ?? null,
      setItem: (key: string, value: string) => {
        if (storageRefuses) throw storageRefuses;
        storage.set(key, value);
      },
    });
    vi.stubGlobal('window', {
      __NORVEL__: {
        get label() {
          return label;
        },
        // As the shell answers: a list based on an older revision is refused
        // with the current one; a failed save keeps the list in memory.
        invoke: async (cmd: string, args: never) => {
          calls.push({ cmd, args: args === undefined ? args : copy(args) });
          if (cmd === 'get_personal_events') {
            // Asking has the shell try a failed save again.
            if (!shell.failing) shell.unsaved = null;
            return copy({
              revision: shell.revision, events: shell.events, ...(shell.unsaved ? { unsaved: shell.unsaved } : {}),
              ...(shell.unsaved && shell.cause ? { unsavedCause: shell.cause } : {}),
              ...(shell.held ? {} : { held: false }), ...(shell.kept ? { kept: shell.kept } : {}),
              ...(shell.deleted ? { deleted: shell.deleted } : {}), ...(shell.rescued ? { rescued: shell.rescued } : {}),
              ...(shell.reserveUsed ? { reserveUsed: true } : {}),
              ...(shell.rescuedChanged ? { rescuedChanged: shell.rescuedChanged } : {}),
              ...(shell.rescuedDeleted ? { rescuedDeleted: shell.rescuedDeleted } : {}),
            });
          }
          if (cmd === 'dismiss_kept_state_file') {
            if ((args as { file: string }).file === shell.kept) shell.kept = null;
            return null;
          }
          if (cmd === 'dismiss_rescued_events') {
            delete shell.rescued;
            delete shell.rescuedChanged;
            delete shell.rescuedDeleted;
            return null;
          }
          if (cmd !== 'set_personal_events') return null;
          const { events, basedOn } = copy(args) as { events: PersonalEvent[]; basedOn: number };
          if (basedOn !== shell.revision) return copy({ outcome: 'stale', revision: shell.revision, events: shell.events });
          shell.events = events;
          shell.held = true;
          shell.unsaved = shell.failing;
          shell.revision++;
          const reply = {
            outcome: shell.failing ? 'failed' : 'saved', revision: shell.revision, events: shell.events,
            ...(shell.kept ? { kept: shell.kept } : {}), ...(shell.reserveUsed ? { reserveUsed: true } : {}),
          };
          return copy(shell.failing ? { ...reply, error: shell.failing, ...(shell.cause ? { cause: shell.cause } : {}) } : reply);
        },
        listen: (event: string, callback: (message: { event: string; payload: unknown }) => void) => {
          listeners.set(event, callback);
          return () => listeners.delete(event);
        },
      },
    });
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  describe('every window takes the shell\'s list at load and sends nothing then', () => {
    const two = () => [event({ title: 'Birthday', id: 'b' }), event({ title: 'Anniversary', id: 'a', month: 3, day: 4 })];
    // what storage holds → whether it is kept aside as unreadable
    test.each([
      ['no entry at all', undefined, false],
      ['an empty text', '', false],
      ['an empty list (a storage that lagged behind)', '[]', false],
      ['an older list without the second event', JSON.stringify([two()[0]]), false],
      ['another version\'s shape', '[{"id":"x"}]', true],
      ['text that is not JSON', '[{"id":"1","title":"half', true],
      ['one refused record among good ones', JSON.stringify([two()[0], { ...two()[1], month: '3' }]), true],
    ])('%s', async (_name, text, keptAside) => {
      const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
      if (text !== undefined) storage.set(personalEventsKey, text);
      shell.events = two();
      await personalEvents.init();
      await settled();
      expect(sets()).toEqual([]);
      expect(personalEvents.list).toEqual(two());
      expect(JSON.parse(storage.get(personalEventsKey)!)).toEqual(two());
      expect(storage.get(unreadableKey)).toBe(keptAside ? text : undefined);
      expect(shell.events).toEqual(two());
      warn.mockRestore();
    });

    test('the tray pop-over as well, and only the main window asks for a kept state file', async () => {
      storage.set(personalEventsKey, '[]');
      shell.events = two();
      label = 'tray';
      await personalEvents.init();
      await settled();
      expect(calls.map((call) => call.cmd)).toEqual(['get_personal_events']);
      expect(titles(personalEvents.list)).toEqual(['Birthday', 'Anniversary']);
    });
  });

  test('the state file the shell kept aside is named to the main window, after a reload too, until dismissed', async () => {
    const kept = '/home/u/.local/share/com.norvel.app/shell-state.json.unreadable-20261215T081600Z';
    shell.kept = kept;
    label = 'tray';
    await personalEvents.init();
    expect(personalEvents.keptFile).toBeNull();
    label = 'main';
    await personalEvents.init();
    expect(personalEvents.keptFile).toBe(kept);
    await personalEvents.init();
    expect(personalEvents.keptFile).toBe(kept);
    personalEvents.dismissKeptFile();
    expect(personalEvents.keptFile).toBeNull();
    await settled();
    expect(calls.at(-1)).toEqual({ cmd: 'dismiss_kept_state_file', args: { file: kept } });
    await personalEvents.init();
    expect(personalEvents.keptFile).toBeNull();
  });

  describe('a change the user saw is never dropped without a copy', () => {
    const golf = event({ title: 'Golf', id: 'g' });
    const kept = event({ title: 'Kept', id: 'k' });

    test('a reload while the shell could not save says "not saved" until the shell has written it', async () => {
      vi.useFakeTimers();
      shell.events = [kept];
      await personalEvents.init();
      shell.failing = 'No space left on device (os error 28)';
      personalEvents.add(newRecord('Golf'));
      await vi.advanceTimersByTimeAsync(0);
      // The window reloads (a web process killed, a reload): nothing of its own is pending then.
      storage.set(pendingKey('main'), '[]');
      await personalEvents.init();
      expect(titles(personalEvents.list)).toEqual(['Kept', 'Golf']);
      expect(personalEvents.problem).toEqual({ kind: 'notSaved', reason: 'No space left on device (os error 28)' });
      await vi.advanceTimersByTimeAsync(retryDelayMs * 3);
      expect(personalEvents.problem).not.toBeNull();
      shell.failing = null;
      await vi.advanceTimersByTimeAsync(retryDelayMs);
      expect(personalEvents.problem).toBeNull();
      // It stops asking once saved.
      const asked = calls.length;
      await vi.advanceTimersByTimeAsync(retryDelayMs * 3);
      expect(calls.length).toBe(asked);
    });

    test('changes not seen saved are made again at the next load, on the shell\'s list as the file had it', async () => {
      shell.events = [kept, golf];
      await personalEvents.init();
      shell.failing = 'No space left on device (os error 28)';
      personalEvents.add(newRecord('Tennis'));
      personalEvents.remove('g');
      await settled();
      // The program is killed before it wrote anything: it starts again from the file.
      shell = { ...shell, revision: 1, events: [kept, golf], failing: null, unsaved: null };
      await personalEvents.init();
      await settled();
      expect(titles(personalEvents.list)).toEqual(['Kept', 'Tennis']);
      expect(titles(shell.events)).toEqual(['Kept', 'Tennis']);
      expect(JSON.parse(storage.get(pendingKey('main'))!)).toEqual([]);
      // Once saved, a later load makes nothing again.
      await personalEvents.init();
      await settled();
      expect(sets()).toHaveLength(2);
    });

    test('a cached list with events the shell lacks: offered back, deleted ones never, taken whole where the shell never held one', async () => {
      const tennis = event({ title: 'Tennis', id: 't' });
      const deleted = event({ title: 'Deleted', id: 'd' });
      storage.set(personalEventsKey, JSON.stringify([kept, golf, tennis, deleted]));
      storage.set(removedKey, JSON.stringify(['d']));
      shell.events = [kept];
      await personalEvents.init();
      await settled();
      expect(sets()).toEqual([]);
      expect(titles(personalEvents.list)).toEqual(['Kept']);
      expect(titles(personalEvents.offered)).toEqual(['Golf', 'Tennis']);
      expect(titles(JSON.parse(storage.get(offeredKey)!))).toEqual(['Golf', 'Tennis']);
      // Still offered after a reload, whose cache is the shell's list by then.
      await personalEvents.init();
      expect(titles(personalEvents.offered)).toEqual(['Golf', 'Tennis']);
      personalEvents.restoreOffered();
      await settled();
      expect(shell.events).toEqual([kept, golf, tennis]);
      expect(personalEvents.offered).toEqual([]);
      await personalEvents.init();
      expect(personalEvents.offered).toEqual([]);

      // Dismissed: gone for good.
      storage.set(personalEventsKey, JSON.stringify([kept, golf, tennis, event({ title: 'Old', id: 'o' })]));
      await personalEvents.init();
      expect(titles(personalEvents.offered)).toEqual(['Old']);
      personalEvents.dismissOffered();
      await personalEvents.init();
      expect(personalEvents.offered).toEqual([]);

      // A deleted event is remembered, and not offered by a cache that still has it.
      personalEvents.remove('g');
      await settled();
      storage.set(personalEventsKey, JSON.stringify([kept, golf, tennis]));
      await personalEvents.init();
      expect(personalEvents.offered).toEqual([]);

      // Where the shell has never held a list, the cache's is taken whole (less what was deleted).
      const swim = event({ title: 'Swim', id: 's' });
      shell = { ...shell, revision: 1, events: [], held: false };
      storage.set(personalEventsKey, JSON.stringify([swim, golf, tennis]));
      await personalEvents.init();
      await settled();
      expect(shell.events).toEqual([swim, tennis]);
      expect(personalEvents.offered).toEqual([]);
    });
  });

  describe('the shell\'s word on the list reaches every window while it is open', () => {
    const kept = event({ title: 'Kept', id: 'k' });
    const golf = event({ title: 'Golf', id: 'g' });
    const full = 'No space left on device (os error 28)';

    test('a window with nothing waiting takes the save state at once, and the list when its revision is another', async () => {
      shell.events = [kept];
      label = 'tray';
      await personalEvents.init();
      expect(personalEvents.problem).toBeNull();
      // The main window adds Golf; the shell holds it but cannot write it.
      Object.assign(shell, { events: [kept, golf], revision: 2, failing: full, unsaved: full, cause: 'no_space' });
      emit('personal-events-changed', { revision: 2, unsaved: full, unsavedCause: 'no_space' });
      expect(personalEvents.problem).toEqual({ kind: 'notSaved', reason: full, cause: 'no_space' });
      await settled();
      expect(titles(personalEvents.list)).toEqual(['Kept', 'Golf']);
      expect(JSON.parse(storage.get(personalEventsKey)!)).toEqual([kept, golf]);
      // The shell's own retry writes it: said without asking again.
      Object.assign(shell, { failing: null, unsaved: null });
      const asked = calls.length;
      emit('personal-events-changed', { revision: 2 });
      expect(personalEvents.problem).toBeNull();
      await settled();
      expect(calls.length).toBe(asked);
      // An ill-formed event changes nothing.
      emit('personal-events-changed', { unsaved: full });
      expect(personalEvents.problem).toBeNull();
    });

    test('a save that used the room the shell keeps on a full disk is said, before a storage that refuses, until space returns', async () => {
      shell.events = [kept];
      shell.reserveUsed = true;
      await personalEvents.init();
      expect(personalEvents.problem).toEqual({ kind: 'reserveUsed', reason: '' });
      // The same full disk refuses this window's storage: the shell has the change all the same.
      storageRefuses = new Error('QuotaExceededError');
      personalEvents.add(newRecord('Golf'));
      await settled();
      expect(titles(shell.events)).toEqual(['Kept', 'Golf']);
      expect(personalEvents.problem).toEqual({ kind: 'reserveUsed', reason: '' });
      storageRefuses = null;
      // Space returned: the shell made its reserve whole again and says so without it.
      shell.reserveUsed = false;
      emit('personal-events-changed', { revision: shell.revision });
      expect(personalEvents.problem?.kind).not.toBe('reserveUsed');
      // A failed save is said before it.
      emit('personal-events-changed', { revision: shell.revision, unsaved: full, unsavedCause: 'no_space', reserveUsed: true });
      expect(personalEvents.problem).toEqual({ kind: 'notSaved', reason: full, cause: 'no_space' });
    });

    test('a window with a change of its own waiting learns the state from its own save, not from the event', async () => {
      vi.useFakeTimers();
      shell.events = [kept];
      await personalEvents.init();
      Object.assign(shell, { failing: full, cause: 'no_space' });
      personalEvents.add(newRecord('Golf'));
      await vi.advanceTimersByTimeAsync(0);
      expect(personalEvents.problem).toEqual({ kind: 'notSaved', reason: full, cause: 'no_space' });
      // Another window's saved list arrives while this window's change still waits.
      emit('personal-events-changed', { revision: shell.revision });
      expect(personalEvents.problem?.kind).toBe('notSaved');
      shell.failing = null;
      await vi.advanceTimersByTimeAsync(retryDelayMs);
      expect(personalEvents.problem).toBeNull();
      expect(titles(shell.events)).toEqual(['Kept', 'Golf']);
    });

    test('a change heard while the list is on its way is taken once it is in', async () => {
      shell.events = [kept];
      const loading = personalEvents.init();
      emit('personal-events-changed', { revision: 7, unsaved: full, unsavedCause: 'io' });
      Object.assign(shell, { events: [kept, golf], revision: 7, failing: full, unsaved: full, cause: 'io' });
      await loading;
      await settled();
      expect(titles(personalEvents.list)).toEqual(['Kept', 'Golf']);
      expect(personalEvents.problem).toEqual({ kind: 'notSaved', reason: full, cause: 'io' });
    });

    test('a kept copy is named to the main window as soon as a save or the event reports it', async () => {
      const changed = '/home/u/.local/share/com.norvel.app/shell-state.json.changed-20261215T081600Z';
      shell.events = [kept];
      await personalEvents.init();
      shell.kept = changed;
      personalEvents.add(newRecord('Golf'));
      await settled();
      expect(personalEvents.keptFile).toBe(changed);
      personalEvents.dismissKeptFile();
      await settled();
      expect(personalEvents.keptFile).toBeNull();
      const again = changed.replace('0816', '0917');
      emit('personal-events-changed', { revision: shell.revision, kept: again });
      expect(personalEvents.keptFile).toBe(again);
      // The tray pop-over names none.
      label = 'tray';
      await personalEvents.init();
      emit('personal-events-changed', { revision: shell.revision, kept: again });
      shell.kept = again;
      personalEvents.add(newRecord('Tennis'));
      await settled();
      expect(personalEvents.keptFile).toBe(again);
      label = 'main';
    });

    test('a cache that reached the disk after the shell\'s file offers nothing the shell knows was deleted', async () => {
      const ann = [1, 2, 3].map((n) => event({ title: `Ann${n}`, id: `ann${n}` }));
      // The delete of Ann1 was written by the shell; the page's storage on disk is older.
      storage.set(personalEventsKey, JSON.stringify(ann));
      storage.set(offeredKey, JSON.stringify([ann[0], event({ title: 'Older', id: 'o' })]));
      Object.assign(shell, { events: ann.slice(1), deleted: ['x', 'ann1'] });
      await personalEvents.init();
      await settled();
      expect(titles(personalEvents.offered)).toEqual(['Older']);
      expect(titles(personalEvents.list)).toEqual(['Ann2', 'Ann3']);
      expect(sets()).toEqual([]);
      // Where the shell never held a list, a deleted id is not taken back either.
      shell = { ...shell, events: [], held: false, deleted: ['ann1'] };
      storage.set(personalEventsKey, JSON.stringify(ann));
      storage.set(offeredKey, '[]');
      await personalEvents.init();
      await settled();
      expect(titles(shell.events)).toEqual(['Ann2', 'Ann3']);
    });

    test('changes a previous run kept are offered apart from the cached events; answering them tells the shell', async () => {
      const swim = event({ title: 'Swim', id: 's' });
      const chess = event({ title: 'Chess', id: 'c' });
      const dentist = event({ title: 'Dentist', id: 'd' });
      const golfEdited = { ...golf, title: 'Golf at nine' };
      storage.set(personalEventsKey, JSON.stringify([kept, golf, dentist]));
      Object.assign(shell, {
        events: [kept, golf, dentist], rescued: [chess, { id: 'bad' }], rescuedChanged: [golfEdited],
        rescuedDeleted: [{ id: 'd', title: 'Dentist' }, { id: 'gone', title: 'Gone' }, { id: 5 }],
      });
      await personalEvents.init();
      expect(personalEvents.offered).toEqual([]);
      expect(titles(personalEvents.rescued.added)).toEqual(['Chess']);
      expect(titles(personalEvents.rescued.changed)).toEqual(['Golf at nine']);
      expect(personalEvents.rescued.deleted).toEqual([{ id: 'd', title: 'Dentist' }]);
      // Applied: made on the list, and the shell is told once they are saved.
      personalEvents.applyRescued();
      expect(titles(personalEvents.rescued.added)).toEqual([]);
      await settled();
      expect(titles(shell.events)).toEqual(['Kept', 'Golf at nine', 'Chess']);
      expect(calls.at(-1)?.cmd).toBe('dismiss_rescued_events');
      expect(shell.rescued).toBeUndefined();

      // An edit of an event the list lacks by now brings it back.
      shell.rescuedChanged = [event({ title: 'Zed', id: 'z' })];
      await personalEvents.init();
      personalEvents.applyRescued();
      await settled();
      expect(titles(shell.events)).toEqual(['Kept', 'Golf at nine', 'Chess', 'Zed']);

      // Dismissed: told at once, and the changes stay unmade.
      shell.rescued = [swim];
      await personalEvents.init();
      expect(titles(personalEvents.rescued.added)).toEqual(['Swim']);
      personalEvents.dismissRescued();
      await settled();
      expect(calls.at(-1)?.cmd).toBe('dismiss_rescued_events');
      await personalEvents.init();
      expect(personalEvents.rescued.added).toEqual([]);
      expect(titles(shell.events)).toEqual(['Kept', 'Golf at nine', 'Chess', 'Zed']);

      // A cached offer alone is answered without a word to the shell.
      storage.set(personalEventsKey, JSON.stringify([swim]));
      await personalEvents.init();
      personalEvents.dismissOffered();
      await settled();
      expect(calls.filter((call) => call.cmd === 'dismiss_rescued_events')).toHaveLength(3);
    });
  });

  test('changes are sent one list at a time, each based on the revision the last reply gave', async () => {
    shell.events = [event({ title: 'Kept', id: 'k' })];
    await personalEvents.init();
    const added = personalEvents.add({ title: 'Birthday', calendar: 'jalali', year: 1370, month: 12, day: 30, repeat: 'yearly', remind: true, remindTime: '09:00' });
    expect(added.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    // Made while the first list is on its way: sent after its reply, on its revision.
    personalEvents.update({ ...added, title: 'My birthday' });
    personalEvents.remove('no-such-id');
    await settled();
    personalEvents.remove(added.id);
    await settled();
    expect(sets().map((call) => [call.args.basedOn, titles(call.args.events)])).toEqual([
      [1, ['Kept', 'Birthday']],
      [2, ['Kept', 'My birthday']],
      [3, ['Kept']],
    ]);
    expect(titles(shell.events)).toEqual(['Kept']);
    expect(JSON.parse(storage.get(personalEventsKey)!)).toEqual(shell.events);
    expect(personalEvents.problem).toBeNull();
  });

  test('a list based on an older revision is refused, and the change is made again on the shell\'s list', async () => {
    shell.events = [event({ title: 'First', id: 'f' })];
    await personalEvents.init();
    // Another window adds an event and deletes "First" after this one loaded.
    shell.events = [event({ title: 'From the other window', id: 'o' })];
    shell.revision = 5;
    personalEvents.add(newRecord('Mine'));
    await settled();
    expect(sets().map((call) => [call.args.basedOn, titles(call.args.events)])).toEqual([
      [1, ['First', 'Mine']],
      [5, ['From the other window', 'Mine']],
    ]);
    expect(titles(shell.events)).toEqual(['From the other window', 'Mine']);
    expect(titles(personalEvents.list)).toEqual(['From the other window', 'Mine']);
  });

  test('a failed save is said, keeps the change pending and sends it again until it is saved', async () => {
    vi.useFakeTimers();
    shell.events = [event({ title: 'Kept', id: 'k' })];
    await personalEvents.init();
    shell.failing = 'No space left on device (os error 28)';
    personalEvents.add(newRecord('Dentist'));
    await vi.advanceTimersByTimeAsync(0);
    expect(personalEvents.problem).toEqual({ kind: 'notSaved', reason: 'No space left on device (os error 28)' });
    expect(titles(personalEvents.list)).toEqual(['Kept', 'Dentist']);
    await vi.advanceTimersByTimeAsync(retryDelayMs);
    expect(sets()).toHaveLength(2);
    expect(personalEvents.problem).not.toBeNull();
    shell.failing = null;
    await vi.advanceTimersByTimeAsync(retryDelayMs);
    expect(sets()).toHaveLength(3);
    expect(sets()[2].args.basedOn).toBe(3);
    expect(personalEvents.problem).toBeNull();
    expect(titles(shell.events)).toEqual(['Kept', 'Dentist']);
    // Nothing more is sent once saved.
    await vi.advanceTimersByTimeAsync(retryDelayMs * 3);
    expect(sets()).toHaveLength(3);
  });

  test('a list the shell refuses outright is said too', async () => {
    await personalEvents.init();
    const invoke = (window as unknown as { __NORVEL__: { invoke: (cmd: string, args?: unknown) => Promise<unknown> } }).__NORVEL__;
    const answer = invoke.invoke;
    invoke.invoke = async (cmd, args) => {
      if (cmd === 'set_personal_events') throw new Error('invalid args `events` for command `set_personal_events`');
      return answer(cmd, args);
    };
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    personalEvents.add(newRecord('Dentist'));
    await settled();
    expect(personalEvents.problem?.kind).toBe('notSaved');
    expect(personalEvents.problem?.reason).toContain('invalid args `events`');
    warn.mockRestore();
  });

  test('a storage write that throws is said, and the shell still gets every change', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    storage.set(personalEventsKey, '[]');
    shell.events = [event({ title: 'Kept', id: 'k' })];
    storageRefuses = new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    await personalEvents.init();
    personalEvents.add(newRecord('Dentist'));
    await settled();
    expect(titles(shell.events)).toEqual(['Kept', 'Dentist']);
    expect(personalEvents.problem).toEqual({ kind: 'storageFull', reason: 'QuotaExceededError: The quota has been exceeded.' });
    expect(storage.get(personalEventsKey)).toBe('[]');
    storageRefuses = null;
    personalEvents.add(newRecord('Witness'));
    await settled();
    expect(personalEvents.problem).toBeNull();
    expect(titles(JSON.parse(storage.get(personalEventsKey)!))).toEqual(['Kept', 'Dentist', 'Witness']);
    warn.mockRestore();
  });

  test('two events with one id both stay, the later with a new id', async () => {
    shell.events = [event({ title: 'Alpha', id: 'dup' }), event({ title: 'Beta', id: 'dup' })];
    await personalEvents.init();
    expect(titles(personalEvents.list)).toEqual(['Alpha', 'Beta']);
    expect(personalEvents.list[0].id).toBe('dup');
    expect(personalEvents.list[1].id).not.toBe('dup');
    personalEvents.remove('dup');
    await settled();
    expect(titles(shell.events)).toEqual(['Beta']);
  });

  test('members the page does not know stay in the record through an edit', async () => {
    shell.events = [{ ...event({ title: 'Old', id: 'o' }), colour: 'teal' } as PersonalEvent];
    await personalEvents.init();
    personalEvents.update(event({ title: 'New', id: 'o' }));
    await settled();
    expect(shell.events).toEqual([{ ...event({ title: 'New', id: 'o' }), colour: 'teal' }]);
  });

  test('a removed event is restored exactly, at its old place, and the shell gets the list back', async () => {
    const list = [event({ title: 'a' }), event({ title: 'b', repeat: 'once', remind: false, remindTime: '07:30' }), event({ title: 'c' })];
    type Removed = NonNullable<ReturnType<typeof personalEvents.remove>>;
    // what happens between the removal and the restore → titles after it, whether the list is sent again
    const cases: [string, (removed: Removed) => void, string[], boolean][] = [
      ['nothing', () => {}, ['a', 'b', 'c'], true],
      ['a later entry removed', () => personalEvents.remove('c'), ['a', 'b'], true],
      ['restored already', (removed) => personalEvents.restore(removed), ['a', 'b', 'c'], false],
    ];
    for (const [name, meanwhile, want, sent] of cases) {
      shell.events = copy(list);
      await personalEvents.init();
      const removed = personalEvents.remove('b')!;
      expect(removed, name).toEqual({ event: list[1], at: 1 });
      meanwhile(removed);
      await settled();
      calls.length = 0;
      personalEvents.restore(removed);
      await settled();
      expect(titles(personalEvents.list), name).toEqual(want);
      expect(personalEvents.list[1], name).toEqual(list[1]);
      expect(sets().length, name).toBe(sent ? 1 : 0);
      expect(shell.events, name).toEqual(list.filter((e) => want.includes(e.title)));
      expect(JSON.parse(storage.get(personalEventsKey)!), name).toEqual(list.filter((e) => want.includes(e.title)));
    }
    expect(personalEvents.remove('no-such-id')).toBeNull();
  });

  test('an event added while the shell\'s list is on its way joins it', async () => {
    shell.events = [event({ title: 'Birthday', id: 'b' })];
    const started = personalEvents.init();
    personalEvents.add(newRecord('New'));
    await started;
    await settled();
    expect(titles(personalEvents.list)).toEqual(['Birthday', 'New']);
    expect(titles(shell.events)).toEqual(['Birthday', 'New']);
    expect(sets()).toHaveLength(1);
  });

  describe('outside the shell storage is the one copy', () => {
    beforeEach(() => vi.stubGlobal('window', {}));

    test('read with unique ids and written at each change', async () => {
      storage.set(personalEventsKey, JSON.stringify([event({ title: 'A', id: 'd' }), event({ title: 'B', id: 'd' })]));
      await personalEvents.init();
      expect(new Set(personalEvents.list.map((e) => e.id)).size).toBe(2);
      personalEvents.add(newRecord('C'));
      await settled();
      expect(titles(JSON.parse(storage.get(personalEventsKey)!))).toEqual(['A', 'B', 'C']);
    });

    test('a storage write that throws is "not saved", and tried again', async () => {
      vi.useFakeTimers();
      const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
      await personalEvents.init();
      storageRefuses = new DOMException('full', 'QuotaExceededError');
      personalEvents.add(newRecord('C'));
      await vi.advanceTimersByTimeAsync(0);
      expect(personalEvents.problem).toEqual({ kind: 'notSaved', reason: 'QuotaExceededError: full' });
      storageRefuses = null;
      await vi.advanceTimersByTimeAsync(retryDelayMs);
      expect(personalEvents.problem).toBeNull();
      expect(titles(JSON.parse(storage.get(personalEventsKey)!))).toEqual(['C']);
      warn.mockRestore();
    });
  });
});
