import { t } from './text/i18n';
import { en } from './text/messages/en';

/**
 * The cultures of origin of the event data, in their fixed display order
 * (filters and lists show them in this order): Iranian first, then the
 * faiths and peoples, then the countries and cultures abroad, then the
 * international and national days. Each is named by the message "origin."
 * plus the key; every origin that the built-in events use is among them.
 */
export const originKeys = [
  'iranian', 'islamic', 'zoroastrian', 'jewish', 'christian', 'orthodox', 'armenian', 'assyrian', 'bahai',
  'mandaean', 'hindu', 'sikh', 'kurdish', 'baloch', 'arab', 'lur', 'azerbaijani', 'turkmen', 'qashqai', 'gilak',
  'mazandarani', 'yarsan', 'yezidi', 'druze', 'buddhist', 'bakhtiari', 'georgian', 'talysh', 'persian_gulf',
  'american', 'canadian', 'british', 'german', 'french', 'australian', 'israeli', 'chinese',
  'international', 'national',
] as const;

export type OriginKey = (typeof originKeys)[number];

/** The origin that an event without one counts as, wherever an origin is shown or filtered. */
export const DEFAULT_ORIGIN: OriginKey = 'iranian';

/** The event's culture of origin; "iranian" when it has none. */
export function originOf(event: object): string {
  const origin = (event as { origin?: unknown }).origin;
  return typeof origin === 'string' && origin !== '' ? origin : DEFAULT_ORIGIN;
}

/** The message key that names the event's culture of origin. */
export function originMessageKey(event: object): string {
  return `origin.${originOf(event)}`;
}

/**
 * The name of the event's culture of origin in the page's language. An
 * origin that the catalogue does not name (data newer than the program)
 * shows its key, never a raw message key.
 */
export function originName(event: object): string {
  const key = originMessageKey(event);
  return Object.hasOwn(en, key) ? t(key) : originOf(event);
}

/**
 * The origins that the culture filter offers for these events: every
 * catalogue origin in display order, then each origin that the events use and
 * the catalogue does not name (an installed package newer than the program),
 * in the order they first occur, so that every event can still be chosen.
 */
export function originChoices(events: readonly object[]): string[] {
  const choices: string[] = [...originKeys];
  const known = new Set(choices);
  for (const event of events) {
    const origin = originOf(event);
    if (!known.has(origin)) {
      known.add(origin);
      choices.push(origin);
    }
  }
  return choices;
}
