/**
 * Texts around a quote: its author's name, its translator line and its
 * source link. Only https addresses become links.
 */
import { brand, language, raw, t } from '$lib/text/i18n';
import type { Person, Quote, SourceLink } from '$lib/stores/quotesHistory.svelte';

/** The person's name in the current language; the key itself when there is no person record. */
export function personName(key: string, person: Person | undefined): string {
  return person?.name?.[language.locale] || key;
}

/** The first source whose address uses the https scheme, or undefined. */
export function httpsSource(sources: readonly SourceLink[] | undefined): SourceLink | undefined {
  return (sources ?? []).find((source) => typeof source?.url === 'string' && /^https:\/\//i.test(source.url));
}

/**
 * The translator line in English: the maker's own translation by its own
 * message, any other translator as given. Empty in Persian or without one.
 */
export function translatorText(quote: Quote): string {
  if (language.locale !== 'en' || !quote.translator) return '';
  if (quote.translator === `${brand.name.en}'s translation`) return t('today.ownTranslation');
  return t('today.translation', { name: raw(quote.translator) });
}
