// The settings record between this window's storage and the shell's copy:
// a change that reached the shell's file but not the storage (both lie on
// the same disk, written apart) is taken back at the next start, never
// written over with the older record; an older or missing shell copy
// changes nothing.
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { defaultSettings, type Settings } from '$lib/settings/settingsRecord';
import { settings, settingsKey } from './settings.svelte';

type Call = { cmd: string; args?: { settings?: Settings; widgetTheme?: string } };

let storage: Map<string, string>;
let calls: Call[];
let shellCopy: unknown;

const record = (fields: Partial<Settings>): Settings => ({ ...structuredClone(defaultSettings), onboarded: true, ...fields }) as Settings;
const pushes = () => calls.filter((call) => call.cmd === 'set_shell_prefs').map((call) => call.args!);

beforeEach(() => {
  storage = new Map();
  calls = [];
  shellCopy = null;
  vi.stubGlobal('localStorage', {
    getItem: (key: string) => storage.get(key) ?? null,
    setItem: (key: string, value: string) => void storage.set(key, value),
  });
  vi.stubGlobal('window', {
    addEventListener: () => {},
    __NORVEL__: {
      label: 'main',
      invoke: async (cmd: string, args?: Call['args']) => {
        calls.push({ cmd, args: args === undefined ? undefined : structuredClone(args) });
        return cmd === 'get_page_settings' ? structuredClone(shellCopy) : null;
      },
    },
  });
  // What the store puts on the document: a class, colour variables, language and direction.
  const style = Object.assign([] as string[], { setProperty: () => {}, removeProperty: () => {} });
  vi.stubGlobal('document', { cookie: '', documentElement: { classList: { toggle: () => {} }, style, lang: '', dir: '' } });
});

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('the settings record and the shell\'s copy', () => {
  const cases: { name: string; stored: Settings | null; copy: unknown; theme: Settings['theme'] }[] = [
    { name: 'a change the storage lost is taken from the shell', stored: record({ theme: 'light', changes: 3 }),
      copy: record({ theme: 'dark', changes: 4 }), theme: 'dark' },
    { name: 'a storage without a record takes the shell\'s', stored: null, copy: record({ theme: 'dark', changes: 1 }), theme: 'dark' },
    { name: 'an older shell copy changes nothing', stored: record({ theme: 'light', changes: 3 }),
      copy: record({ theme: 'dark', changes: 2 }), theme: 'light' },
    { name: 'the same count changes nothing', stored: record({ theme: 'light', changes: 3 }),
      copy: record({ theme: 'dark', changes: 3 }), theme: 'light' },
    { name: 'a shell without a copy changes nothing', stored: record({ theme: 'light', changes: 3 }), copy: null, theme: 'light' },
    { name: 'a copy without a count is no copy', stored: record({ theme: 'light', changes: 3 }),
      copy: { theme: 'dark' }, theme: 'light' },
  ];
  for (const { name, stored, copy, theme } of cases) {
    test(name, async () => {
      if (stored) storage.set(settingsKey, JSON.stringify(stored));
      shellCopy = copy;
      void settings.init();
      await vi.waitFor(() => expect(pushes().length).toBeGreaterThan(0));
      expect(settings.data.theme).toBe(theme);
      // The shell is never sent anything older than what it holds.
      expect(pushes().map((push) => push.settings?.theme)).toEqual([theme]);
      expect(pushes()[0].widgetTheme).toBe(theme);
      const kept = JSON.parse(storage.get(settingsKey) ?? 'null') as Settings | null;
      if (copy && theme === 'dark') expect(kept?.theme).toBe('dark');
      // The shell was asked before anything was pushed.
      expect(calls.findIndex((call) => call.cmd === 'get_page_settings')).toBeLessThan(
        calls.findIndex((call) => call.cmd === 'set_shell_prefs'),
      );
    });
  }

  test('each change counts one more, and is sent with the record', async () => {
    storage.set(settingsKey, JSON.stringify(record({ theme: 'light', changes: 3 })));
    void settings.init();
    await vi.waitFor(() => expect(pushes().length).toBe(1));
    settings.set('theme', 'dark');
    await vi.waitFor(() => expect(pushes().length).toBe(2));
    expect(pushes()[1].settings).toMatchObject({ theme: 'dark', changes: 4 });
    expect(JSON.parse(storage.get(settingsKey)!)).toMatchObject({ theme: 'dark', changes: 4 });
  });
});
