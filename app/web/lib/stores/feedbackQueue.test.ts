// The feedback queue against a stand-in of the feedback service (a fetch
// stub that checks each proof of work) over a stand-in of browser storage.
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadRealEngine } from '../../tests/unit/realEngine';
import { workers } from '../../tests/unit/fakePowWorker';
import { leadingZeroBits } from '../../tests/unit/leadingZeroBits.mjs';
import { feedbackQueue, feedbackQueueKey, flushFeedbackQueue, queueFeedback, withoutDelivered, type FeedbackEntry } from './feedbackQueue.svelte';

vi.mock('$lib/feedback/pow.worker?worker', () => import('../../tests/unit/fakePowWorker'));

beforeAll(() => loadRealEngine());

type Fields = Omit<FeedbackEntry, 'queuedAt'>;
const fields = (body: string, diagnostics = false): Fields => ({
  name: '', email: '', title: 'Suggestion', body, diagnostics, locale: 'en',
});

/** A Map behind the Storage calls the queue uses; `failWrites` makes every write throw. */
function fakeStorage() {
  const items = new Map<string, string>();
  const storage = {
    items,
    failWrites: false,
    getItem: (key: string) => items.get(key) ?? null,
    setItem(key: string, value: string) {
      if (storage.failWrites) throw new DOMException('quota', 'QuotaExceededError');
      items.set(key, value);
    },
  };
  return storage;
}

/**
 * The feedback service: answers the challenge with `challengeStatus` and
 * `difficulty`, checks the proof of work of each submission and answers
 * `submitStatus` (a number, or a function of the body's text). Records bodies.
 */
function fakeService() {
  const service = {
    challengeStatus: 200,
    difficulty: 4,
    submitStatus: 202 as number | ((body: Record<string, unknown>) => number),
    challenges: 0,
    bodies: [] as Record<string, unknown>[],
    /** Waits before answering a challenge, to hold a flush in the middle. */
    challengeGate: null as Promise<void> | null,
  };
  vi.stubGlobal('fetch', async (path: string, init: RequestInit = {}) => {
    if (path === '/api/v1/public/feedback/challenge') {
      service.challenges++;
      if (service.challengeGate) await service.challengeGate;
      const nonce = `nonce-${service.challenges}`;
      return Response.json({ id: `id-${service.challenges}`, nonce, difficulty: service.difficulty, expires: 'later', mac: 'mac' }, { status: service.challengeStatus });
    }
    if (path === '/api/v1/public/feedback' && init.method === 'POST') {
      expect(new Headers(init.headers).get('content-type')).toBe('application/json');
      const body = JSON.parse(String(init.body));
      expect(leadingZeroBits(body.nonce, body.solution), 'proof of work').toBeGreaterThanOrEqual(service.difficulty);
      service.bodies.push(body);
      const status = typeof service.submitStatus === 'function' ? service.submitStatus(body) : service.submitStatus;
      return new Response(null, { status });
    }
    throw new TypeError('no route');
  });
  return service;
}

let storage: ReturnType<typeof fakeStorage>;
let service: ReturnType<typeof fakeService>;
const stored = (): FeedbackEntry[] => JSON.parse(storage.items.get(feedbackQueueKey) ?? '[]');

