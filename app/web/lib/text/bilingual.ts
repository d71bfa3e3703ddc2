/**
 * Texts kept in both languages (`en` and `fa`), and the search over them
 * that the history and library pages share.
 */

export { localText } from '$lib/text/localText';

/** What a search text looks for: trimmed and lower-cased; empty matches everything. */
export function searchNeedle(search: string): string {
  return search.trim().toLowerCase();
}

/** Whether any of the texts (absent ones skipped) contains the needle, ignoring case. */
export function anyContains(needle: string, texts: readonly (string | undefined)[]): boolean {
  if (needle === '') return true;
  return texts.some((text) => typeof text === 'string' && text.toLowerCase().includes(needle));
}
