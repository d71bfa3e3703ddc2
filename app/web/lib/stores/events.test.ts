// The events store on the real engine, with a fake shell: where its data and
// metadata come from, staleness, the selection, days off, coming occurrences,
// failed loads that keep the data loaded before (in the page and in the engine),
// the fields of the file that the store keeps, and the records it reads from
// the engine when they are shown.
import { afterAll, afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import { builtInEvents, jdnOf, loadRealEngine } from '../../tests/unit/realEngine';
import * as engine from '$lib/engine';

const shell = vi.hoisted(() => ({
  files: {} as Record<string, string>,
  info: undefined as undefined | { channel: string; packageVersion: number; seq: number; createdAt: string },
}));
vi.mock('$lib/bridge', () => ({
  packageFile: async (name: string) => shell.files[name],
  packageInfo: async () => shell.info,
}));

const { events, STALE_AFTER_MS } = await import('./events.svelte');

// Each load reads the whole built-in file (2 MB) on a shared machine.
vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

const builtIn = builtInEvents();
const serve = (body: string | Uint8Array<ArrayBuffer>, status = 200) => vi.fn(async () => new Response(body, { status }));

/** Has the engine's next load refuse its text after reading it, as it refuses a text it reads another number of events in. */
const loadEventData = engine.loadEventData;
const miscount = () => vi.spyOn(engine, 'loadEventData').mockImplementationOnce((text, check) =>
  loadEventData(text, { groups: ['iran'], picks: [], ...check, count: 0x7fffffff }));

const fixed = (key: string, month: number, day: number, importance = 2) =>
  ({ key, title: { en: key, fa: key }, rule: { kind: 'fixed', calendar: 'gregorian', month, day }, importance });

/**
 * A small events file around 1 January 2030: a holiday 300 days on, three
 * major events in the first week (one of them yearly, so it comes twice in
 * 401 days), a minor one, and a four-day span that began two days before.
 */
const fixture = JSON.stringify({
  channel: 'stable',
  package_version: 3,
  created_at: '2030-01-01T00:00:00Z',
  events: [
    fixed('late-holiday', 10, 28), fixed('first', 1, 2, 1), fixed('second', 1, 3, 1), fixed('third', 1, 4, 1),
    fixed('minor', 1, 2, 2),
    { key: 'long', title: { en: 'Long', fa: 'Long' }, rule: { kind: 'span', calendar: 'gregorian', month: 12, day: 31, days: 4 }, importance: 0 },
  ],
  groups: [
    { key: 'iran', events: [{ event: 'late-holiday', day_off: true }, { event: 'first' }, { event: 'second' }, { event: 'third' }, { event: 'minor' }, { event: 'long', day_off: [1, 2] }] },
    { key: 'canada', events: [{ event: 'first', day_off: true }, { event: 'minor' }] },
  ],
});

beforeAll(() => {
  loadRealEngine();
});

afterEach(() => {
  shell.files = {};
  shell.info = undefined;
  vi.restoreAllMocks();
});

describe('before the first load', () => {
  test('queries are empty without calling the engine, nothing is stale', () => {
    const query = vi.spyOn(engine, 'selectedBetween');
    const all = vi.spyOn(engine, 'allBetween');
    expect(events.between(0, 3_000_000)).toEqual([]);
    expect(events.everyBetween(0, 3_000_000)).toEqual([]);
    expect(query).not.toHaveBeenCalled();
    expect(all).not.toHaveBeenCalled();
    expect(events.meta).toBeNull();
    expect(events.isStale(Date.UTC(2040, 0, 1))).toBe(false);
  });

  test('select: equal lists do nothing, order counts, the engine waits for the data', () => {
    const select = vi.spyOn(engine, 'selectEventData');
    events.select(['iran'], []);
    expect(events.selection).toEqual({ groups: ['iran'], picks: [] });
    events.select(['iran', 'canada'], []);
    events.select(['canada', 'iran'], []);
    events.select(['canada', 'iran'], []);
    expect(events.selection).toEqual({ groups: ['canada', 'iran'], picks: [] });
    expect(select).not.toHaveBeenCalled();
    events.select(['iran'], []);
  });
});

describe("the file as the document's head asked for it", () => {
  const page = globalThis as { nvEventFile?: Promise<string | Response> };
  afterEach(() => {
    delete page.nvEventFile;
  });

  test.each([
    ['the built-in copy', () => Promise.resolve(new Response(fixture)), false],
    ["an installed package's text", () => Promise.resolve(fixture), true],
  ])('%s: the first load takes it instead of reading the file again; the next load reads afresh', async (_, asked, installed) => {
    page.nvEventFile = asked();
    shell.files['events.json'] = builtIn;
    const fetchFn = serve(builtIn);
    await events.init(fetchFn);
    expect(fetchFn).not.toHaveBeenCalled();
    expect(events.failed).toBe(false);
    expect(events.count).toBe(6);
    expect(events.meta?.installed).toBe(installed);
    expect(page.nvEventFile).toBeUndefined();
    await events.init(fetchFn);
    expect(events.count).toBe(2452);
  });

  test.each([
    ['a read that failed', () => Promise.reject(new TypeError('Load failed'))],
    ['no file', () => Promise.resolve(new Response('', { status: 404 }))],
  ])('%s: the load fails and keeps the data loaded before', async (_, asked) => {
    shell.files['events.json'] = fixture;
    await events.init(serve(''));
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    page.nvEventFile = asked();
    await events.init(serve(builtIn));
    expect(warn).toHaveBeenCalledWith('events package not loaded', expect.anything());
    expect(events.failed).toBe(true);
    expect(events.count).toBe(6);
  });
});

describe('loading', () => {
  test('the built-in copy: metadata from the file, never stale by age', async () => {
    const fetchFn = serve(builtIn);
    await events.init(fetchFn);
    expect(fetchFn).toHaveBeenCalledWith('/data/events.json');
    expect(events.failed).toBe(false);
    expect(events.count).toBe(2452);
    expect(events.groups[0].key).toBe('iran');
    expect(events.meta).toEqual({ version: 0, channel: 'dev', createdAt: Date.parse('2026-11-12T23:52:26Z'), installed: false });
    // A month after the copy was made, and years later, it is still the program's own data.
    expect(events.isStale(Date.UTC(2026, 11, 14))).toBe(false);
    expect(events.isStale(Date.UTC(2036, 0, 1))).toBe(false);
  });

  test('an installed package: metadata from the shell record, stale after 30 days', async () => {
    shell.files['events.json'] = fixture;
    shell.info = { channel: 'preview', packageVersion: 12, seq: 4, createdAt: '2030-02-01T00:00:00Z' };
    const fetchFn = serve(builtIn);
    await events.init(fetchFn);
    expect(fetchFn).not.toHaveBeenCalled();
    expect(events.indexOf('late-holiday')).toBe(0);
    const made = Date.parse('2030-02-01T00:00:00Z');
    expect(events.meta).toEqual({ version: 12, channel: 'preview', createdAt: made, installed: true });
    expect(events.isStale(made + STALE_AFTER_MS)).toBe(false);
    expect(events.isStale(new Date(made + STALE_AFTER_MS + 1))).toBe(true);
  });

  test('an installed package without a record takes the file own fields; an unreadable date never ages', async () => {
    shell.files['events.json'] = fixture;
    await events.init(serve(''));
    expect(events.meta).toEqual({ version: 3, channel: 'stable', createdAt: Date.parse('2030-01-01T00:00:00Z'), installed: true });
    shell.info = { channel: 'stable', packageVersion: 1, seq: 1, createdAt: 'soon' };
    await events.init(serve(''));
    expect(events.isStale(Date.UTC(2099, 0, 1))).toBe(false);
  });

  test('a byte-order mark before the built-in copy is dropped', async () => {
    await events.init(serve('\uFEFF' + fixture));
    expect(events.failed).toBe(false);
    expect(events.record(0).key).toBe('late-holiday');
    expect(events.meta?.version).toBe(3);
  });

  test('the selection reaches the engine after every load', async () => {
    events.select(['canada'], []);
    shell.files['events.json'] = fixture;
    await events.init(serve(''));
    const keys = new Set(events.between(jdnOf(2030, 1, 1), jdnOf(2030, 12, 31)).map((o) => o.info.key));
    expect(keys).toEqual(new Set(['first', 'minor']));
    events.select(['iran'], []);
  });
});

describe('failed loads keep the data loaded before', () => {
  const year = [jdnOf(2025, 1, 1), jdnOf(2025, 12, 31)] as const;
  let before: { count: number; record: unknown; meta: typeof events.meta; found: unknown };
  beforeAll(async () => {
    await events.init(serve(builtIn));
    before = { count: events.count, record: events.record(2451), meta: events.meta, found: events.everyBetween(...year) };
  });

  test.each([
    ['no file', () => serve('', 404)],
    ['not JSON', () => serve('{"events": [')],
    ['a file the engine refuses', () => serve('[1]')],
    ['events in the array form, which the engine reads but the page cannot', () =>
      serve(JSON.stringify({ events: [['x', { kind: 'fixed', calendar: 'gregorian', month: 1, day: 1 }]] }))],
    ['groups that are no list', () => serve(JSON.stringify({ events: [fixed('a', 1, 1)], groups: { iran: [] } }))],
    ['a title of malformed UTF-8', () => {
      const [before, after] = JSON.stringify({ events: [fixed('a', 1, 1)] }).split('"title":{"en":"a"');
      const utf8 = (text: string) => [...new TextEncoder().encode(text)];
      return serve(new Uint8Array([...utf8(before + '"title":{"en":"'), 0xff, 0x61, 0x22, ...utf8(after)]));
    }],
  ])('%s', async (_, fetchFor) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await events.init(fetchFor());
    expect(warn).toHaveBeenCalledWith('events package not loaded', expect.anything());
    expect(events.failed).toBe(true);
    expect(events.isStale(before.meta!.createdAt)).toBe(true);
    expect(events.count).toBe(before.count);
    expect(events.record(2451)).toStrictEqual(before.record);
    expect(events.meta).toBe(before.meta);
    expect(events.everyBetween(...year)).toEqual(before.found);
  });

  test('the engine reads another number of events than the store: it keeps its data and selection', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    events.select(['canada'], []);
    const followed = events.between(...year);
    miscount();
    await events.init(serve(fixture));
    expect(events.failed).toBe(true);
    expect(events.count).toBe(before.count);
    // The engine answers from the built-in data still, with the store's selection.
    expect(events.everyBetween(...year)).toEqual(before.found);
    expect(events.between(...year)).toEqual(followed);
    expect(events.between(...year).every((o) => o.info === events.record(o.event))).toBe(true);
    events.select(['iran'], []);
  });
});

