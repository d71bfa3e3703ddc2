// The year export on the real engine with a fake shell: what is saved, the
// toast after a save only, one event per UID where two followed groups or a
// span and its substitute land on one day, and a whole year read back by
// ical.js and by Debian's python3-icalendar.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import ICAL from 'ical.js';
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { icsDomain } from '$lib/ics/buildIcs';
import { initEngine, toJdn } from '$lib/engine';
import { setLanguage } from '$lib/text/i18n';
import { events } from '$lib/stores/events.svelte';
import { personalEvents, type PersonalEvent } from '$lib/stores/personalEvents.svelte';
import { settings } from '$lib/stores/settings.svelte';
import { toasts } from '$lib/stores/toasts.svelte';
import { builtInEvents, jdnOf, loadRealEngine } from '../../tests/unit/realEngine';
import { exportIcs, icsFileName } from './exportIcs';
import { itemsBetween, uniqueItems } from './icsItems';

vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

/** A stand-in shell whose save dialog answers `saveReply` and keeps what it was given. */
function fakeShell(saveReply: unknown = true) {
  const saved: { fileName: string; contents: string }[] = [];
  const shell = {
    label: 'main',
    invoke: vi.fn(async (command: string, args?: { fileName: string; contents: string }) => {
      if (command !== 'save_text_file') return null;
      if (saveReply instanceof Error) throw saveReply.message;
      saved.push(args!);
      return saveReply;
    }),
    listen: () => () => {},
  };
  (globalThis as { window?: unknown }).window = { __NORVEL__: shell };
  return saved;
}

const loadEvents = async (text: string) => {
  await events.init(async () => new Response(text));
  expect(events.failed).toBe(false);
};

function language(locale: 'en' | 'fa', era: 'ordinary' | 'imperial' = 'ordinary') {
  Object.assign(settings.data, { locale, era, digits: 'auto' });
  setLanguage(locale, locale === 'fa');
}

const personal = (fields: Partial<PersonalEvent>): PersonalEvent => ({
  id: '5b0f8f0e-2a43-4c5e-8f3e-6d1c2b9a7e10', title: 'Anniversary', calendar: 'jalali', year: 1390, month: 1, day: 5,
  repeat: 'yearly', remind: false, remindTime: '09:00', ...fields,
});

const toastTexts = () => toasts.items.map((toast) => toast.text);

beforeAll(async () => {
  loadRealEngine();
  await initEngine();
});

beforeEach(() => {
  language('en');
  personalEvents.list = [];
  for (const toast of [...toasts.items]) toasts.dismiss(toast.id);
});

afterEach(() => {
  delete (globalThis as { window?: unknown }).window;
  vi.restoreAllMocks();
});

/**
 * Two groups keep "fete", a three-day holiday from Friday 3 July 2020:
 * Saturday's nearest weekday is the Friday the span already covers. "day",
 * on Sunday 4 July 2021, is moved by both groups to Monday 5 July.
 */
const collisions = JSON.stringify({
  events: [
    { key: 'fete', title: { en: 'Fete', fa: 'جشن' }, summary: { en: 'Three days', fa: '' }, category: 'cultural',
      rule: { kind: 'span', calendar: 'gregorian', month: 7, day: 3, days: 3 }, importance: 1 },
    { key: 'day', title: { en: 'Day', fa: 'روز' }, summary: { en: 'One day', fa: 'یک روز' }, category: 'national_holiday',
      rule: { kind: 'fixed', calendar: 'gregorian', month: 7, day: 4 }, importance: 1 },
  ],
  groups: [
    { key: 'alpha', events: [{ event: 'fete', day_off: true, substitute: 'nearest_weekday' }, { event: 'day', day_off: true, substitute: 'nearest_weekday' }] },
    { key: 'beta', events: [{ event: 'fete', day_off: true, substitute: 'nearest_weekday' }, { event: 'day', day_off: true, substitute: 'sunday_to_monday' }] },
  ],
});

describe('one event per UID', () => {
  beforeAll(async () => {
    await loadEvents(collisions);
    events.select(['alpha', 'beta'], []);
  });

  test('a substitute day on a day its own span covers is written once, and the toast counts what was written', async () => {
    const first = jdnOf(2020, 1, 1);
    const last = jdnOf(2021, 12, 31);
    const occurrences = events.between(first, last);
    const keys = occurrences.map((o) => `${o.info.key}-${o.date}`);
    expect(new Set(keys).size).toBeLessThan(keys.length); // the engine does list the day twice
    const saved = fakeShell();
    await exportIcs('gregorian', 2020, Date.UTC(2026, 0, 1));
    const uids = saved[0].contents.match(/^UID:.*$/gm)!;
    const uid = (key: string, day: number) => `UID:${key}-${jdnOf(2020, 7, day)}@${icsDomain}`;
    expect(uids).toEqual([uid('fete', 3), uid('day', 3), uid('fete', 4), uid('day', 4), uid('fete', 5), uid('fete', 6)]);
    expect(new Set(uids).size).toBe(uids.length);
    expect(toastTexts()).toEqual([`Saved ${uids.length} events.`]);
  });

  test('a holiday two groups move to the same Monday is one event there', () => {
    const items = itemsBetween(jdnOf(2021, 7, 1), jdnOf(2021, 7, 10)).filter((item) => item.uid.startsWith('day-'));
    expect(items.map((item) => item.uid)).toEqual([`day-${jdnOf(2021, 7, 4)}`, `day-${jdnOf(2021, 7, 5)}`]);
  });

  test('uniqueItems keeps the first of each UID, in order', () => {
    const item = (uid: string, summary: string) => ({ uid, date: 1, summary });
    expect(uniqueItems([item('a', '1'), item('b', '2'), item('a', '3'), item('c', '4'), item('b', '5')]))
      .toEqual([item('a', '1'), item('b', '2'), item('c', '4')]);
  });
});

