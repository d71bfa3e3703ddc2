/**
 * The page's only road to the native shell. The shell's webview defines
 * `window.__NORVEL__` ({ label, invoke, listen }) before any page script
 * runs; a plain browser lacks it, and then every command yields nothing at
 * once, saving becomes a download and printing the browser's own print.
 *
 * Command failures never reach the user from here: each is logged as
 * "<command> failed" with the error and turns into undefined.
 */
import type { Occurrence } from '$lib/stores/events.svelte';

/** The webview's bridge object, as the shell defines it. */
export interface ShellBridge {
  readonly label: string;
  invoke(command: string, args?: unknown): Promise<unknown>;
  listen(event: string, callback: (message: { event: string; payload: unknown }) => void): () => void;
}

declare global {
  interface Window {
    __NORVEL__?: ShellBridge;
  }
}

/** The bridge, or null in a plain browser (or without a window at all). */
function shell(): ShellBridge | null {
  return typeof window !== 'undefined' && window.__NORVEL__ ? window.__NORVEL__ : null;
}

/** True inside the desktop (or mobile) shell's webview. */
export function isShellHost(): boolean {
  return shell() !== null;
}

const mobileAgent = /Android|iPhone|iPad|iPod/;

/** True inside a shell on a phone or tablet (an iPad may report itself as a Mac with touch). */
export function isMobileHost(): boolean {
  if (!isShellHost() || typeof navigator === 'undefined') return false;
  const agent = navigator.userAgent ?? '';
  return mobileAgent.test(agent) || (agent.includes('Macintosh') && (navigator.maxTouchPoints ?? 0) > 1);
}

export function isDesktopHost(): boolean {
  return isShellHost() && !isMobileHost();
}

/** Sharing a file is a mobile host's feature. */
export function canShareFiles(): boolean {
  return isMobileHost();
}

/** The current window's label ("main" or "tray"); empty outside the shell. */
export function windowLabel(): string {
  return shell()?.label ?? '';
}

/**
 * Invokes a shell command with camelCase arguments. Outside the shell:
 * undefined at once, nothing logged. A failure is logged as
 * "<command> failed" and yields undefined; it never throws.
 */
export async function invokeShell<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T | undefined> {
  const bridge = shell();
  if (!bridge) return undefined;
  try {
    return (await bridge.invoke(command, args)) as T;
  } catch (error) {
    console.warn(`${command} failed`, error);
    return undefined;
  }
}

/** Like invokeShell, but a failure reaches the caller (for the plug-in functions that pass failures on). */
async function invokeOrThrow<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T> {
  const bridge = shell();
  if (!bridge) throw new Error('not inside the shell');
  return (await bridge.invoke(command, args)) as T;
}

// ---- The shell's own commands ------------------------------------------------

export interface TrayPrefs {
  persianDigits: boolean;
  gregorian: boolean;
  persian: boolean;
  imperial: boolean;
}

export interface NotificationPrefs {
  holidays: boolean;
  /** "HH:MM" */
  holidayTime: string;
  festivals: boolean;
  personal: boolean;
  locale: string;
}

export interface ShellPrefs {
  channel: string;
  startMinimized: boolean;
  locale: string;
  /** 0..6, 0 = Saturday */
  weekStart: number;
  /** weekday indexes 0..6, ascending */
  weekend: number[];
  widgetTheme: string;
  groups: string[];
  picks: string[];
  era: string;
  /** The page's whole settings record, which the shell keeps as it is and gives back (`pageSettingsCopy`). */
  settings?: object;
}

/** The installed package as `package_info` reports it. */
export interface PackageInfo {
  channel: string;
  packageVersion: number;
  seq: number;
  createdAt: string;
}

export type CheckOutcome = { status: 'installed'; package_version: number; seq: number } | { status: 'current' };

export async function setTrayPrefs(prefs: TrayPrefs): Promise<void> {
  await invokeShell('set_tray_prefs', { ...prefs });
}

export async function setNotificationPrefs(prefs: NotificationPrefs): Promise<void> {
  await invokeShell('set_notification_prefs', { prefs });
}

export async function setShellPrefs(prefs: ShellPrefs): Promise<void> {
  await invokeShell('set_shell_prefs', { ...prefs });
}

