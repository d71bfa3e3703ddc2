/**
 * What the page says of a state file the program kept aside: one written
 * by another program, one it could not read at all, or one it read in part,
 * naming what it left out where it said: the events by their titles (their
 * ids where the title did not read) and the settings by the names the
 * Settings page gives them, each taking its default again.
 */
import type { ShellLeftOut } from '$lib/bridge';
import { brandName, isolateFirstStrong, isolateLtr, raw, sep, t } from '$lib/text/i18n';

/** What the program left out of the file it read in part, kept as it was in `file`. */
export interface LeftOut extends ShellLeftOut {
  file: string;
}

/** The file's members by the names the page gives them; any other by its key. */
const memberNames: Readonly<Record<string, string>> = {
  tray: 'saving.leftOutTray',
  notifications: 'settings.notificationsSection',
  channel: 'settings.dataChannel',
  start_minimized: 'settings.startMinimized',
  locale: 'settings.language',
  week_start: 'settings.weekStart',
  weekend: 'settings.weekend',
  groups: 'settings.holidaySources',
  widget_theme: 'settings.widgetTheme',
  era: 'settings.era',
  page_settings: 'settings.title',
};

function eventName({ id, title }: { id: string; title: string }): string {
  if (title !== '') return isolateFirstStrong(title);
  return id !== '' ? isolateLtr(id) : t('saving.leftOutNoName');
}

function memberName(key: string): string {
  const name = memberNames[key];
  return name ? t(name) : isolateLtr(key);
}

/** What was left out, as a piece of the sentence; empty when the program named nothing. */
function leftOutParts(leftOut: ShellLeftOut): string {
  return [
    leftOut.events.length > 0 ? t('saving.leftOutEvents', { titles: raw(leftOut.events.map(eventName).join(sep())) }) : '',
    leftOut.members.length > 0 ? t('saving.leftOutSettings', { names: raw(leftOut.members.map(memberName).join(sep())) }) : '',
  ].filter((part) => part !== '').join(t('saving.rescuedSep'));
}

/** The notice of the kept `file`, with what was left out when `leftOut` is of that file. */
export function keptFileText(file: string, leftOut: LeftOut | null): string {
  const named = raw(isolateLtr(file));
  // The shell names a copy written by another program ".changed-…", one read in part ".partly-read-…",
  // an unreadable one ".unreadable-…".
  if (/\.changed-[^/]*$/.test(file)) return t('saving.keptChanged', { file: named, brand: raw(brandName()) });
  if (!/\.partly-read-[^/]*$/.test(file)) return t('saving.keptFile', { file: named });
  const parts = leftOut?.file === file ? leftOutParts(leftOut) : '';
  return parts === '' ? t('saving.keptPartly', { file: named }) : t('saving.keptPartlyLeftOut', { parts: raw(parts), file: named });
}
