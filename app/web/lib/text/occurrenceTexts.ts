/**
 * The texts of the rows that list what happens on a day: an event
 * occurrence's details line, a personal occurrence's line, distances from
 * today and the feedback path of a day. The rows (OccurrenceRow,
 * PersonalRow), the day panel and the tray page write them through here.
 */
import { categoryKey } from '$lib/categoryClass';
import { dateTextOf, eventPronunciation, originText } from '$lib/text/dateTexts';
import { language, raw, sep, t } from '$lib/text/i18n';
import { events, type LocalText, type Occurrence } from '$lib/stores/events.svelte';
import type { PersonalOccurrence } from '$lib/stores/personalEvents.svelte';
import { settings } from '$lib/stores/settings.svelte';
import { isReminderTime } from '$lib/personal/personalRecord';
import { localText } from '$lib/text/localText';

export { localText };

/** "1 day ago" where one day is meant, "{n} days ago" otherwise (n = -days). */
function pastText(days: number): string {
  return days === -1 ? t('day.oneBeforeToday', { n: 1 }) : t('day.beforeToday', { n: -days });
}

/**
 * How far a listed day is from today, for rows: d = 0 "today", d > 0
 * "in {n} days" ("in 1 day"), d < 0 "{n} days ago" ("1 day ago").
 */
export function distanceText(days: number): string {
  if (days === 0) return t('event.today');
  if (days === 1) return t('event.inOneDay', { n: 1 });
  return days > 0 ? t('event.inDays', { n: days }) : pastText(days);
}

/** How far the day panel's day is from today: "Today", "{n} days from today" ("1 day from today"), "{n} days ago". */
export function dayDistanceText(days: number): string {
  if (days === 0) return t('day.isToday');
  if (days === 1) return t('day.oneFromToday', { n: 1 });
  return days > 0 ? t('day.fromToday', { n: days }) : pastText(days);
}

/** The group's name in the current language, else its key. */
const groupName = (group: { key: string; name?: LocalText }): string => localText(group.name) || group.key;

/**
 * The parts of an occurrence's category line, in order: the category name;
 * for a holiday, the followed groups other than "iran" that give this day off;
 * the pronunciation guide; "Evening before" for an eve (never for a
 * substitute day); the year of origin with its anniversary in the observed year.
 */
export function occurrenceDetails(occurrence: Occurrence): string[] {
  const info = occurrence.info;
  const parts: string[] = [];
  if (info.category) parts.push(t(categoryKey(info.category)));
  if (occurrence.holiday) {
    const places = events.offIn(occurrence).filter((group) => group.key !== 'iran').map(groupName);
    if (places.length) parts.push(t('event.dayOffIn', { places: raw(places.join(sep())) }));
  }
  const pronunciation = eventPronunciation(info);
  if (pronunciation) parts.push(pronunciation);
  if (occurrence.date !== occurrence.observed && !occurrence.substitute) parts.push(t('event.eve'));
  const origin = originText(info, occurrence.observed);
  if (origin) parts.push(origin);
  return parts;
}

/**
 * The parts of a personal occurrence's line: "Personal"; for a yearly event at
 * least a year after its own, "1 year" or "{n} years"; with a reminder, the
 * reminder's time (left out when the stored time is not a time at all, since
 * the shell does not remind such a record).
 */
export function personalDetails(occurrence: PersonalOccurrence): string[] {
  const { event, years } = occurrence;
  const parts = [t('personal.label')];
  if (event.repeat !== 'once' && years >= 1) parts.push(years === 1 ? t('personal.year') : t('personal.years', { n: years }));
  if (event.remind && isReminderTime(event.remindTime)) parts.push(t('personal.remindAt', { time: event.remindTime }));
  return parts;
}

/** The feedback page about a day: "/feedback/" and the day's date in the main calendar, encoded. */
export function reportDayPath(jdn: number): string {
  return `/feedback/${encodeURIComponent(dateTextOf(settings.data.primaryCalendar, jdn))}`;
}

/** The event page of an event key. */
export function eventPath(key: string): string {
  return `/event/${encodeURIComponent(key)}`;
}