/** The settings record the page last pushed, as the shell keeps it; undefined without one or outside the shell. */
export async function pageSettingsCopy(): Promise<unknown> {
  return (await invokeShell<unknown>('get_page_settings')) ?? undefined;
}

/** The check's outcome; undefined when it failed or outside the shell. */
export async function checkPackage(channel: string): Promise<CheckOutcome | undefined> {
  return invokeShell<CheckOutcome>('check_package', { channel });
}

/** A file of the installed data package ("events.json" ...); undefined when there is none. */
export async function packageFile(name: string): Promise<string | undefined> {
  const text = await invokeShell<string | null>('package_file', { name });
  return typeof text === 'string' ? text : undefined;
}

export async function packageInfo(): Promise<PackageInfo | undefined> {
  const info = await invokeShell<PackageInfo | null>('package_info');
  return info ?? undefined;
}

/**
 * The followed occurrences from `first` to `last` (both included), each with
 * its event's names, as the shell's reminder service computes them from the
 * same event data and the selection the pages push; undefined outside the
 * shell or when the shell cannot answer.
 */
export async function followedOccurrences(first: number, last: number): Promise<Occurrence[] | undefined> {
  const list = await invokeShell<unknown>('followed_occurrences', { first, last });
  return Array.isArray(list) ? (list as Occurrence[]) : undefined;
}

/**
 * Why the shell could not write its file, in a few kinds the page can say in
 * its own language: no space (or quota), no permission, a read-only disk,
 * an input/output error, something not a file standing where the file goes,
 * anything else.
 */
export const saveCauses = ['no_space', 'permission', 'read_only', 'io', 'in_the_way', 'other'] as const;
export type SaveCause = (typeof saveCauses)[number];

function saveCause(value: unknown): SaveCause | undefined {
  return saveCauses.find((cause) => cause === value);
}

/** The shell's personal events (its copy of record) and the revision they are at. */
export interface ShellPersonalList {
  revision: number;
  events: unknown[];
  /** Why the shell's file lacks the newest change, while it does: the system's words. */
  unsaved?: string;
  /** The kind of `unsaved`. */
  unsavedCause?: SaveCause;
  /** False while the shell has never held a list (a page may then hand over its own). */
  held?: boolean;
  /** The newest state file the shell kept aside, until dismissed. */
  kept?: string;
  /** Ids of events the user deleted (newest last): never offered back. */
  deleted?: string[];
  /**
   * Changes a previous run could not write before it ended, made on a list
   * that is another by now, until dismissed: the events added, the events
   * as edited, and the events deleted (id and title).
   */
  rescued?: unknown[];
  /** A save met a full disk and used the room the shell keeps for it; space has not returned since. */
  reserveUsed?: boolean;
  rescuedChanged?: unknown[];
  rescuedDeleted?: { id: string; title: string }[];
  /**
   * While `kept` is the copy of a file the shell read in part: what it left
   * out whole, the events (id and title, either empty where it did not
   * read) and the file's own members (the settings among them), by key.
   */
  leftOut?: ShellLeftOut;
}

export interface ShellLeftOut {
  events: { id: string; title: string }[];
  members: string[];
}

function leftOutOf(value: unknown): ShellLeftOut | undefined {
  if (typeof value !== 'object' || value === null) return undefined;
  const { events, members } = value as { events?: unknown; members?: unknown };
  return {
    events: Array.isArray(events) ? events.filter(isDeletedEvent) : [],
    members: Array.isArray(members) ? members.filter((key): key is string => typeof key === 'string') : [],
  };
}

/**
 * What became of a list sent to the shell: "saved"; "stale" (refused, as it
 * was based on an older revision: `events` is the shell's current list);
 * "failed" (not written to the disk, or refused as ill-formed: `error` says
 * why, `cause` of which kind; with a revision, the shell holds the list in
 * memory all the same). The rest of the shell's list reply comes along.
 */
export type PersonalSave =
  | ({ outcome: 'saved' | 'stale' } & ShellPersonalList)
  | ({ outcome: 'failed'; error: string; cause?: SaveCause } & Partial<ShellPersonalList>);

function isDeletedEvent(value: unknown): value is { id: string; title: string } {
  const record = value as { id?: unknown; title?: unknown } | null;
  return typeof record === 'object' && record !== null && typeof record.id === 'string' && typeof record.title === 'string';
}

