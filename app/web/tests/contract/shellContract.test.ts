/**
 * The page and the shell against each other, with no stand-in for either:
 * the page's own modules (bridge, stores) send their commands through the
 * shell's own bridge script to the program's own dispatcher and plug-ins
 * (app/shell/tests/command_host.cpp), which answer as the program does.
 * Every command the page can send is sent here, with the arguments the
 * page's code makes, and none may be unknown to the shell, refused for its
 * window, or sent with arguments the shell cannot read. The program update
 * runs whole: a signed release offered by a test server is checked,
 * installed and restarted into.
 *
 * Needs NORVEL_COMMAND_HOST (the built host; CTest's
 * norvel_page_shell_contract sets it).
 */
import { spawn, type ChildProcess } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import * as bridge from '$lib/bridge';
import { initEngine, toJdn } from '$lib/engine';
import { personalRecord } from '$lib/personal/personalRecord';
import { defaultSettings, type Settings } from '$lib/settings/settingsRecord';
import { dataPackage } from '$lib/stores/dataPackage.svelte';
import { personalEvents } from '$lib/stores/personalEvents.svelte';
import { pushShellSettings } from '$lib/stores/settings.svelte';
import { loadRealEngine } from '../unit/realEngine';
import { contractFault, ShellHost, type ShellCall } from './shellHost';

const hostProgram = process.env.NORVEL_COMMAND_HOST;
const shellTests = new URL('../../../shell/tests/', import.meta.url);