describe('what the store keeps of the file', () => {
  const shown = {
    title: { en: 'Shown', fa: 'Shown' }, translit: 'Shoun', pron_ipa: 'ʃoʊn', pron_respell: 'SHOHN',
    summary: { en: 'Summary', fa: 'Summary' }, description: { en: 'More', fa: 'More' }, category: 'cultural',
    origin: 'kurdish', year_of_origin: { calendar: 'gregorian', year: 1990 },
    sources: [{ title: 'A source', url: 'https://example.org/a' }], holiday: true,
  };
  const rule = { kind: 'fixed', calendar: 'gregorian', month: 3, day: 1 };
  const file = JSON.stringify({
    events: [
      { key: 'full', ...shown, rule, importance: 0, valid_from: { calendar: 'gregorian', year: 1990 }, valid_to: { calendar: 'gregorian', year: 2990 }, note: 'x' },
      { key: 'bare', rule },
    ],
    groups: [
      { key: 'g', kind: 'culture', name: { en: 'G', fa: 'G' }, events: [{ event: 'full', day_off: [1], level: 0, substitute: 'nearest_weekday' }, { event: 'bare', level: 3 }], extra: 1 },
      { key: 'empty' },
    ],
    overrides: [{ event: 'bare', year: { calendar: 'gregorian', year: 2030 }, action: 'cancel' }],
  });

  test('each event as the file has it, of each group its names and members\' days off', async () => {
    await events.init(serve(file));
    expect(events.failed).toBe(false);
    const release = events.holdList();
    expect(events.list).toStrictEqual(JSON.parse(file).events);
    release();
    expect([events.record(0), events.record(1)]).toStrictEqual(JSON.parse(file).events);
    expect(events.groups).toStrictEqual([
      { key: 'g', kind: 'culture', name: { en: 'G', fa: 'G' }, events: [{ event: 'full', day_off: [1] }, { event: 'bare' }] },
      { key: 'empty', events: [] },
    ]);
    // The engine still has the rules, bounds and overrides.
    expect(events.everyBetween(jdnOf(2030, 3, 1), jdnOf(2030, 3, 1)).map((o) => o.info.key)).toEqual(['full']);
  });
});