/** The checks every exported file must pass, by its bytes and through ical.js; answers the number of events. */
function readBack(text: string): number {
  const bytes = Buffer.from(text, 'utf8');
  expect(() => new TextDecoder('utf-8', { fatal: true }).decode(bytes)).not.toThrow();
  expect(text.endsWith('END:VCALENDAR\r\n')).toBe(true);
  expect(text.replace(/\r\n/g, '')).not.toMatch(/[\r\n]/);
  const physical = text.slice(0, -2).split('\r\n');
  expect(Math.max(...physical.map((line) => Buffer.byteLength(line, 'utf8')))).toBeLessThanOrEqual(75);

  const calendar = new ICAL.Component(ICAL.parse(text));
  const vevents = calendar.getAllSubcomponents('vevent');
  const uids = new Set<string>();
  for (const vevent of vevents) {
    const uid = String(vevent.getFirstPropertyValue('uid'));
    const start = vevent.getFirstPropertyValue('dtstart') as ICAL.Time;
    const end = vevent.getFirstPropertyValue('dtend') as ICAL.Time;
    expect(start.isDate && end.isDate, uid).toBe(true);
    expect(end.toUnixTime() - start.toUnixTime(), uid).toBe(86_400);
    expect(uid.endsWith('@norvel.app'), uid).toBe(true);
    uids.add(uid);
  }
  expect(uids.size).toBe(vevents.length);
  return vevents.length;
}

/** The number of events python3-icalendar reads, after its own checks of dates and UIDs. */
function readBackInPython(text: string): number {
  const file = join(mkdtempSync(join(tmpdir(), 'norvel-ics-')), 'year.ics');
  writeFileSync(file, text);
  const script = new URL('../../tests/unit/ics_check.py', import.meta.url).pathname;
  // Debian's interpreter, which sees the python3-icalendar package.
  return Number(execFileSync('/usr/bin/python3', [script, file, icsDomain], { encoding: 'utf8' }).trim());
}

describe('a whole year of the built-in data', () => {
  beforeAll(async () => {
    await loadEvents(builtInEvents());
    events.select(events.groups.map((group) => group.key), []);
  });

  test('every group followed and personal events: read back by ical.js and python3-icalendar, as many events as the toast says', async () => {
    personalEvents.list = [
      personal({}),
      personal({ id: 'b7d1c1de-93f2-4a51-9c0e-2f7a6e4d3b21', title: 'Trip; Shiraz, "Persepolis"\r\nday two\u0007', calendar: 'gregorian', year: 2021, month: 12, day: 25, repeat: 'once' }),
    ];
    const saved = fakeShell();
    await exportIcs('jalali', 1400, Date.UTC(2026, 0, 1));
    expect(saved.map((file) => file.fileName)).toEqual(['norvel-1400.ics']);
    const text = saved[0].contents;
    const count = readBack(text);
    expect(count).toBeGreaterThan(300);
    expect(toastTexts()).toEqual([`Saved ${count} events.`]);
    expect(readBackInPython(text)).toBe(count);
    // The year runs from 1 Farvardin 1400 to 29 Esfand 1400.
    const starts = [...text.matchAll(/^DTSTART;VALUE=DATE:(\d{8})/gm)].map((match) => match[1]).sort();
    expect([starts[0], starts.at(-1)]).toEqual(['20210321', '20220320']);
    expect(text).toContain('SUMMARY:Trip\\; Shiraz\\, "Persepolis"\\nday two\r\n');
    expect(text).toContain(`UID:personal-5b0f8f0e-2a43-4c5e-8f3e-6d1c2b9a7e10-${toJdn('jalali', { y: 1400, m: 1, d: 5 })}@norvel.app`);
  });

  test('in Persian under the imperial era: the calendar name reads 2584, the file keeps 1404, the toast has Persian digits', async () => {
    language('fa', 'imperial');
    const saved = fakeShell();
    await exportIcs('jalali', 1404, Date.UTC(2026, 0, 1));
    expect(saved[0].fileName).toBe(icsFileName(1404));
    expect(saved[0].fileName).toBe('norvel-1404.ics');
    expect(saved[0].contents).toContain('X-WR-CALNAME:نورول: مناسبت‌های ایرانی ۲۵۸۴\r\n');
    const count = readBack(saved[0].contents);
    expect(toastTexts()).toHaveLength(1);
    expect(toastTexts()[0]).toContain(String(count).replace(/\d/g, (d) => '۰۱۲۳۴۵۶۷۸۹'[Number(d)]));
  });

  test('a cancelled or failed save shows no toast', async () => {
    fakeShell(false);
    await exportIcs('jalali', 1404);
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    fakeShell(new Error('disk full'));
    await exportIcs('jalali', 1404);
    expect(warn).toHaveBeenCalledWith('save_text_file failed', 'disk full');
    expect(toastTexts()).toEqual([]);
  });
});
