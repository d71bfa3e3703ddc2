// The daily poem: the draw kept for its day, the next day's introduction, a
// stored number missing from the file, one shared load, and a file that is
// empty or unreadable leaving the card on its introduction, ready to retry.
import { beforeEach, expect, test, vi } from 'vitest';
import { DailyPoemStore, dailyPoemKey } from './dailyPoem.svelte';

const poems = {
  ghazals: [1, 2, 3].map((n) => ({ n, url: `https://example.org/${n}`, couplets: [[`a${n}`, `b${n}`]] })),
};

let storage: Map<string, string>;
let dailyPoem: DailyPoemStore;
beforeEach(() => {
  dailyPoem = new DailyPoemStore();
  storage = new Map();
  vi.stubGlobal('localStorage', {
    getItem: (key: string) => storage.get(key) ?? null,
    setItem: (key: string, value: string) => void storage.set(key, value),
  });
});

function serve(...bodies: (string | Error)[]) {
  const calls: string[] = [];
  const fetcher = async (path: string) => {
    calls.push(path);
    const body = bodies[Math.min(calls.length, bodies.length) - 1];
    if (body instanceof Error) throw body;
    return { ok: true, text: async () => body };
  };
  return { fetcher, calls };
}

test('a draw stays for its day without reading the file again, and the next day forgets it', async () => {
  const { fetcher, calls } = serve(JSON.stringify(poems));
  vi.spyOn(crypto, 'getRandomValues').mockImplementation((array) => { (array as Uint32Array)[0] = 2 ** 32 - 2; return array; });
  await dailyPoem.take(100, fetcher);
  // (2^32 - 2) mod 3 = 2: the third poem in file order.
  expect(dailyPoem.ghazal?.n).toBe(3);
  expect(JSON.parse(storage.get(dailyPoemKey)!)).toEqual({ day: 100, n: 3 });
  await dailyPoem.restore(100, fetcher);
  expect(dailyPoem.ghazal?.n).toBe(3);
  await dailyPoem.restore(101, fetcher);
  expect(dailyPoem.ghazal).toBeNull();
  expect(calls).toEqual(['/data/velmar.json']);
  vi.restoreAllMocks();
});

test('the file is not kept once a poem is picked: calls while it loads share it, a later draw reads it again', async () => {
  const { fetcher, calls } = serve(JSON.stringify(poems));
  await Promise.all([dailyPoem.take(100, fetcher), dailyPoem.take(100, fetcher)]);
  expect(calls).toHaveLength(1);
  await dailyPoem.take(100, fetcher);
  expect(calls).toHaveLength(2);
  // Another window's draw of the same day, shown here when this page restores.
  storage.set(dailyPoemKey, JSON.stringify({ day: 100, n: dailyPoem.ghazal!.n === 1 ? 2 : 1 }));
  await dailyPoem.restore(100, fetcher);
  expect(dailyPoem.ghazal?.n).toBe(JSON.parse(storage.get(dailyPoemKey)!).n);
  expect(calls).toHaveLength(3);
});

test.each([
  ['a number missing from the file', JSON.stringify({ day: 7, n: 99 })],
  ['an unreadable record', '{"day":7'],
  ['a record without a number', JSON.stringify({ day: 7 })],
])('restore with %s shows the introduction', async (_, record) => {
  storage.set(dailyPoemKey, record);
  await dailyPoem.restore(7, serve(JSON.stringify(poems)).fetcher);
  expect(dailyPoem.ghazal).toBeNull();
});

test.each([
  ['an empty file', ''],
  ['a file that is not JSON', '{"ghazals": ['],
  ['a file without poems', '{"ghazals": []}'],
  ['a poem without couplets', '{"ghazals": [{"n": 1}]}'],
  ['a failed request', new Error('offline')],
])('%s fails the draw, stores nothing, and the next draw fetches again', async (_, body) => {
  const { fetcher, calls } = serve(body, JSON.stringify(poems));
  await expect(dailyPoem.take(5, fetcher)).rejects.toThrow();
  expect(dailyPoem.ghazal).toBeNull();
  expect(storage.has(dailyPoemKey)).toBe(false);
  await dailyPoem.take(5, fetcher);
  expect(dailyPoem.ghazal).not.toBeNull();
  expect(calls).toHaveLength(2);
});

test('an HTTP error status is a failed load', async () => {
  const fetcher = async () => ({ ok: false, status: 404, text: async () => JSON.stringify(poems) });
  await expect(dailyPoem.take(5, fetcher)).rejects.toThrow('404');
  expect(dailyPoem.ghazal).toBeNull();
});