describe('queries', () => {
  beforeAll(async () => {
    events.select(['iran'], []);
    await events.init(serve(fixture));
  });
  const day = jdnOf(2030, 1, 1);

  test('comingUp: the holiday first, then major events once each, never a later day of a span, by date', () => {
    const coming = events.comingUp(day);
    expect(coming.map((o) => [o.info.key, o.date])).toEqual([
      ['first', jdnOf(2030, 1, 2)], ['second', jdnOf(2030, 1, 3)], ['late-holiday', jdnOf(2030, 10, 28)],
    ]);
    expect(events.comingUp(day, 5).map((o) => o.info.key)).toEqual(['first', 'second', 'third', 'late-holiday', 'long']);
    expect(events.comingUp(day, 1).map((o) => o.info.key)).toEqual(['late-holiday']);
  });

  test('between adds each occurrence its event record', () => {
    for (const o of events.between(day, day + 30)) expect(o.info).toBe(events.record(o.event));
  });

  test('groupsOf and offIn', () => {
    expect(events.groupsOf('first').map((g) => g.key)).toEqual(['iran', 'canada']);
    expect(events.groupsOf('late-holiday').map((g) => g.key)).toEqual(['iran']);
    const first = events.everyBetween(day, day + 3).find((o) => o.info.key === 'first')!;
    // A day off in Canada, which is not followed.
    expect(events.offIn(first)).toEqual([]);
    events.select(['iran', 'canada'], []);
    expect(events.offIn(first).map((g) => g.key)).toEqual(['canada']);
    const long = events.everyBetween(jdnOf(2030, 12, 31), jdnOf(2031, 1, 3)).filter((o) => o.info.key === 'long');
    expect(long.map((o) => [o.spanIndex, events.offIn(o).map((g) => g.key)])).toEqual([[1, ['iran']], [2, ['iran']], [3, []], [4, []]]);
    events.select(['iran'], []);
  });
});

