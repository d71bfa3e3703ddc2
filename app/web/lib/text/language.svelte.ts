/** An interface language of the page: English, or Persian written right to left. */
export type Locale = 'en' | 'fa';

/**
 * The page's current language, the one reactive source of every text lookup.
 * The settings store writes it (through `setLanguage`) whenever it applies the
 * settings; texts, numbers and directions read it, so a change of language or
 * digits re-renders every text at once. Until the settings store has applied
 * the page speaks English with Latin digits, the settings' defaults.
 */
export const language = $state({
  locale: 'en' as Locale,
  /** Numbers are shown with Persian digits (the settings' derived `persianDigits`). */
  persianDigits: false,
});

/** Sets the current language; an unknown locale counts as English. */
export function setLanguage(locale: string, persianDigits: boolean): void {
  const next: Locale = locale === 'fa' ? 'fa' : 'en';
  if (language.locale !== next) language.locale = next;
  if (language.persianDigits !== persianDigits) language.persianDigits = persianDigits;
}
