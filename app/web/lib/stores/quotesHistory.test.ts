// Quotes and history on the real engine: shared and retried loads, the
// partial-failure rule, entries before the engine's days, and 30 Esfand's
// entries shown on 29 Esfand of a common year; the one day kept for the
// Today page: following the day, a reload, and giving way to the full lists.
import { beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { initEngine, toJdn } from '$lib/engine';
import { loadRealEngine } from '../../tests/unit/realEngine';
import { readingMinutes } from './library.svelte';
import { QuotesHistoryStore, quotesHistory } from './quotesHistory.svelte';

beforeAll(async () => {
  loadRealEngine();
  await initEngine();
});
beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => {}));

const jalali = (y: number, m: number, d: number) => toJdn('jalali', { y, m, d });
const link = [{ title: 's', url: 'https://example.org' }];
const quotesFile = (keys: string[]) => JSON.stringify({
  schema_version: 1, channel: 'dev', package_version: 0, created_at: '2026-01-01T00:00:00Z',
  people: [{ key: 'hafez', name: { en: 'Hafez', fa: 'حافظ' }, translit: 'Hafez', sources: link }],
  quotes: keys.map((key, at) => ({ key, person: 'hafez', text: { en: key, fa: key }, sources: link, seq: at + 1, since_day: 2461121 })),
});
const entry = (key: string, occurred_on: string, precision = 'day') => ({ key, occurred_on, precision, title: { en: key, fa: key }, summary: { en: '', fa: '' }, people: [], sources: link });
const historyFile = JSON.stringify({
  entries: [
    entry('esfand-30-1403', '2025-03-20'), // 30 Esfand 1403 (leap)
    entry('esfand-29-1402', '2024-03-19'), // 29 Esfand 1402
    entry('cyrus', '-0538-10-29'),
    entry('bad-date', '1999-3-1'),
    entry('month-only', '1979-02-01', 'month'),
  ],
});

function serve(files: Record<string, string | Error>) {
  const fetched: string[] = [];
  const fetcher = async (path: string) => {
    fetched.push(path);
    const body = files[path];
    if (body instanceof Error) throw body;
    return { text: async () => body, json: async () => JSON.parse(body) };
  };
  return { fetched, fetcher };
}

// The Today page's day: two quotes pinned to the turn of the year by different
// people, and one entry on each of 29 Esfand 1402, 30 Esfand 1403 and 1 Farvardin 1404.
const dayQuotesFile = (prefix = '') => JSON.stringify({
  people: [
    { key: 'hafez', name: { en: 'Hafez', fa: 'حافظ' }, translit: 'Hafez', sources: link },
    { key: 'saadi', name: { en: 'Saadi', fa: 'سعدی' }, translit: 'Saadi', sources: link },
  ],
  quotes: [
    { key: `${prefix}esfand-end`, person: 'hafez', text: { en: 'e', fa: 'e' }, sources: link, seq: 1, since_day: 2460000, pinned: { calendar: 'jalali', month: 12, day: 29 } },
    { key: `${prefix}nowruz`, person: 'saadi', text: { en: 'n', fa: 'n' }, sources: link, seq: 2, since_day: 2460000, pinned: { calendar: 'jalali', month: 1, day: 1 } },
  ],
});
const dayHistoryFile = (prefix = '') => JSON.stringify({
  entries: [entry(`${prefix}e29`, '2024-03-19'), entry(`${prefix}e30`, '2025-03-20'), entry(`${prefix}f1`, '2025-03-21'), entry('cyrus', '-0538-10-29')],
});
const dayFiles = (prefix = '') => ({ '/data/quotes.json': dayQuotesFile(prefix), '/data/history.json': dayHistoryFile(prefix) });
const esfand29 = () => jalali(1404, 12, 29); // a common year: 30 Esfand's entries too
const farvardin1 = () => jalali(1405, 1, 1);

/** What the store shows for a day: quote, its person, the day's entries. */
function shown(store: QuotesHistoryStore, jdn: number) {
  const quote = store.quoteFor(jdn);
  return { quote: quote?.key, person: quote && store.personOf(quote.person)?.key, entries: store.onThisDay(jdn).map((e) => e.key) };
}
const lists = (store: QuotesHistoryStore) => ({ quotes: store.quotes.length, people: store.people.size, history: store.history.length, loaded: store.loaded });
const noLists = { quotes: 0, people: 0, history: 0, loaded: false };
const lastDay = { quote: 'esfand-end', person: 'hafez', entries: ['e29', 'e30'] };
const firstDay = { quote: 'nowruz', person: 'saadi', entries: ['f1'] };
const nothing = { quote: undefined, person: undefined, entries: [] };

