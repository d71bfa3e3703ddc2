/**
 * The user's choices as one record, persisted as JSON under "nv-settings":
 * its defaults, how a stored record is read (each field checked on its own),
 * what a first run detects from the browser, and the values derived from it.
 * Pure functions; the reactive store is in stores/settings.svelte.ts.
 */
import { holidayGroups, type Weekend } from '$lib/settings/countries';
import { pickLocale } from '$lib/text/i18n';

export type { Weekend };
export type Locale = 'en' | 'fa';

export interface UserColors {
  primaryLight: string;
  primaryDark: string;
  accentLight: string;
  accentDark: string;
}

export interface Settings {
  locale: Locale;
  theme: 'system' | 'light' | 'dark';
  widgetTheme: 'app' | 'system' | 'light' | 'dark';
  primaryCalendar: 'jalali' | 'gregorian';
  /** null = automatic; 0 = Saturday, 1 = Sunday, 2 = Monday */
  weekStart: number | null;
  weekend: Weekend;
  digits: 'auto' | 'latin' | 'persian';
  era: 'ordinary' | 'imperial';
  showTehranClock: boolean;
  dayBoundary: 'local' | 'tehran';
  pronunciation: 'ipa' | 'respell' | 'off';
  /** two capital letters, or empty for none */
  country: string;
  /** null or empty = automatic */
  groups: string[] | null;
  picks: string[];
  notifyHolidays: boolean;
  /** "HH:MM" */
  holidayNotifyTime: string;
  notifyFestivals: boolean;
  notifyPersonal: boolean;
  launchAtLogin: boolean;
  startMinimized: boolean;
  colors: UserColors;
  dataChannel: 'stable' | 'preview';
  testerOptions: boolean;
  onboarded: boolean;
  /**
   * How many changes the user made to the record: of two copies (this
   * window's storage and the shell's), the one with more is the newer.
   */
  changes: number;
  /** Fields a newer or older build stored are carried along unchanged. */
  [unknownField: string]: unknown;
}

/** The defaults, in the order the record is stored. */
export const defaultSettings: Readonly<Settings> = Object.freeze({
  locale: 'en',
  theme: 'system',
  widgetTheme: 'app',
  primaryCalendar: 'jalali',
  weekStart: null,
  weekend: 'sat-sun',
  digits: 'auto',
  era: 'ordinary',
  showTehranClock: true,
  dayBoundary: 'local',
  pronunciation: 'ipa',
  country: '',
  groups: null,
  picks: [],
  notifyHolidays: true,
  holidayNotifyTime: '18:00',
  notifyFestivals: false,
  notifyPersonal: true,
  launchAtLogin: false,
  startMinimized: true,
  colors: { primaryLight: '', primaryDark: '', accentLight: '', accentDark: '' },
  dataChannel: 'stable',
  testerOptions: false,
  onboarded: false,
  changes: 0,
} as Settings);

export function freshDefaults(): Settings {
  return structuredClone(defaultSettings) as Settings;
}

const oneOf =
  <T>(...values: T[]) =>
  (value: unknown): value is T =>
    values.includes(value as T);
const isBoolean = (value: unknown): value is boolean => typeof value === 'boolean';
const isKeyList = (value: unknown): value is string[] =>
  Array.isArray(value) && value.every((item) => typeof item === 'string' && item.length > 0 && item.length <= 200);
const hexColor = /^#[0-9a-f]{6}$/;
const isColors = (value: unknown): value is UserColors =>
  typeof value === 'object' && value !== null && !Array.isArray(value) &&
  (['primaryLight', 'primaryDark', 'accentLight', 'accentDark'] as const).every((key) => {
    const color = (value as Record<string, unknown>)[key];
    return color === undefined || color === '' || (typeof color === 'string' && hexColor.test(color));
  });

/**
 * What each known field may hold. A stored value outside its field's range
 * (a hand edit, an older build, a bug) falls back to that field's default
 * alone, so one bad value never breaks lookups or engine calls.
 */
const fieldChecks: { [K in keyof Settings]?: (value: unknown) => boolean } = {
  locale: oneOf('en', 'fa'),
  theme: oneOf('system', 'light', 'dark'),
  widgetTheme: oneOf('app', 'system', 'light', 'dark'),
  primaryCalendar: oneOf('jalali', 'gregorian'),
  weekStart: oneOf(null, 0, 1, 2),
  weekend: oneOf('sat-sun', 'fri', 'thu-fri'),
  digits: oneOf('auto', 'latin', 'persian'),
  era: (value) => typeof value === 'string',
  showTehranClock: isBoolean,
  dayBoundary: oneOf('local', 'tehran'),
  pronunciation: oneOf('ipa', 'respell', 'off'),
  country: (value) => value === '' || (typeof value === 'string' && /^[A-Z]{2}$/.test(value)),
  groups: (value) => value === null || isKeyList(value),
  picks: isKeyList,
  notifyHolidays: isBoolean,
  holidayNotifyTime: (value) => typeof value === 'string' && /^([01]\d|2[0-3]):[0-5]\d$/.test(value),
  notifyFestivals: isBoolean,
  notifyPersonal: isBoolean,
  launchAtLogin: isBoolean,
  startMinimized: isBoolean,
  colors: isColors,
  dataChannel: oneOf('stable', 'preview'),
  testerOptions: isBoolean,
  onboarded: isBoolean,
  changes: (value) => Number.isSafeInteger(value) && (value as number) >= 0,
};