/** The list reply with its members of the wrong type left out; undefined when it is none. */
function personalList(value: unknown): ShellPersonalList | undefined {
  if (typeof value !== 'object' || value === null) return undefined;
  const list = value as Record<string, unknown>;
  if (!Number.isSafeInteger(list.revision) || !Array.isArray(list.events)) return undefined;
  const { unsaved, held, kept, deleted, rescued, rescuedChanged, rescuedDeleted } = list;
  const unsavedCause = saveCause(list.unsavedCause);
  const leftOut = leftOutOf(list.leftOut);
  return {
    revision: list.revision as number,
    events: list.events,
    ...(typeof unsaved === 'string' ? { unsaved } : {}),
    ...(unsavedCause ? { unsavedCause } : {}),
    ...(typeof held === 'boolean' ? { held } : {}),
    ...(typeof kept === 'string' ? { kept } : {}),
    ...(Array.isArray(deleted) ? { deleted: deleted.filter((id): id is string => typeof id === 'string') } : {}),
    ...(Array.isArray(rescued) ? { rescued } : {}),
    ...(list.reserveUsed === true ? { reserveUsed: true } : {}),
    ...(Array.isArray(rescuedChanged) ? { rescuedChanged } : {}),
    ...(Array.isArray(rescuedDeleted) ? { rescuedDeleted: rescuedDeleted.filter(isDeletedEvent) } : {}),
    ...(leftOut ? { leftOut } : {}),
  };
}

/**
 * Sends the whole list, based on the shell's revision `basedOn`; undefined
 * outside the shell. A failure of any kind comes back as "failed", with the
 * shell's error text: it is the user's to read, never only the console's.
 */
export async function savePersonalEvents(events: unknown[], basedOn: number): Promise<PersonalSave | undefined> {
  const bridge = shell();
  if (!bridge) return undefined;
  let reply: unknown;
  try {
    reply = await bridge.invoke('set_personal_events', { events, basedOn });
  } catch (error) {
    console.warn('set_personal_events failed', error);
    return { outcome: 'failed', error: error instanceof Error ? error.message : String(error) };
  }
  const outcome = (reply as { outcome?: unknown } | null)?.outcome;
  const list = personalList(reply);
  if (!list || (outcome !== 'saved' && outcome !== 'stale' && outcome !== 'failed')) {
    return { outcome: 'failed', error: 'no answer from the program' };
  }
  if (outcome === 'failed') {
    const { error } = reply as { error?: unknown };
    const cause = saveCause((reply as { cause?: unknown }).cause);
    return { ...list, outcome, error: typeof error === 'string' ? error : '', ...(cause ? { cause } : {}) };
  }
  return { ...list, outcome };
}

/**
 * The shell's copy of the personal events; undefined outside the shell or
 * when the call fails. Members of the wrong type are left out.
 */
export async function shellPersonalEvents(): Promise<ShellPersonalList | undefined> {
  return personalList(await invokeShell<unknown>('get_personal_events'));
}

/** The user answered the offer of the events a previous run could not write: the shell gives them no more. */
export async function dismissRescuedEvents(): Promise<void> {
  await invokeShell('dismiss_rescued_events');
}

/** What the shell says to every window when its personal list or its save state changes. */
export interface PersonalListChange {
  revision: number;
  unsaved?: string;
  unsavedCause?: SaveCause;
  kept?: string;
  reserveUsed?: boolean;
}

/**
 * Calls `callback` whenever the shell's personal list changes revision, its
 * save state (not saved, and why) or the file it kept aside, in whichever
 * window: saves of other windows and the shell's own retries included.
 * Returns the unsubscribe function.
 */
export function onPersonalEventsChanged(callback: (change: PersonalListChange) => void): () => void {
  const bridge = shell();
  if (!bridge) return () => {};
  return bridge.listen('personal-events-changed', ({ payload }) => {
    if (typeof payload !== 'object' || payload === null) return;
    const change = payload as Record<string, unknown>;
    if (!Number.isSafeInteger(change.revision)) return;
    const unsavedCause = saveCause(change.unsavedCause);
    callback({
      revision: change.revision as number,
      ...(typeof change.unsaved === 'string' ? { unsaved: change.unsaved } : {}),
      ...(unsavedCause ? { unsavedCause } : {}),
      ...(typeof change.kept === 'string' ? { kept: change.kept } : {}),
      ...(change.reserveUsed === true ? { reserveUsed: true } : {}),
    });
  });
}

