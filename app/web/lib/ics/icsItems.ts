/**
 * The items of a year's iCalendar export: every occurrence the user's
 * calendar shows in those days, then the user's own events, one item per
 * day.
 */
import type { IcsItem } from '$lib/ics/buildIcs';
import { dateTextOf, eventTitle } from '$lib/text/dateTexts';
import { language, t } from '$lib/text/i18n';
import { events, type Occurrence } from '$lib/stores/events.svelte';
import { personalEvents, type PersonalOccurrence } from '$lib/stores/personalEvents.svelte';

/**
 * An occurrence as an item: UID = event key "-" day number; the title; the
 * event's summary in the page's language (English when the Persian one is
 * empty) and on the next line the Jalali date the occurrence stands for (for
 * an eve the day after, for a substitute day the replaced holiday's day);
 * the category's display name.
 */
export function occurrenceItem(occurrence: Occurrence): IcsItem {
  const info = occurrence.info;
  const summary = language.locale === 'fa' && info.summary?.fa ? info.summary.fa : (info.summary?.en ?? '');
  const observed = dateTextOf('jalali', occurrence.observed);
  return {
    uid: `${info.key}-${occurrence.date}`,
    date: occurrence.date,
    summary: eventTitle(info),
    description: summary ? `${summary}\n${observed}` : observed,
    category: info.category ? t(`category.${info.category}`) : undefined,
  };
}

/** A personal event's day as an item: UID = "personal-" id "-" day number, no description. */
export function personalItem(occurrence: PersonalOccurrence): IcsItem {
  return {
    uid: `personal-${occurrence.event.id}-${occurrence.date}`,
    date: occurrence.date,
    summary: occurrence.event.title,
    category: t('personal.label'),
  };
}

/**
 * The first item of each UID, in order. Two followed groups can move one
 * holiday to the same substitute day; calendar programs merge or refuse
 * events that share a UID, so the day is written once.
 */
export function uniqueItems(items: readonly IcsItem[]): IcsItem[] {
  const seen = new Set<string>();
  return items.filter((item) => !seen.has(item.uid) && seen.add(item.uid));
}

/** The items from `first` to `last` (day numbers, both included): events first, then personal events. */
export function itemsBetween(first: number, last: number): IcsItem[] {
  return uniqueItems([
    ...events.between(first, last).map(occurrenceItem),
    ...personalEvents.between(first, last).map(personalItem),
  ]);
}