describe('days off on a substitute day', () => {
  const christmasOff = (substitute?: string) => ({ event: 'christmas', day_off: true, ...(substitute && { substitute }) });
  const boxingOff = (substitute?: string) => ({ event: 'boxing-day', day_off: true, ...(substitute && { substitute }) });
  /**
   * Christmas and Boxing Day, days off in four countries: Canada gives no
   * substitute day, the United Kingdom and Australia the next free weekday,
   * the United States (Christmas only) the nearest weekday.
   */
  const countries = JSON.stringify({
    events: [fixed('christmas', 12, 25, 1), fixed('boxing-day', 12, 26, 1)],
    groups: [
      { key: 'united-states', events: [christmasOff('nearest_weekday')] },
      { key: 'canada', events: [christmasOff(), boxingOff()] },
      { key: 'united-kingdom', events: [christmasOff('next_free_weekday'), boxingOff('next_free_weekday')] },
      { key: 'australia', events: [christmasOff('next_free_weekday'), boxingOff('next_free_weekday')] },
    ],
  });
  beforeAll(async () => {
    events.select(['canada', 'united-kingdom'], []);
    await events.init(serve(countries));
  });
  afterAll(() => events.select(['iran'], []));

  /** The occurrence of `key` on that day (the substitute one when `substitute`), and the groups it is a day off in. */
  const offOn = (key: string, day: number, substitute: boolean) => {
    const found = events.between(day, day).find((o) => o.info.key === key && o.substitute === substitute);
    return found && events.offIn(found).map((group) => group.key);
  };

  test.each([
    // 2026: Boxing Day on Saturday 26 December; the United Kingdom and Australia give Monday 28.
    [['canada', 'united-kingdom'], 'boxing-day', [2026, 12, 28], true, ['united-kingdom']],
    [['canada', 'united-kingdom'], 'boxing-day', [2026, 12, 26], false, ['canada', 'united-kingdom']],
    [['canada', 'united-kingdom', 'australia'], 'boxing-day', [2026, 12, 28], true, ['united-kingdom', 'australia']],
    [['australia', 'canada'], 'boxing-day', [2026, 12, 28], true, ['australia']],
    // 2027: Christmas on Saturday: Friday 24 in the United States, Monday 27 in the United Kingdom.
    [['united-states', 'canada', 'united-kingdom'], 'christmas', [2027, 12, 24], true, ['united-states']],
    [['united-states', 'canada', 'united-kingdom'], 'christmas', [2027, 12, 27], true, ['united-kingdom']],
    [['united-states', 'canada', 'united-kingdom'], 'christmas', [2027, 12, 25], false, ['united-states', 'canada', 'united-kingdom']],
  ] as const)('following %j, %s on %j (substitute: %s) is a day off in %j', (followed, key, [y, m, d], substitute, off) => {
    events.select([...followed], []);
    expect(offOn(key, jdnOf(y, m, d), substitute)).toEqual(off);
  });

  test('the groups of a substitute day follow a change of the followed groups', () => {
    events.select(['canada', 'united-kingdom'], []);
    const monday = jdnOf(2026, 12, 28);
    const substitute = events.between(monday, monday).find((o) => o.substitute)!;
    expect(events.offIn(substitute).map((group) => group.key)).toEqual(['united-kingdom']);
    events.select(['canada', 'united-kingdom', 'australia'], []);
    expect(events.offIn(substitute).map((group) => group.key)).toEqual(['united-kingdom', 'australia']);
    events.select(['canada', 'united-kingdom'], []);
    expect(events.offIn(substitute).map((group) => group.key)).toEqual(['united-kingdom']);
  });
});

