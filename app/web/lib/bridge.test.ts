import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as bridge from '$lib/bridge';

/** A stand-in of the shell's bridge that records commands and answers from a table. */
function fakeShell(label = 'main', replies: Record<string, unknown> = {}) {
  const calls: { cmd: string; args: unknown }[] = [];
  const listeners = new Map<string, Set<(message: { event: string; payload: unknown }) => void>>();
  const shell = {
    label,
    calls,
    invoke: vi.fn(async (cmd: string, args?: unknown) => {
      calls.push({ cmd, args });
      const reply = replies[cmd];
      if (reply instanceof Error) throw reply.message;
      return typeof reply === 'function' ? reply(args) : (reply ?? null);
    }),
    listen(event: string, callback: (message: { event: string; payload: unknown }) => void) {
      if (!listeners.has(event)) listeners.set(event, new Set());
      listeners.get(event)!.add(callback);
      return () => listeners.get(event)!.delete(callback);
    },
    emit(event: string, payload: unknown) {
      for (const callback of listeners.get(event) ?? []) callback({ event, payload });
    },
  };
  (globalThis as { window?: unknown }).window = { __NORVEL__: shell };
  return shell;
}

afterEach(() => {
  delete (globalThis as { window?: unknown }).window;
  bridge.forgetPendingUpdate();
  vi.restoreAllMocks();
});

describe('outside the shell', () => {
  it('every wrapper answers neutrally at once, logging nothing', async () => {
    const warn = vi.spyOn(console, 'warn');
    expect(bridge.isShellHost()).toBe(false);
    expect(await bridge.invokeShell('set_tray_prefs', {})).toBeUndefined();
    expect(await bridge.checkPackage('stable')).toBeUndefined();
    expect(await bridge.packageFile('events.json')).toBeUndefined();
    expect(await bridge.packageInfo()).toBeUndefined();
    expect(await bridge.programVersion()).toBe('');
    expect(await bridge.checkForUpdate()).toEqual({ status: 'none' });
    expect(await bridge.installUpdate()).toBe(false);
    expect(await bridge.launchAtLoginEnabled()).toBe(false);
    expect(await bridge.setLaunchAtLogin(true)).toBe(false);
    expect(await bridge.notificationPermission()).toBe('unsupported');
    const unsubscribe = await bridge.onOpenDay(() => {});
    unsubscribe();
    (await bridge.onPackageInstalled(() => {}))();
    expect(warn).not.toHaveBeenCalled();
  });
});

