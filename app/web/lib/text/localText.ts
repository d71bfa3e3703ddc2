import { language } from './language.svelte';

/** A two-language text of the data files. */
export interface LocalText {
  fa?: string;
  en?: string;
}

/**
 * The text in the page's language: the Persian text when the page speaks
 * Persian and that text is not empty, else the English one (empty when the
 * text is absent).
 */
export function localText(text: LocalText | null | undefined): string {
  if (!text) return '';
  if (language.locale === 'fa' && text.fa) return text.fa;
  return text.en ?? '';
}