/** The era from the cookie "nv-era" (a value of word characters), or undefined without one. */
export function readEraCookie(cookie: string): Settings['era'] | undefined {
  const match = /(?:^|;\s*)nv-era=(\w+)/.exec(cookie);
  if (!match) return undefined;
  return match[1] === 'imperial' ? 'imperial' : 'ordinary';
}

export interface BrowserFacts {
  /** navigator.language, e.g. "fa-IR" */
  language?: string;
  /** navigator.languages */
  languages?: readonly string[];
}

/** First run only: the country from the language tag's region, the locale by pickLocale. */
export function detectBrowserSettings(browser: BrowserFacts | undefined): Partial<Settings> {
  if (!browser) return {};
  const tag = browser.language || 'en';
  const region = tag.split(/[-_]/).slice(1).find((part) => /^[A-Z]{2}$/.test(part));
  const preferred = browser.languages && browser.languages.length > 0 ? browser.languages : [tag];
  return { country: region ?? '', locale: pickLocale(preferred) as Locale };
}

/**
 * Reads the record: the defaults, then the cookie's era, then the stored
 * record's valid fields (unknown fields carried along), or the browser's
 * detected values when nothing is stored or the text is broken; any era
 * other than "imperial" ends as "ordinary".
 */
export function loadSettings(stored: string | null, cookie: string, browser: BrowserFacts | undefined): Settings {
  const record = freshDefaults();
  const era = readEraCookie(cookie);
  if (era) record.era = era;
  let parsed: unknown = null;
  if (stored) {
    try {
      parsed = JSON.parse(stored);
    } catch {
      parsed = null;
    }
  }
  if (typeof parsed === 'object' && parsed !== null && !Array.isArray(parsed)) {
    for (const [field, value] of Object.entries(parsed)) {
      const check = fieldChecks[field];
      if (!check) record[field] = value;
      else if (check(value)) record[field] = field === 'colors' ? { ...defaultSettings.colors, ...(value as object) } : value;
      else console.warn(`settings: stored ${field} ignored`, value);
    }
  } else {
    Object.assign(record, detectBrowserSettings(browser));
  }
  if (record.era !== 'imperial') record.era = 'ordinary';
  return record;
}

/**
 * Whether the shell's copy of the record (what this page last pushed, kept in
 * the shell's file) is to be taken over this window's own: the page's
 * storage lies on the same disk and is written apart from the shell's file,
 * so a change can reach one and not the other (a full disk, a stop before
 * the storage was written). The shell's copy wins when the storage holds no
 * record, or when it counts more changes.
 */
export function shellCopyIsNewer(copy: unknown, own: Settings, ownStored: boolean): boolean {
  if (typeof copy !== 'object' || copy === null || Array.isArray(copy)) return false;
  const changes = (copy as { changes?: unknown }).changes;
  if (!fieldChecks.changes?.(changes)) return false;
  return !ownStored || (changes as number) > own.changes;
}

/** The week's first day: the chosen one, else Saturday for Jalali and Monday for Gregorian. */
export function derivedWeekStart(record: Settings): number {
  if (record.weekStart !== null) return record.weekStart;
  return record.primaryCalendar === 'jalali' ? 0 : 2;
}

/** The followed groups: the user's own, else Iran plus the country's group. Never empty. */
export function derivedGroups(record: Settings): string[] {
  return holidayGroups(record.groups, record.country);
}

export function derivedPersianDigits(record: Settings): boolean {
  return record.digits === 'persian' || (record.digits === 'auto' && record.locale === 'fa');
}

/** Weekday index 0 (Saturday) .. 6 (Friday). */
export function weekendHas(weekend: Weekend, weekday: number): boolean {
  if (weekend === 'fri') return weekday === 6;
  if (weekend === 'thu-fri') return weekday === 5 || weekday === 6;
  return weekday === 0 || weekday === 1;
}

/** The weekend's weekday indexes, ascending. */
export function weekendDays(weekend: Weekend): number[] {
  return [0, 1, 2, 3, 4, 5, 6].filter((day) => weekendHas(weekend, day));
}