describe("the Today page's day", () => {
  test('keeps that day only, follows the next day, and shares a load of the same day', async () => {
    const store = new QuotesHistoryStore();
    const { fetched, fetcher } = serve(dayFiles());
    await Promise.all([store.loadDay(esfand29(), fetcher), store.loadDay(esfand29(), fetcher)]);
    expect(fetched).toHaveLength(2);
    expect(lists(store)).toEqual(noLists);
    expect(shown(store, esfand29())).toEqual(lastDay);
    expect(shown(store, farvardin1())).toEqual(nothing);
    // Midnight: the page asks for the new day, which replaces the old one.
    await store.loadDay(farvardin1());
    expect(fetched).toHaveLength(4);
    expect(lists(store)).toEqual(noLists);
    expect(shown(store, farvardin1())).toEqual(firstDay);
    expect(shown(store, esfand29())).toEqual(nothing);
  });

  test('the quote of a day is known once its load has ended, with a quote, with none, or failed', async () => {
    for (const [files, quote] of [
      [dayFiles(), 'esfand-end'],
      [{ '/data/quotes.json': JSON.stringify({ people: [], quotes: [] }), '/data/history.json': dayHistoryFile() }, undefined],
      [{ '/data/quotes.json': new Error('offline'), '/data/history.json': new Error('offline') }, undefined],
    ] as const) {
      const store = new QuotesHistoryStore();
      const loading = store.loadDay(esfand29(), serve(files).fetcher);
      expect(store.quoteKnown(esfand29())).toBe(false);
      await loading;
      expect([store.quoteKnown(esfand29()), store.quoteFor(esfand29())?.key]).toEqual([true, quote]);
      expect(store.quoteKnown(farvardin1())).toBe(false);
    }
  });

  test("an earlier day's load that ends last is dropped", async () => {
    const store = new QuotesHistoryStore();
    const { fetcher } = serve(dayFiles());
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    const slow = async (path: string) => {
      await held;
      return fetcher(path);
    };
    const before = store.loadDay(esfand29(), slow);
    await store.loadDay(farvardin1(), fetcher);
    release();
    await before;
    expect(shown(store, farvardin1())).toEqual(firstDay);
    expect(shown(store, esfand29())).toEqual(nothing);
  });

  test('a reload reads the kept day again, the old one shown until the new one is in', async () => {
    const store = new QuotesHistoryStore();
    expect(store.reload()).toBeUndefined();
    await store.loadDay(esfand29(), serve(dayFiles()).fetcher);
    const installed = serve(dayFiles('new-'));
    store.loadDay(esfand29(), installed.fetcher); // names the fetcher only
    const reloading = store.reload();
    expect(shown(store, esfand29())).toEqual(lastDay);
    await reloading;
    expect(installed.fetched).toHaveLength(2);
    expect(lists(store)).toEqual(noLists);
    expect(shown(store, esfand29())).toEqual({ quote: 'new-esfand-end', person: 'hafez', entries: ['new-e29', 'new-e30'] });
  });

  test('a list page loads the full lists, which then answer every day', async () => {
    const store = new QuotesHistoryStore();
    const { fetched, fetcher } = serve(dayFiles());
    await store.loadDay(esfand29(), fetcher);
    await store.load();
    expect(lists(store)).toEqual({ quotes: 2, people: 2, history: 4, loaded: true });
    expect([store.dayQuote, store.dayHistory]).toEqual([null, null]);
    expect(shown(store, esfand29())).toEqual(lastDay);
    // The next day needs no read of its own.
    await store.loadDay(farvardin1());
    expect(fetched).toHaveLength(4);
    expect(shown(store, farvardin1())).toEqual(firstDay);
    // A reload now reads the full lists again.
    const installed = serve(dayFiles('new-'));
    await store.load(installed.fetcher);
    await store.reload();
    expect(store.history.map((e) => e.key)).toEqual(['cyrus', 'new-e29', 'new-e30', 'new-f1']);
    expect(shown(store, farvardin1())).toEqual({ quote: 'new-nowruz', person: 'saadi', entries: ['new-f1'] });
  });

  // files read after a good day → what the day shows → fetches of the next try
  test.each([
    ['a broken history file keeps the new quote beside the old entries', { '/data/history.json': '{"entries":[1]}' }, { ...lastDay, quote: 'new-esfand-end' }],
    ['a missing history file keeps everything', { '/data/history.json': new Error('offline') }, lastDay],
    ['quotes the engine refuses keep everything', { '/data/quotes.json': '{"quotes":5}' }, lastDay],
    ['a history file that is not JSON keeps the new quote beside the old entries', { '/data/history.json': 'not json' }, { ...lastDay, quote: 'new-esfand-end' }],
  ])('%s, and is tried again', async (_name, broken, after) => {
    const store = new QuotesHistoryStore();
    await store.loadDay(esfand29(), serve(dayFiles()).fetcher);
    // loadDay(fetcher) only names the fetcher while the day is kept; reload uses it.
    const failing = serve({ ...dayFiles('new-'), ...broken });
    store.loadDay(esfand29(), failing.fetcher);
    await expect(store.reload()).resolves.toBeUndefined();
    expect(console.warn).toHaveBeenCalledWith('quotes and history not loaded', expect.anything());
    expect(shown(store, esfand29())).toEqual(after);
    const fixed = serve(dayFiles('fixed-'));
    await store.loadDay(esfand29(), fixed.fetcher);
    expect(fixed.fetched).toHaveLength(2);
    expect(shown(store, esfand29())).toEqual({ quote: 'fixed-esfand-end', person: 'hafez', entries: ['fixed-e29', 'fixed-e30'] });
  });
});