describe('kept answers', () => {
  const day = jdnOf(2030, 1, 1);
  const keysIn = (found: { info: { key: string } }[]) => found.map((o) => o.info.key).sort();
  beforeAll(async () => {
    events.select(['iran'], []);
    await events.init(serve(fixture));
  });

  test('a window asked again is answered without the engine, each caller with its own list', () => {
    const query = vi.spyOn(engine, 'selectedBetween');
    const first = events.between(day, day + 5);
    first.length = 0;
    const again = events.between(day, day + 5);
    expect(keysIn(again)).toEqual(['first', 'long', 'long', 'long', 'minor', 'second', 'third']);
    expect(query).toHaveBeenCalledTimes(1);
  });

  test('a change of the followed groups or picks drops them', () => {
    expect(keysIn(events.between(day, day + 5))).toContain('third');
    events.select(['canada'], []);
    expect(keysIn(events.between(day, day + 5))).toEqual(['first', 'minor']);
    events.select(['canada'], ['third']);
    expect(keysIn(events.between(day, day + 5))).toEqual(['first', 'minor', 'third']);
    events.select(['iran'], []);
    expect(keysIn(events.between(day, day + 5))).toContain('long');
  });

  test('new data (an installed package, then the built-in copy) drops them', async () => {
    const window = [jdnOf(2030, 1, 2), jdnOf(2030, 1, 2)] as const;
    expect(keysIn(events.between(...window))).toEqual(['first', 'long', 'minor']);
    const moved = JSON.parse(fixture);
    moved.events[1].rule.day = 5;
    shell.files['events.json'] = JSON.stringify(moved);
    await events.init(serve(''));
    expect(keysIn(events.between(...window))).toEqual(['long', 'minor']);
    shell.files = {};
    await events.init(serve(builtIn));
    expect(events.between(...window).every((o) => o.info === events.record(o.event))).toBe(true);
    expect(keysIn(events.between(...window))).not.toContain('minor');
  });

  test('a load that fails halfway leaves answers that match the engine', async () => {
    await events.init(serve(fixture));
    const window = [day, day + 5] as const;
    const before = events.between(...window);
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    miscount();
    await events.init(serve(builtIn));
    expect(events.failed).toBe(true);
    expect(events.between(...window)).toEqual(before);
  });
});

