/**
 * The iCalendar text of an export: one calendar of all-day events that do
 * not block time, one VEVENT per item, every content line folded and ended
 * by CR LF.
 */
import { webOrigin } from '$lib/bridge';
import { brand } from '$lib/text/i18n';
import { icsDate } from '$lib/ics/icsDate';
import { icsEscape, withoutControls } from '$lib/ics/icsEscape';
import { icsFold } from '$lib/ics/icsFold';

/** One future VEVENT. */
export interface IcsItem {
  /** identity before the domain is added; unique within one export */
  uid: string;
  /** day number of the day */
  date: number;
  summary: string;
  description?: string;
  category?: string;
}

/** The domain after the at sign of every UID: the host of the product's web origin. */
export const icsDomain = new URL(webOrigin).hostname;

const two = (value: number): string => String(value).padStart(2, '0');

/** The instant in UTC as YYYYMMDD "T" HHMMSS "Z" (16 characters, no fraction of a second). */
export function icsStamp(now: Date | number): string {
  const at = new Date(now);
  return String(at.getUTCFullYear()).padStart(4, '0') + two(at.getUTCMonth() + 1) + two(at.getUTCDate())
    + 'T' + two(at.getUTCHours()) + two(at.getUTCMinutes()) + two(at.getUTCSeconds()) + 'Z';
}

/** The content lines of one item, unfolded. */
function eventLines(item: IcsItem, stamp: string): string[] {
  const lines = [
    'BEGIN:VEVENT',
    `UID:${withoutControls(item.uid)}@${icsDomain}`,
    `DTSTAMP:${stamp}`,
    `DTSTART;VALUE=DATE:${icsDate(item.date)}`,
    `DTEND;VALUE=DATE:${icsDate(item.date + 1)}`,
    `SUMMARY:${icsEscape(item.summary)}`,
  ];
  if (item.description) lines.push(`DESCRIPTION:${icsEscape(item.description)}`);
  if (item.category) lines.push(`CATEGORIES:${icsEscape(item.category)}`);
  lines.push('TRANSP:TRANSPARENT', 'END:VEVENT');
  return lines;
}

/**
 * The whole text: the calendar's header, the items in the given order, all
 * stamped with `now`, and "END:VCALENDAR" followed by one CR LF. The items'
 * UIDs are the caller's to keep unique.
 */
export function buildIcs(calendarName: string, items: readonly IcsItem[], now: Date | number): string {
  const stamp = icsStamp(now);
  const lines = [
    'BEGIN:VCALENDAR',
    'VERSION:2.0',
    `PRODID:-//${brand.name.en}//Persian Calendar//EN`,
    'CALSCALE:GREGORIAN',
    'METHOD:PUBLISH',
    `X-WR-CALNAME:${icsEscape(calendarName)}`,
    ...items.flatMap((item) => eventLines(item, stamp)),
    'END:VCALENDAR',
  ];
  return lines.map(icsFold).join('\r\n') + '\r\n';
}
