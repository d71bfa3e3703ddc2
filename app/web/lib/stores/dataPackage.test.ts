// The data-package store with a fake shell and events store: one check at a
// time, the answers and what they reload, and following installations.
import { beforeEach, describe, expect, test, vi } from 'vitest';

const fake = vi.hoisted(() => ({
  host: true,
  answer: undefined as unknown,
  checks: [] as string[],
  listeners: new Set<() => void>(),
  reloads: [] as string[],
}));
vi.mock('$lib/bridge', () => ({
  isShellHost: () => fake.host,
  checkPackage: async (channel: string) => {
    fake.checks.push(channel);
    await new Promise((resolve) => setTimeout(resolve, 5));
    return fake.answer;
  },
  onPackageInstalled: async (callback: () => void) => {
    if (!fake.host) return () => {};
    fake.listeners.add(callback);
    return () => fake.listeners.delete(callback);
  },
}));
vi.mock('$lib/stores/events.svelte', () => ({
  events: {
    init: async () => {
      fake.reloads.push('events: started');
      await new Promise((resolve) => setTimeout(resolve, 5));
      fake.reloads.push('events: done');
    },
  },
}));
vi.mock('$lib/stores/settings.svelte', () => ({ settings: { data: { dataChannel: 'preview' } } }));

const { dataPackage } = await import('./dataPackage.svelte');

// Importing and transforming modules can be slow on a shared machine.
vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

beforeEach(() => {
  Object.assign(fake, { host: true, answer: undefined, checks: [], reloads: [] });
  fake.listeners.clear();
  dataPackage.status = 'idle';
});

const emitInstalled = () => { for (const listener of [...fake.listeners]) listener(); };
// Time for something that should not happen to show itself.
const settle = () => new Promise((resolve) => setTimeout(resolve, 30));
// Waits for what should happen (vi.waitFor gives up after a second by default).
const until = (check: () => void) => vi.waitFor(check, { timeout: 60_000 });

describe('check', () => {
  test('two quick presses send one check of the chosen channel', async () => {
    fake.answer = { status: 'current' };
    const first = dataPackage.check();
    expect(dataPackage.status).toBe('checking');
    await dataPackage.check();
    await first;
    expect(fake.checks).toEqual(['preview']);
    expect(dataPackage.status).toBe('current');
    // "current" reloads nothing.
    expect(fake.reloads).toEqual([]);
  });

  test('an installation reloads the events before the status says so', async () => {
    fake.answer = { status: 'installed', package_version: 4, seq: 9 };
    const statuses: string[] = [];
    const checking = dataPackage.check();
    const watch = setInterval(() => statuses.push(`${dataPackage.status} ${fake.reloads.at(-1) ?? ''}`), 1);
    await checking;
    clearInterval(watch);
    expect(fake.reloads).toEqual(['events: started', 'events: done']);
    expect(dataPackage.status).toBe('installed');
    expect(statuses.filter((s) => s.startsWith('installed') && !s.endsWith('done'))).toEqual([]);
  });

  test.each([
    ['no answer', undefined, 'failed'],
    ['a status of its own', { status: 'postponed' }, 'postponed'],
  ])('%s', async (_, answer, status) => {
    fake.answer = answer;
    await dataPackage.check();
    expect(dataPackage.status).toBe(status);
    expect(fake.reloads).toEqual([]);
  });

  test('outside the shell nothing is sent and the status stays', async () => {
    fake.host = false;
    await dataPackage.check();
    expect(fake.checks).toEqual([]);
    expect(dataPackage.status).toBe('idle');
    const stop = dataPackage.follow();
    await settle();
    expect(fake.listeners.size).toBe(0);
    stop();
  });
});

describe('follow', () => {
  test('each announced installation reloads the data and then sets "installed"', async () => {
    dataPackage.status = 'current';
    const stop = dataPackage.follow();
    await until(() => expect(fake.listeners.size).toBe(1));
    emitInstalled();
    expect(dataPackage.status).toBe('current');
    await until(() => expect(dataPackage.status).toBe('installed'));
    expect(fake.reloads).toEqual(['events: started', 'events: done']);
    stop();
    emitInstalled();
    await settle();
    expect(fake.reloads).toHaveLength(2);
  });

  test('stopping before the listening is in place still stops it', async () => {
    const stop = dataPackage.follow();
    stop();
    await until(() => expect(fake.listeners.size).toBe(0));
  });
});
