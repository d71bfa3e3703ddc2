// initEngine shares one pending load and forgets a failed one.
import { afterEach, expect, test, vi } from 'vitest';

const loader = vi.hoisted(() => ({ init: vi.fn() }));
vi.mock('../engine-build/kavra_wasm.js', () => ({ default: loader.init }));

// Importing and transforming modules can be slow on a shared machine.
vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

afterEach(() => {
  vi.resetModules();
  loader.init.mockReset();
});

test('two calls before the load ends share it', async () => {
  let finish!: () => void;
  loader.init.mockReturnValue(new Promise<void>((resolve) => { finish = resolve; }));
  const { initEngine } = await import('./engine');
  const first = initEngine();
  const second = initEngine();
  expect(second).toBe(first);
  finish();
  await Promise.all([first, second]);
  await initEngine();
  expect(loader.init).toHaveBeenCalledTimes(1);
  // The module's own bundled asset is what gets fetched.
  expect(String(loader.init.mock.calls[0][0])).toMatch(/kavra_wasm_bg\.wasm$/);
});

test('a failed load is forgotten and the next call loads again', async () => {
  loader.init.mockRejectedValueOnce(new Error('fetch failed')).mockResolvedValueOnce({});
  const { initEngine } = await import('./engine');
  await expect(initEngine()).rejects.toThrow('fetch failed');
  await expect(initEngine()).resolves.toBeUndefined();
  expect(loader.init).toHaveBeenCalledTimes(2);
});

test("the instance the document's head made is taken once, and the module's file is fetched when that failed", async () => {
  const head = globalThis as { nvEngineInstance?: Promise<unknown> };
  const compiled = {};
  loader.init.mockImplementation(async (source: unknown) => {
    const module = await source;
    if (module !== compiled) throw new Error(`fetched ${String(module)}`);
  });
  head.nvEngineInstance = Promise.resolve(compiled);
  const { initEngine } = await import('./engine');
  await initEngine();
  expect(head.nvEngineInstance).toBeUndefined();

  vi.resetModules();
  const failed = Promise.reject(new Error('not application/wasm'));
  failed.catch(() => {}); // as the head's script does
  head.nvEngineInstance = failed;
  const again = await import('./engine');
  await expect(again.initEngine()).rejects.toThrow(/fetched .*kavra_wasm_bg\.wasm$/);
  expect(head.nvEngineInstance).toBeUndefined();
});