/** The user has read of the state file kept as `file`: the shell names it no more. */
export async function dismissKeptStateFile(file: string): Promise<void> {
  await invokeShell('dismiss_kept_state_file', { file });
}

export async function showMainWindow(): Promise<void> {
  await invokeShell('show_main_window');
}

/** Asks the shell to open a day (a Julian Day Number) in the main window. */
export async function openDay(jdn: number): Promise<void> {
  await invokeShell('open_day', { jdn });
}

/**
 * Hands every day the tray asks to open to `callback`, in window "main"
 * only. It subscribes first and only then takes the day the shell kept
 * while no main window existed: the shell either emits or keeps a day,
 * never both, so no day arrives twice. Returns the unsubscribe function.
 */
export async function onOpenDay(callback: (jdn: number) => void): Promise<() => void> {
  const bridge = shell();
  if (!bridge || bridge.label !== 'main') return () => {};
  const unsubscribe = bridge.listen('open-day', ({ payload }) => {
    if (typeof payload === 'number') callback(payload);
  });
  const pending = await invokeShell<number | null>('take_open_day');
  if (typeof pending === 'number') callback(pending);
  return unsubscribe;
}

/** Calls `callback` after every installation of a data package, in whichever window. */
export async function onPackageInstalled(callback: () => void): Promise<() => void> {
  const bridge = shell();
  if (!bridge) return () => {};
  return bridge.listen('package-installed', () => callback());
}

/**
 * Saves a text file: through the shell's save dialog (true when written;
 * false when cancelled, failed or unanswered), or as a browser download.
 */
export async function saveTextFile(fileName: string, contents: string, mime = 'text/plain'): Promise<boolean> {
  if (isShellHost()) return (await invokeShell<boolean>('save_text_file', { fileName, contents })) === true;
  const address = URL.createObjectURL(new Blob([contents], { type: mime }));
  const link = document.createElement('a');
  link.href = address;
  link.download = fileName;
  link.rel = 'noopener';
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(address), 1000);
  return true;
}

/** Mobile hosts only: the desktop shell has no such command. */
export async function shareTextFile(fileName: string, contents: string, mime = 'text/plain'): Promise<boolean> {
  return (await invokeShell<boolean>('share_text_file', { fileName, contents, mime })) === true;
}

export async function printMainWindow(): Promise<void> {
  if (isShellHost()) await invokeShell('print_main_window');
  else window.print();
}

// ---- Plug-in services ------------------------------------------------------------

/** The product's web origin; the shell's HTTP client reaches only this origin. */
export const webOrigin = 'https://norvel.app';

export type UpdateCheck = { status: 'available'; version: string } | { status: 'none' } | { status: 'unavailable' };

/**
 * The check's answer as the shell's updater gives it: `rid` names the offer
 * in the shell, and is what its install command takes.
 */
interface OfferedUpdate {
  rid: number;
  version: string;
  currentVersion?: string;
  date?: string | null;
  body?: string | null;
}

/** The update the last successful check offered; lives as long as the document. */
let pendingUpdate: OfferedUpdate | null = null;

/** The program's version ("0.3.18"); empty outside the shell. Failures reach the caller. */
export async function programVersion(): Promise<string> {
  if (!isShellHost()) return '';
  return invokeOrThrow<string>('plugin:app|version');
}

export async function checkForUpdate(): Promise<UpdateCheck> {
  if (!isShellHost()) return { status: 'none' };
  try {
    const offered = await invokeOrThrow<OfferedUpdate | null>('plugin:updater|check', {});
    if (offered && typeof offered.version === 'string' && typeof offered.rid === 'number') {
      pendingUpdate = offered;
      return { status: 'available', version: offered.version };
    }
    pendingUpdate = null;
    return { status: 'none' };
  } catch (error) {
    console.warn('update check failed', error);
    return { status: 'unavailable' };
  }
}

/** Installs the offered update and asks for a restart; false when nothing was installed. */
export async function installUpdate(): Promise<boolean> {
  if (!pendingUpdate) return false;
  try {
    await invokeOrThrow('plugin:updater|download_and_install', { rid: pendingUpdate.rid });
  } catch (error) {
    console.warn('update install failed', error);
    return false;
  }
  await invokeOrThrow('plugin:process|restart');
  return true;
}