beforeEach(() => {
  storage = fakeStorage();
  vi.stubGlobal('localStorage', storage);
  service = fakeService();
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('sending', () => {
  it('delivers on 202 and empties the queue', async () => {
    expect(await queueFeedback(fields('Hello', true))).toBe('sent');
    expect(stored()).toEqual([]);
    expect(service.bodies).toHaveLength(1);
    expect(service.bodies[0]).toMatchObject({ challengeId: 'id-1', nonce: 'nonce-1', website: '', body: 'Hello', appVersion: 'web', os: 'other', locale: 'en' });
    expect(feedbackQueue.pending).toBe(0);
  });

  it.each([
    ['the service is down (503 on the challenge)', () => { service.challengeStatus = 503; }, 0],
    ['the submission answers 200', () => { service.submitStatus = 200; }, 1],
    ['the submission answers 201', () => { service.submitStatus = 201; }, 1],
    ['the challenge is not JSON', () => { vi.stubGlobal('fetch', async () => new Response('<html>')); }, 0],
    ['the service cannot be reached', () => { vi.stubGlobal('fetch', async () => { throw new TypeError('offline'); }); }, 0],
  ])('keeps the entry when %s', async (_, breakIt, posts) => {
    breakIt();
    expect(await queueFeedback(fields('Kept'))).toBe('queued');
    expect(stored().map((entry) => entry.body)).toEqual(['Kept']);
    expect(stored()[0].queuedAt).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(service.bodies).toHaveLength(posts);
  });

  it('keeps only the entries that were not delivered, in their order', async () => {
    storage.items.set(feedbackQueueKey, JSON.stringify([
      { ...fields('first'), queuedAt: '2026-01-01T00:00:00.000Z' },
      { ...fields('second'), queuedAt: '2026-01-02T00:00:00.000Z' },
      { ...fields('third'), queuedAt: '2026-01-03T00:00:00.000Z' },
    ]));
    service.submitStatus = (body) => (body.body === 'second' ? 202 : 503);
    expect(await flushFeedbackQueue()).toBe(2);
    expect(stored().map((entry) => entry.body)).toEqual(['first', 'third']);
    // Each try gets a fresh challenge.
    expect(service.bodies.map((body) => body.nonce)).toEqual(['nonce-1', 'nonce-2', 'nonce-3']);
  });

  it('reads stored text that is not JSON as the empty queue', async () => {
    storage.items.set(feedbackQueueKey, '{not json');
    expect(await flushFeedbackQueue()).toBe(0);
    expect(service.challenges).toBe(0);
  });
});

describe('faults', () => {
  it('a flush holds the next one back, and what is queued meanwhile is kept', async () => {
    storage.items.set(feedbackQueueKey, JSON.stringify([{ ...fields('old'), queuedAt: '2026-01-01T00:00:00.000Z' }]));
    let open!: () => void;
    service.challengeGate = new Promise((resolve) => { open = resolve; });
    const startFlush = flushFeedbackQueue();
    const onlineFlush = flushFeedbackQueue();
    // vi.waitFor gives up after one second by default: a busy machine may take longer.
    await vi.waitFor(() => expect(service.challenges).toBe(1), { timeout: 60_000 });
    // Another window queues while the first flush is waiting for the service.
    storage.items.set(feedbackQueueKey, JSON.stringify([...stored(), { ...fields('other window'), queuedAt: '2026-01-02T00:00:00.000Z' }]));
    service.submitStatus = (body) => (body.body === 'old' ? 202 : 503);
    open();
    await Promise.all([startFlush, onlineFlush]);
    expect(service.bodies.filter((body) => body.body === 'old')).toHaveLength(1);
    expect(stored().map((entry) => entry.body)).toEqual(['other window']);
  });

  it('without storage the entry is sent from memory; "sent" only on its own 202', async () => {
    storage.failWrites = true;
    expect(await queueFeedback(fields('memory'))).toBe('sent');
    expect(service.bodies.map((body) => body.body)).toEqual(['memory']);
    service.submitStatus = 503;
    expect(await queueFeedback(fields('lost'))).toBe('unsaved');
    service.challengeStatus = 503;
    expect(await queueFeedback(fields('lost again'))).toBe('unsaved');
  });

  it('storage that cannot be read is never overwritten', async () => {
    vi.stubGlobal('localStorage', { getItem() { throw new DOMException('denied', 'SecurityError'); }, setItem: vi.fn() });
    expect(await queueFeedback(fields('memory'))).toBe('sent');
    expect(localStorage.setItem).not.toHaveBeenCalled();
  });

  it('refuses a difficulty above 24 bits without solving; the entry stays', async () => {
    service.difficulty = 30;
    const before = workers.started;
    expect(await queueFeedback(fields('hard'))).toBe('queued');
    expect(workers.started).toBe(before);
    expect(service.bodies).toEqual([]);
    expect(stored().map((entry) => entry.body)).toEqual(['hard']);
  });
});

describe('withoutDelivered', () => {
  it('removes each delivered entry once', () => {
    const a = { ...fields('a'), queuedAt: '1' };
    const b = { ...fields('b'), queuedAt: '2' };
    expect(withoutDelivered([a, b, a, { ...b }], [a, b])).toEqual([a, b]);
  });
});