describe('inside the shell', () => {
  it('sends camelCase arguments under the command names', async () => {
    const shell = fakeShell();
    await bridge.setTrayPrefs({ persianDigits: true, gregorian: false, persian: true, imperial: false });
    await bridge.setNotificationPrefs({ holidays: true, holidayTime: '18:00', festivals: false, personal: true, locale: 'fa' });
    await bridge.openDay(2461448);
    await bridge.savePersonalEvents([], 3);
    expect(shell.calls).toEqual([
      { cmd: 'set_tray_prefs', args: { persianDigits: true, gregorian: false, persian: true, imperial: false } },
      { cmd: 'set_notification_prefs', args: { prefs: { holidays: true, holidayTime: '18:00', festivals: false, personal: true, locale: 'fa' } } },
      { cmd: 'open_day', args: { jdn: 2461448 } },
      { cmd: 'set_personal_events', args: { events: [], basedOn: 3 } },
    ]);
  });

  it('a failed command is logged as "<name> failed" and yields undefined', async () => {
    fakeShell('main', { package_info: new Error('no package') });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(await bridge.packageInfo()).toBeUndefined();
    expect(warn).toHaveBeenCalledWith('package_info failed', 'no package');
  });

  it('packageFile turns a null reply into undefined', async () => {
    fakeShell('main', { package_file: (args: { name: string }) => (args.name === 'events.json' ? '{}' : null) });
    expect(await bridge.packageFile('events.json')).toBe('{}');
    expect(await bridge.packageFile('other.json')).toBeUndefined();
  });

  it('onOpenDay subscribes before taking the pending day, in the main window only', async () => {
    const order: string[] = [];
    const shell = fakeShell('main', { take_open_day: () => (order.push('take'), 2461000) });
    const listen = shell.listen.bind(shell);
    shell.listen = (event, callback) => (order.push(`listen ${event}`), listen(event, callback));
    const days: number[] = [];
    const unsubscribe = await bridge.onOpenDay((jdn) => days.push(jdn));
    shell.emit('open-day', 2461001);
    unsubscribe();
    shell.emit('open-day', 2461002);
    expect(order).toEqual(['listen open-day', 'take']);
    expect(days).toEqual([2461000, 2461001]);

    const tray = fakeShell('tray', { take_open_day: 5 });
    await bridge.onOpenDay(() => days.push(-1));
    expect(tray.calls).toEqual([]);
  });

  it('take_open_day with nothing pending calls nothing', async () => {
    fakeShell('main', { take_open_day: null });
    const days: number[] = [];
    await bridge.onOpenDay((jdn) => days.push(jdn));
    expect(days).toEqual([]);
  });

  it('the personal list\'s save state, deleted ids, rescued changes and kept file are read; members of the wrong kind left out', async () => {
    const list = { revision: 4, events: [{ id: 'a' }], unsaved: 'Read-only file system (os error 30)', unsavedCause: 'read_only',
      kept: '/k', deleted: ['x', 5, 'y'], rescued: [{ id: 'r' }], rescuedChanged: [{ id: 'c' }],
      rescuedDeleted: [{ id: 'd', title: 'Dentist' }, { id: 'e' }, 'f'], reserveUsed: true };
    const read = { ...list, deleted: ['x', 'y'], rescuedDeleted: [{ id: 'd', title: 'Dentist' }] };
    fakeShell('main', { get_personal_events: list, set_personal_events: { ...list, outcome: 'failed', error: 'e', cause: 'io' } });
    expect(await bridge.shellPersonalEvents()).toEqual(read);
    expect(await bridge.savePersonalEvents([], 4)).toEqual({ ...read, outcome: 'failed', error: 'e', cause: 'io' });
    fakeShell('main', { get_personal_events: { ...list, unsavedCause: 'weather', deleted: 'x', rescued: {}, rescuedChanged: 'c', rescuedDeleted: null, reserveUsed: 'yes' },
      set_personal_events: { revision: 5, events: [], outcome: 'saved', cause: 'io', kept: 7 } });
    expect(await bridge.shellPersonalEvents()).toEqual({ revision: 4, events: [{ id: 'a' }], unsaved: list.unsaved, kept: '/k' });
    expect(await bridge.savePersonalEvents([], 4)).toEqual({ revision: 5, events: [], outcome: 'saved' });
  });

  it('onPersonalEventsChanged hands on each well-formed change, in every window, until unsubscribed', () => {
    for (const label of ['main', 'tray']) {
      const shell = fakeShell(label);
      const heard: unknown[] = [];
      const stop = bridge.onPersonalEventsChanged((change) => heard.push(change));
      shell.emit('personal-events-changed', { revision: 3, unsaved: 'No space left on device (os error 28)', unsavedCause: 'no_space', kept: '/k' });
      shell.emit('personal-events-changed', { revision: 4, unsavedCause: 'nonsense', reserveUsed: 1 });
      shell.emit('personal-events-changed', { revision: 4, reserveUsed: true });
      shell.emit('personal-events-changed', { unsaved: 'no revision' });
      shell.emit('personal-events-changed', '{"revision":5}');
      stop();
      shell.emit('personal-events-changed', { revision: 6 });
      expect(heard).toEqual([
        { revision: 3, unsaved: 'No space left on device (os error 28)', unsavedCause: 'no_space', kept: '/k' },
        { revision: 4 },
        { revision: 4, reserveUsed: true },
      ]);
    }
  });

  it('saveTextFile counts anything but true as not saved', async () => {
    for (const [reply, saved] of [[true, true], [false, false], [null, false], [new Error('disk full'), false]] as const) {
      fakeShell('main', { save_text_file: reply });
      vi.spyOn(console, 'warn').mockImplementation(() => {});
      expect(await bridge.saveTextFile('year.ics', 'BEGIN:VCALENDAR')).toBe(saved);
    }
  });
});