/** Forgets the offered update (tests start each case afresh). */
export function forgetPendingUpdate(): void {
  pendingUpdate = null;
}

export async function launchAtLoginEnabled(): Promise<boolean> {
  if (!isShellHost()) return false;
  try {
    return (await invokeOrThrow<boolean>('plugin:autostart|is_enabled')) === true;
  } catch {
    return false;
  }
}

/** Creates or removes the login entry; answers the state in force afterwards. */
export async function setLaunchAtLogin(enabled: boolean): Promise<boolean> {
  if (!isShellHost()) return false;
  try {
    await invokeOrThrow(enabled ? 'plugin:autostart|enable' : 'plugin:autostart|disable');
    return (await invokeOrThrow<boolean>('plugin:autostart|is_enabled')) === true;
  } catch (error) {
    console.warn('autostart not changed', error);
    return !enabled;
  }
}

/** "granted", "denied" or "unsupported"; asks the user when not yet decided. Failures reach the caller. */
export async function notificationPermission(): Promise<'granted' | 'denied' | 'unsupported'> {
  if (!isShellHost()) return 'unsupported';
  if ((await invokeOrThrow<boolean | null>('plugin:notification|is_permission_granted')) === true) return 'granted';
  const answer = await invokeOrThrow<string>('plugin:notification|request_permission');
  return answer === 'granted' ? 'granted' : 'denied';
}

/** Opens an https address with the system's handler (or a new tab); anything else is ignored. */
export async function openExternal(url: string): Promise<void> {
  if (typeof url !== 'string' || !url.startsWith('https://')) return;
  if (!isShellHost()) {
    window.open(url, '_blank', 'noopener,noreferrer');
    return;
  }
  try {
    await invokeOrThrow('plugin:opener|open_url', { url });
  } catch (error) {
    console.warn('link not opened', error);
  }
}

/** The shell's HTTP client: the response head of one request, its body read in pieces by `rid`. */
interface ShellResponseHead {
  status: number;
  statusText?: string;
  headers?: [string, string][];
  /** null: the response has no body */
  rid: number | null;
}

/** Statuses whose responses carry no body. */
const bodiless = new Set([101, 103, 204, 205, 304]);

/**
 * Reads a response body from the shell, piece by piece (Base64, up to 64 KiB
 * each), into a buffer of its own: a `Response` takes bytes over an
 * `ArrayBuffer`, not over memory that may be shared.
 */
async function readShellBody(rid: number): Promise<Uint8Array<ArrayBuffer>> {
  const pieces: Uint8Array[] = [];
  for (;;) {
    const piece = await invokeOrThrow<{ data: string; done: boolean }>('plugin:http|fetch_read_body', { rid });
    const text = atob(piece.data ?? '');
    pieces.push(Uint8Array.from(text, (char) => char.charCodeAt(0)));
    if (piece.done) break;
  }
  const body = new Uint8Array(pieces.reduce((size, piece) => size + piece.length, 0));
  let at = 0;
  for (const piece of pieces) {
    body.set(piece, at);
    at += piece.length;
  }
  return body;
}

export async function apiFetch(path: string, init: RequestInit = {}): Promise<Response | null> {
  try {
    if (!isShellHost()) return await fetch(path, init);
    const headers = [...new Headers(init.headers ?? {}).entries()];
    const body = init.body == null ? null : new Uint8Array(await new Response(init.body).arrayBuffer());
    const rid = await invokeOrThrow<number>('plugin:http|fetch', {
      clientConfig: {
        method: (init.method ?? 'GET').toUpperCase(),
        url: webOrigin + path,
        headers,
        data: body && body.length > 0 ? [...body] : null,
      },
    });
    const head = await invokeOrThrow<ShellResponseHead>('plugin:http|fetch_send', { rid });
    const status = head.status;
    const content = head.rid === null || bodiless.has(status) ? null : await readShellBody(head.rid);
    // The Response constructor takes statuses 200..599 only; others keep their number on the object.
    const shown = status >= 200 && status <= 599 ? status : 200;
    const response = new Response(bodiless.has(status) ? null : content, {
      status: shown,
      statusText: head.statusText ?? '',
      headers: head.headers ?? [],
    });
    if (shown !== status) Object.defineProperty(response, 'status', { value: status });
    return response;
  } catch (error) {
    console.warn('API not reachable', error);
    return null;
  }
}
