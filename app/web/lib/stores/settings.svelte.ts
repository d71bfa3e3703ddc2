/**
 * The settings store: the user's record (reactive), saved under
 * "nv-settings" and applied on every change: pushed to the shell (tray,
 * notification and shell preferences, in that order, unawaited) and put on
 * the document (dark class, custom colours, language and direction).
 *
 * Both windows run one store each over the same storage: a save in one
 * reaches the other through the storage event, and a window that regains
 * focus reloads too; an unchanged record is not applied again.
 */
import { pageSettingsCopy, setNotificationPrefs, setShellPrefs, setTrayPrefs } from '$lib/bridge';
import { setLanguage } from '$lib/text/i18n';
import {
  derivedGroups,
  derivedPersianDigits,
  derivedWeekStart,
  freshDefaults,
  loadSettings,
  shellCopyIsNewer,
  weekendDays,
  weekendHas,
  type Settings,
  type UserColors,
} from '$lib/settings/settingsRecord';
import { themeVars } from '$lib/settings/theme';

export const settingsKey = 'nv-settings';
export const themeVarsKey = 'nv-theme-vars';

function readStored(): string | null {
  try {
    return localStorage.getItem(settingsKey);
  } catch {
    return null;
  }
}

function readFromBrowser(stored = readStored()): Settings {
  const browser = typeof navigator === 'undefined' ? undefined : { language: navigator.language, languages: navigator.languages };
  const cookie = typeof document === 'undefined' ? '' : document.cookie;
  return loadSettings(stored, cookie, browser);
}

function prefersDark(): boolean {
  return typeof matchMedia === 'function' && matchMedia('(prefers-color-scheme: dark)').matches;
}

/** Replaces the document's user colour variables with those of `colors`; returns them. */
function putColors(colors: Partial<UserColors>): Record<string, string> {
  const root = document.documentElement;
  for (const name of [...root.style].filter((property) => property.startsWith('--nv-u-'))) root.style.removeProperty(name);
  const vars = themeVars({ ...freshDefaults().colors, ...colors });
  for (const [name, value] of Object.entries(vars)) root.style.setProperty(name, value);
  return vars;
}

class SettingsStore {
  /** The current record; assigning a whole record replaces it. */
  data = $state<Settings>(freshDefaults());
  /** Whether the shell's copy has been read (and taken, where newer): until then the record may be about to change. */
  shellCopyRead = $state(false);
  #listening = false;

  /** 0..6; the chosen first weekday, else by the main calendar. */
  get weekStart(): number {
    return derivedWeekStart(this.data);
  }

  /** The followed holiday groups, never empty. */
  get groups(): string[] {
    return derivedGroups(this.data);
  }

  get secondaryCalendar(): 'jalali' | 'gregorian' {
    return this.data.primaryCalendar === 'jalali' ? 'gregorian' : 'jalali';
  }

  get persianDigits(): boolean {
    return derivedPersianDigits(this.data);
  }

  /** Whether a record is in storage: false on a first run until the first `set` or `update`. */
  get saved(): boolean {
    return Boolean(readStored());
  }

  /** Weekday index 0 (Saturday) .. 6 (Friday). */
  isWeekend(weekday: number): boolean {
    return weekendHas(this.data.weekend, weekday);
  }

  /**
   * Loads and applies the record; listens for other windows' changes once.
   * The shell's part is pushed once the shell's copy is read: where that
   * copy is newer (this window's storage lost a change), it is taken and
   * stored instead of being written over with the older record. Resolves
   * once the shell's part is pushed.
   */
  init(): Promise<void> {
    this.data = readFromBrowser();
    this.apply(false);
    const pushed = this.#takeNewerShellCopy();
    if (!this.#listening && typeof window !== 'undefined') {
      this.#listening = true;
      window.addEventListener('storage', (event) => {
        if (event.key === settingsKey || event.key === null) this.reload();
      });
      window.addEventListener('focus', () => this.reload());
    }
    return pushed;
  }

  /** Takes a changed stored record; nothing stored or nothing changed does nothing. */
  reload(): void {
    if (!readStored()) return;
    const loaded = readFromBrowser();
    if (JSON.stringify(loaded) === JSON.stringify(this.data)) return;
    this.data = loaded;
    this.apply();
  }

  set<K extends keyof Settings>(field: K, value: Settings[K]): void {
    this.data[field] = value;
    this.data.changes += 1;
    this.save();
    this.apply();
  }

  update(fields: Partial<Settings>): void {
    Object.assign(this.data, fields);
    this.data.changes += 1;
    this.save();
    this.apply();
  }

  async #takeNewerShellCopy(): Promise<void> {
    const copy = await pageSettingsCopy();
    // A change made meanwhile counts one more than the record it was made on.
    if (shellCopyIsNewer(copy, this.data, this.saved)) {
      this.data = readFromBrowser(JSON.stringify(copy));
      this.save();
    }
    this.shellCopyRead = true;
    this.apply();
  }

  save(): void {
    try {
      localStorage.setItem(settingsKey, JSON.stringify(this.data));
    } catch {
      // Storage full or unavailable: the record lives in memory only.
    }
  }

  /**
   * Shows colours on this document only: nothing saved, nothing sent to the
   * shell. For a colour being dragged in a picker; the chosen one is then
   * stored with `set`, and `previewColors(data.colors)` undoes an abandoned
   * preview.
   */
  previewColors(colors: Partial<UserColors>): void {
    if (typeof document !== 'undefined') putColors(colors);
  }

  /** Pushes the shell's part (unless `push` is false) and puts theme, colours, language and direction on the document. */
  apply(push = true): void {
    if (typeof document === 'undefined') return;
    const record = $state.snapshot(this.data) as Settings;
    if (push) void pushShellSettings(record);

    const root = document.documentElement;
    root.classList.toggle('dark', record.theme === 'dark' || (record.theme === 'system' && prefersDark()));
    const vars = putColors(record.colors);
    try {
      localStorage.setItem(themeVarsKey, JSON.stringify(vars));
    } catch {
      // Ignored: the colours still apply to this document.
    }
    setLanguage(record.locale, derivedPersianDigits(record));
    root.lang = record.locale;
    root.dir = record.locale === 'fa' ? 'rtl' : 'ltr';
  }
}

/**
 * Sends the shell its part of the settings: the tray's texts, the
 * notification preferences and the shell's own preferences, all three at
 * once without waiting for one another. Resolves once all have answered.
 */
export async function pushShellSettings(record: Settings): Promise<void> {
  await Promise.all([
    setTrayPrefs({
      persianDigits: derivedPersianDigits(record),
      gregorian: record.primaryCalendar === 'gregorian',
      persian: record.locale === 'fa',
      imperial: record.era === 'imperial',
    }),
    setNotificationPrefs({
      holidays: record.notifyHolidays,
      holidayTime: record.holidayNotifyTime,
      festivals: record.notifyFestivals,
      personal: record.notifyPersonal,
      locale: record.locale,
    }),
    setShellPrefs({
      channel: record.dataChannel,
      startMinimized: record.startMinimized,
      locale: record.locale,
      weekStart: derivedWeekStart(record),
      weekend: weekendDays(record.weekend),
      widgetTheme: record.widgetTheme === 'app' ? record.theme : record.widgetTheme,
      groups: derivedGroups(record),
      picks: record.picks,
      era: record.era,
      settings: record,
    }),
  ]);
}

export const settings = new SettingsStore();