/** Every command name the bridge module can send: the literal names it invokes. */
function bridgeCommandNames(): Set<string> {
  const source = fs.readFileSync(new URL('../../lib/bridge.ts', import.meta.url), 'utf8');
  const names = new Set<string>();
  for (const match of source.matchAll(/invoke(?:Shell|OrThrow)(?:<[^>]*>)?\(\s*'([^']+)'/g)) names.add(match[1]);
  for (const match of source.matchAll(/'(plugin:[a-z]+\|[a-z_]+)'/g)) names.add(match[1]);
  return names;
}

/** The commands that the desktop shell rightly does not know: the page sends them on mobile hosts only. */
const mobileOnly = new Set(['share_text_file']);

describe.skipIf(!hostProgram)('the page against the real shell', () => {
  let work: string;
  let host: ShellHost;
  let server: ChildProcess;

  beforeAll(async () => {
    work = fs.mkdtempSync(path.join(os.tmpdir(), 'norvel-contract-'));
    const folder = (...parts: string[]) => {
      const made = path.join(work, ...parts);
      fs.mkdirSync(made, { recursive: true, mode: 0o700 });
      return made;
    };
    // A release installation at 0.3.18, and the 0.4.0 release it is offered:
    // a program that says it runs, on the output it inherits from the restart.
    const installed = folder('app', 'norvel-0.3.18');
    fs.writeFileSync(path.join(installed, 'norvel'), '#!/bin/sh\nexit 0\n', { mode: 0o755 });
    fs.symlinkSync('norvel-0.3.18', path.join(work, 'app', 'current'));
    const release = folder('release');
    fs.writeFileSync(path.join(release, 'norvel'), '#!/bin/sh\nprintf \'{"restarted":"0.4.0"}\\n\'\n', { mode: 0o755 });

    server = spawn(process.execPath, [fileURLToPath(new URL('release-server.mjs', shellTests)), folder('server'), release, '0.4.0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    const offer = await new Promise<{ port: number; manifest: string; key: string; ca: string }>((resolve, reject) => {
      server.on('exit', (code) => reject(new Error(`the release server ended (${code})`)));
      createInterface({ input: server.stdout! }).once('line', (line) => resolve(JSON.parse(line)));
    });

    loadRealEngine();
    await initEngine();
    host = await ShellHost.start(hostProgram!, {
      PATH: process.env.PATH,
      LANG: 'C.UTF-8',
      HOME: folder('home'),
      XDG_DATA_HOME: folder('data'),
      XDG_CONFIG_HOME: folder('config'),
      XDG_CACHE_HOME: folder('cache'),
      XDG_RUNTIME_DIR: folder('run'),
      // No desktop to open addresses with: the opener answers, and opens nothing.
      XDG_DATA_DIRS: folder('no-applications'),
      DBUS_SESSION_BUS_ADDRESS: 'disabled:',
      NORVEL_E2E_RELEASE_URL: offer.manifest,
      NORVEL_E2E_RELEASE_KEY: offer.key,
      NORVEL_E2E_RELEASE_CA: offer.ca,
      NORVEL_E2E_RELEASE_PROGRAM: path.join(installed, 'norvel'),
      NORVEL_CONTRACT_WEB_SERVER: `127.0.0.1:${offer.port}`,
    });
  });

  afterAll(() => {
    host?.stop();
    server?.kill();
    if (work) fs.rmSync(work, { recursive: true, force: true });
  });

  /** The calls since `from` that broke the contract, with the reason. */
  const faults = (calls: readonly ShellCall[]) =>
    calls
      .filter((call) => !mobileOnly.has(call.cmd))
      .map((call) => ({ cmd: call.cmd, window: call.window, args: call.args, fault: contractFault(call), text: call.text }))
      .filter((call) => call.fault !== null);

  it('the main window: settings, personal events, data, days, files, plug-ins and the update', async () => {
    host.use('main');
    // The settings as stored on a first start, and as a Persian user with
    // the preview channel, a Gregorian calendar and picked events has them.
    await pushShellSettings(structuredClone(defaultSettings) as Settings);
    await pushShellSettings({
      ...(structuredClone(defaultSettings) as Settings),
      locale: 'fa', dataChannel: 'preview', primaryCalendar: 'gregorian', era: 'imperial', picks: ['nowruz'],
    });
    // The record rides along, and comes back to a page whose storage lost it.
    expect(await bridge.pageSettingsCopy()).toMatchObject({ locale: 'fa', era: 'imperial', picks: ['nowruz'], changes: 0 });

    // The shell's list taken first, as every window does; a personal event
    // made by the event form saved on it; then the shell's copy read back.
    await personalEvents.init();
    const jdn = toJdn('jalali', { y: 1405, m: 1, d: 14 });
    const record = personalRecord({ title: 'Dentist', calendar: 'jalali', repeat: 'yearly', remind: true, remindTime: '08:30' }, jdn, null);
    personalEvents.add(record!);
    await host.settled();
    await personalEvents.init();
    expect(personalEvents.list.map((event) => event.title)).toEqual(['Dentist']);
    // The notice of a kept state file, read: the shell takes the path the page names.
    await bridge.dismissKeptStateFile('/no/such/shell-state.json.unreadable-20261215T081600Z');
    // The offer of events an earlier run could not write, answered.
    await bridge.dismissRescuedEvents();

    await dataPackage.check();
    expect(await bridge.packageFile('events.json')).toBeUndefined();  // no package installed
    expect(await bridge.packageInfo()).toBeUndefined();
    const unsubscribe = await bridge.onOpenDay(() => {});
    unsubscribe();
    expect(await bridge.saveTextFile('norvel-1405.ics', 'BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n', 'text/calendar')).toBe(false);
    await bridge.printMainWindow();
    expect(await bridge.shareTextFile('norvel-1405.ics', 'x', 'text/calendar')).toBe(false);  // mobile only

    expect(await bridge.programVersion()).toBe('0.3.18');
    expect(await bridge.setLaunchAtLogin(true)).toBe(true);
    expect(await bridge.launchAtLoginEnabled()).toBe(true);
    expect(await bridge.setLaunchAtLogin(false)).toBe(false);
    expect(await bridge.notificationPermission()).toBe('granted');
    // What the page asks next where permission is not granted yet (never on
    // this desktop, which grants it): the shell must take it too.
    expect(await bridge.invokeShell('plugin:notification|request_permission')).toBe('granted');
    await bridge.openExternal('https://norvel.app/about');
    const response = await bridge.apiFetch('/echo/contract', { method: 'POST', body: '{"n":1}', headers: { 'content-type': 'application/json' } });
    expect(response?.status).toBe(200);
    expect(((await response!.json()) as { method: string }).method).toBe('POST');

    // The update: offered, installed, restarted into. The restart replaces
    // the shell, so its call is never answered; the new program speaks.
    expect(await bridge.checkForUpdate()).toEqual({ status: 'available', version: '0.4.0' });
    void bridge.installUpdate().catch(() => {});
    const restarted = await Promise.race([
      host.nextOtherLine(),
      new Promise<string>((resolve) => setTimeout(() => resolve('no restart'), 60_000)),
    ]);
    sentEver.push(...host.sent);
    expect(faults(host.calls)).toEqual([]);
    expect(restarted).toBe('{"restarted":"0.4.0"}');
    expect(fs.readlinkSync(path.join(work, 'app', 'current'))).toBe('norvel-0.4.0');
  });

  it('the pop-over window: its days, the main window and the shell\'s occurrences', async () => {
    // Runs on a host of its own: the first one was replaced by the update.
    host.stop();
    host = await ShellHost.start(hostProgram!, { PATH: process.env.PATH, LANG: 'C.UTF-8', HOME: path.join(work, 'home'),
      XDG_DATA_HOME: path.join(work, 'data'), XDG_CONFIG_HOME: path.join(work, 'config'), XDG_CACHE_HOME: path.join(work, 'cache'),
      XDG_RUNTIME_DIR: path.join(work, 'run'), XDG_DATA_DIRS: path.join(work, 'no-applications'), DBUS_SESSION_BUS_ADDRESS: 'disabled:' });
    host.use('tray');
    const today = toJdn('jalali', { y: 1405, m: 1, d: 1 });
    const occurrences = await bridge.followedOccurrences(today, today + 40);
    expect(Array.isArray(occurrences)).toBe(true);
    await bridge.openDay(today);
    await bridge.showMainWindow();
    expect(await bridge.programVersion()).toBe('0.3.18');
    await host.settled();
    sentEver.push(...host.sent);
    expect(faults(host.calls)).toEqual([]);
  });

  it('every command the bridge module names was sent above', () => {
    // The two hosts' calls together: anything added to the bridge without a
    // place in this test fails here.
    const sent = new Set(sentEver);
    expect([...bridgeCommandNames()].filter((name) => !sent.has(name))).toEqual([]);
  });
});

/** Every command sent to every host of this file (kept across the restart). */
const sentEver: string[] = [];
