/**
 * The year page's export: the year's items as an iCalendar file, saved
 * through the shell's save dialog (a download in a plain browser) or shared
 * on a mobile host. The toast counts what was written and appears only
 * after a successful save; a cancelled or failed save ends silently.
 */
import { canShareFiles, saveTextFile, shareTextFile } from '$lib/bridge';
import { buildIcs } from '$lib/ics/buildIcs';
import { messageWithYear } from '$lib/text/dateTexts';
import { lastDayOfYear, toJdn, type Calendar } from '$lib/engine';
import { brand, t } from '$lib/text/i18n';
import { itemsBetween } from '$lib/ics/icsItems';
import { toasts } from '$lib/stores/toasts.svelte';

const ICS_TYPE = 'text/calendar';

/** "norvel-1404.ics": the calendar year as a plain number, never shifted by the era. */
export function icsFileName(year: number): string {
  return `${brand.slug}-${year}.ics`;
}

/** Exports `year` of `calendar` (a year the year page allows); `now` stamps every event. */
export async function exportIcs(calendar: Calendar, year: number, now: Date | number = Date.now()): Promise<void> {
  const first = toJdn(calendar, { y: year, m: 1, d: 1 });
  const items = itemsBetween(first, lastDayOfYear(calendar, year));
  const text = buildIcs(messageWithYear('export.calendarName', calendar, year), items, now);
  if (canShareFiles()) {
    await shareTextFile(icsFileName(year), text, ICS_TYPE);
    return;
  }
  if (await saveTextFile(icsFileName(year), text, ICS_TYPE)) toasts.show(t('export.saved', { n: items.length }));
}