describe('plug-in services', () => {
  it('update check: offered, none, failure keeps the previous offer', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    let answer: unknown = { rid: 1, currentVersion: '0.3.18', version: '0.4.0', date: null, body: null };
    const shell = fakeShell('main', {
      'plugin:updater|check': () => {
        if (answer instanceof Error) throw answer.message;
        return answer;
      },
    });
    expect(await bridge.checkForUpdate()).toEqual({ status: 'available', version: '0.4.0' });
    answer = new Error('offline');
    expect(await bridge.checkForUpdate()).toEqual({ status: 'unavailable' });
    expect(await bridge.installUpdate()).toBe(true);
    expect(shell.calls.map((call) => call.cmd)).toEqual([
      'plugin:updater|check', 'plugin:updater|check', 'plugin:updater|download_and_install', 'plugin:process|restart',
    ]);
    answer = null;
    expect(await bridge.checkForUpdate()).toEqual({ status: 'none' });
    expect(await bridge.installUpdate()).toBe(false);
  });

  it('a failed install answers false and does not restart', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const shell = fakeShell('main', { 'plugin:updater|check': { rid: 7, version: '1.0.0' }, 'plugin:updater|download_and_install': new Error('bad signature') });
    await bridge.checkForUpdate();
    expect(await bridge.installUpdate()).toBe(false);
    // The install names the offer by the id the check gave it.
    expect(shell.calls[1]).toEqual({ cmd: 'plugin:updater|download_and_install', args: { rid: 7 } });
    expect(warn).toHaveBeenCalledWith('update install failed', 'bad signature');
    expect(shell.calls.some((call) => call.cmd === 'plugin:process|restart')).toBe(false);
  });

  it('start at login answers the state in force, the previous one on failure', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    fakeShell('main', { 'plugin:autostart|enable': null, 'plugin:autostart|is_enabled': true });
    expect(await bridge.setLaunchAtLogin(true)).toBe(true);
    fakeShell('main', { 'plugin:autostart|disable': new Error('read-only'), 'plugin:autostart|is_enabled': true });
    expect(await bridge.setLaunchAtLogin(false)).toBe(true);
  });

  it('openExternal opens https only', async () => {
    const shell = fakeShell();
    for (const url of ['http://example.org', 'mailto:a@b.c', 'tel:123', 'javascript:alert(1)']) await bridge.openExternal(url);
    await bridge.openExternal('https://example.org/x');
    expect(shell.calls).toEqual([{ cmd: 'plugin:opener|open_url', args: { url: 'https://example.org/x' } }]);
  });

  it('apiFetch answers every status as a response, a failed request as null', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const bodies = new Map<number, string[]>();
    let next = 0;
    const shell = fakeShell('tray', {
      'plugin:http|fetch': (args: { clientConfig: { url: string } }) => {
        const url = args.clientConfig.url;
        if (url.endsWith('/down')) throw 'connection refused';
        next += 1;
        bodies.set(next, url.endsWith('/missing') ? ['bm8='] : url.endsWith('/empty') ? [] : ['eyJvayI6', 'dHJ1ZX0=']);
        return next;
      },
      'plugin:http|fetch_send': (args: { rid: number }) => {
        const pieces = bodies.get(args.rid)!;
        if (pieces.length === 0) return { status: 204, headers: [], rid: null };
        const status = pieces.length === 1 ? 404 : 202;
        return { status, headers: [['content-type', 'application/json']], rid: args.rid };
      },
      'plugin:http|fetch_read_body': (args: { rid: number }) => {
        const pieces = bodies.get(args.rid)!;
        const data = pieces.shift()!;
        return { data, done: pieces.length === 0 };
      },
    });
    const sent = await bridge.apiFetch('/api/v1/public/feedback', { method: 'post', headers: { 'Content-Type': 'application/json' }, body: '{"a":1}' });
    expect(sent?.status).toBe(202);
    expect(await sent?.json()).toEqual({ ok: true });
    expect(shell.calls[0]).toEqual({
      cmd: 'plugin:http|fetch',
      args: { clientConfig: { method: 'POST', url: `${bridge.webOrigin}/api/v1/public/feedback`, headers: [['content-type', 'application/json']], data: [...new TextEncoder().encode('{"a":1}')] } },
    });
    const missing = await bridge.apiFetch('/missing');
    expect([missing?.status, await missing?.text()]).toEqual([404, 'no']);
    expect(await (await bridge.apiFetch('/empty'))?.text()).toBe('');
    expect(await bridge.apiFetch('/down')).toBeNull();
    expect(warn).toHaveBeenCalledWith('API not reachable', 'connection refused');
  });

});