describe('records read when shown', () => {
  const day = jdnOf(2030, 1, 1);
  beforeAll(async () => {
    events.select(['iran'], []);
    await events.init(serve(fixture));
  });

  test('a load keeps no record parsed; a query reads the records of its events from the engine, once', async () => {
    const read = vi.spyOn(engine, 'eventRecordText');
    await events.init(serve(builtIn));
    expect(read).not.toHaveBeenCalled();
    expect(events.list).toEqual([]);
    const found = events.between(jdnOf(2025, 3, 20), jdnOf(2025, 3, 21));
    const keys = new Set(found.map((o) => o.info.key));
    expect(keys).toContain('nowruz');
    expect(read).toHaveBeenCalledTimes(keys.size);
    expect(events.everyBetween(jdnOf(2025, 3, 21), jdnOf(2025, 3, 21)).map((o) => o.info.key)).toContain('nowruz');
    // A record read once is the same object the next time, as long as it is kept.
    const nowruz = events.indexOf('nowruz');
    expect(events.record(nowruz)).toBe(events.record(nowruz));
    expect(events.record(nowruz).key).toBe('nowruz');
    await events.init(serve(fixture));
  });

  test('every record only while a page holds the list; each holder lets go once', async () => {
    const read = vi.spyOn(engine, 'eventRecordText');
    const first = events.holdList();
    const second = events.holdList();
    expect(events.list.map((e) => e.key)).toEqual(['late-holiday', 'first', 'second', 'third', 'minor', 'long']);
    // Records come from the list then.
    expect(events.between(day, day + 5).every((o) => o.info === events.list[o.event])).toBe(true);
    expect(read).not.toHaveBeenCalled();
    first();
    first();
    expect(events.list).toHaveLength(6);
    // A new load while it is held: the new file's records.
    const moved = JSON.parse(fixture);
    moved.events[0].key = 'renamed';
    shell.files['events.json'] = JSON.stringify(moved);
    await events.init(serve(''));
    expect(events.list[0].key).toBe('renamed');
    expect(events.indexOf('renamed')).toBe(0);
    expect(events.indexOf('late-holiday')).toBe(-1);
    second();
    expect(events.list).toEqual([]);
    expect(events.record(0).key).toBe('renamed');
    shell.files = {};
    await events.init(serve(fixture));
  });
});
