/**
 * The Quotes page's list: quotes grouped by author (authors sorted by name
 * with the language's collation, each author's quotes in file order),
 * filtered by a search text and an author, and each author's life span.
 */
import { rangeText, yearLabel } from '$lib/text/dateTexts';
import type { Locale } from '$lib/text/i18n';
import type { Person, Quote } from '$lib/stores/quotesHistory.svelte';

export interface QuoteGroup {
  key: string;
  /** the author's name in the language; the key when `people` has no such person */
  name: string;
  person: Person | undefined;
  quotes: Quote[];
}

/** Groups by author, sorted by the authors' names in `locale`. */
export function groupQuotes(quotes: readonly Quote[], people: ReadonlyMap<string, Person>, locale: Locale): QuoteGroup[] {
  const groups = new Map<string, QuoteGroup>();
  for (const quote of quotes) {
    let group = groups.get(quote.person);
    if (!group) {
      const person = people.get(quote.person);
      group = { key: quote.person, name: person?.name?.[locale] || quote.person, person, quotes: [] };
      groups.set(quote.person, group);
    }
    group.quotes.push(quote);
  }
  const collator = new Intl.Collator(locale);
  return [...groups.values()].sort((a, b) => collator.compare(a.name, b.name));
}

/**
 * The groups that remain: only `author`'s when one is chosen, each with the
 * quotes whose Persian or English text, work title or author name contains
 * the trimmed search text (case-insensitive); empty groups are dropped.
 */
export function filterGroups(groups: readonly QuoteGroup[], search: string, author: string): QuoteGroup[] {
  const needle = search.trim().toLowerCase();
  const has = (text: string | undefined) => typeof text === 'string' && text.toLowerCase().includes(needle);
  const kept: QuoteGroup[] = [];
  for (const group of groups) {
    if (author && group.key !== author) continue;
    const quotes = needle === '' ? group.quotes : group.quotes.filter((quote) =>
      has(quote.text?.fa) || has(quote.text?.en) || has(quote.work?.en) || has(quote.work?.fa) || has(group.name));
    if (quotes.length > 0) kept.push({ ...group, quotes });
  }
  return kept;
}

/** "born–died" as Gregorian years ("?" for a missing end); empty with neither. */
export function lifeSpan(person: Person | undefined): string {
  if (!person?.born && !person?.died) return '';
  const end = (year: number | undefined) => (typeof year === 'number' ? yearLabel(year, 'gregorian') : '?');
  return rangeText('gregorian', end(person.born?.year), end(person.died?.year));
}