test('one shared load; entries by Persian day; 30 Esfand on 29 Esfand of a common year', async () => {
  const { fetched, fetcher } = serve({ '/data/quotes.json': quotesFile(['a', 'b']), '/data/history.json': historyFile });
  await Promise.all([quotesHistory.load(fetcher), quotesHistory.load(fetcher)]);
  expect(fetched.sort()).toEqual(['/data/history.json', '/data/quotes.json']);
  expect(quotesHistory.history.map((e) => e.key)).toEqual(['cyrus', 'month-only', 'esfand-29-1402', 'esfand-30-1403']);
  expect(quotesHistory.history[0].jdn).toBeUndefined();
  expect(quotesHistory.onThisDay(jalali(1404, 12, 29)).map((e) => e.key)).toEqual(['esfand-29-1402', 'esfand-30-1403']);
  expect(quotesHistory.onThisDay(jalali(1403, 12, 29)).map((e) => e.key)).toEqual(['esfand-29-1402']);
  expect(quotesHistory.onThisDay(jalali(1403, 12, 30)).map((e) => e.key)).toEqual(['esfand-30-1403']);
  expect(quotesHistory.quoteFor(2461130)?.key).toMatch(/^[ab]$/);
  expect(quotesHistory.quoteFor(2461000)).toBeUndefined();
});

test('a broken history file keeps the new quotes beside the old history, and is tried again', async () => {
  // load(fetcher) only names the fetcher while a load is cached; reload uses it.
  const first = serve({ '/data/quotes.json': quotesFile(['a']), '/data/history.json': historyFile });
  await quotesHistory.load(first.fetcher);
  await quotesHistory.reload();
  const broken = serve({ '/data/quotes.json': quotesFile(['x', 'y', 'z']), '/data/history.json': '{"entries":[1]}' });
  await quotesHistory.load(broken.fetcher);
  await quotesHistory.reload();
  expect(quotesHistory.quotes.map((q) => q.key)).toEqual(['x', 'y', 'z']);
  expect(quotesHistory.history).toHaveLength(4);
  const fixed = serve({ '/data/quotes.json': quotesFile(['x']), '/data/history.json': '{"entries":[]}' });
  await quotesHistory.load(fixed.fetcher);
  expect(fixed.fetched).toHaveLength(2);
  expect(quotesHistory.history).toEqual([]);
});

test.each([[300, 2], [280, 1], [0, 1], [500, 3], [499, 2]])('readingMinutes of %i words is %i', (words, minutes) => {
  expect(readingMinutes(Array(words).fill('word').join(' \n '))).toBe(minutes);
});
