/**
 * The countries the user may say they live in: their names in both languages,
 * their weekend and, where the event data has one, their public-holiday group.
 * The order is the order of every country list on the page.
 */

/** A value of the `weekend` setting. */
export type Weekend = 'sat-sun' | 'fri' | 'thu-fri';

export interface Country {
  /** Two capital letters (ISO 3166-1 alpha-2). */
  readonly code: string;
  readonly en: string;
  readonly fa: string;
  readonly weekend: Weekend;
  /** Key of the country's holiday group in the event data, when it has one. */
  readonly group?: string;
}

export const countries: readonly Country[] = [
  { code: 'US', en: 'United States', fa: 'ایالات متحده', weekend: 'sat-sun', group: 'united-states' },
  { code: 'CA', en: 'Canada', fa: 'کانادا', weekend: 'sat-sun', group: 'canada' },
  { code: 'GB', en: 'United Kingdom', fa: 'بریتانیا', weekend: 'sat-sun', group: 'united-kingdom' },
  { code: 'DE', en: 'Germany', fa: 'آلمان', weekend: 'sat-sun', group: 'germany' },
  { code: 'FR', en: 'France', fa: 'فرانسه', weekend: 'sat-sun', group: 'france' },
  { code: 'NL', en: 'Netherlands', fa: 'هلند', weekend: 'sat-sun' },
  { code: 'SE', en: 'Sweden', fa: 'سوئد', weekend: 'sat-sun' },
  { code: 'NO', en: 'Norway', fa: 'نروژ', weekend: 'sat-sun' },
  { code: 'DK', en: 'Denmark', fa: 'دانمارک', weekend: 'sat-sun' },
  { code: 'AT', en: 'Austria', fa: 'اتریش', weekend: 'sat-sun' },
  { code: 'CH', en: 'Switzerland', fa: 'سوئیس', weekend: 'sat-sun' },
  { code: 'IT', en: 'Italy', fa: 'ایتالیا', weekend: 'sat-sun' },
  { code: 'ES', en: 'Spain', fa: 'اسپانیا', weekend: 'sat-sun' },
  { code: 'AU', en: 'Australia', fa: 'استرالیا', weekend: 'sat-sun', group: 'australia' },
  { code: 'NZ', en: 'New Zealand', fa: 'نیوزیلند', weekend: 'sat-sun' },
  { code: 'TR', en: 'Türkiye', fa: 'ترکیه', weekend: 'sat-sun' },
  { code: 'AE', en: 'United Arab Emirates', fa: 'امارات متحده عربی', weekend: 'sat-sun' },
  { code: 'IR', en: 'Iran', fa: 'ایران', weekend: 'fri' },
  { code: 'AF', en: 'Afghanistan', fa: 'افغانستان', weekend: 'fri' },
  { code: 'TJ', en: 'Tajikistan', fa: 'تاجیکستان', weekend: 'sat-sun' },
];

/** The row whose code equals `code` exactly (no case folding), else undefined. */
export function countryByCode(code: string): Country | undefined {
  return countries.find((country) => country.code === code);
}

/** The holiday group every calendar follows. */
export const HOME_GROUP = 'iran';

/**
 * The holiday groups the calendar follows. Groups the user chose win when
 * there is at least one; otherwise the groups are automatic: "iran", then the
 * chosen country's group when its row has one. A code without a row (any
 * region the browser reports) adds nothing.
 */
export function holidayGroups(chosen: readonly string[] | null | undefined, country: string): string[] {
  if (chosen && chosen.length > 0) return [...chosen];
  const group = countryByCode(country)?.group;
  return group ? [HOME_GROUP, group] : [HOME_GROUP];
}

/**
 * The settings to update, in one update, when the user picks a country during
 * the first-run onboarding: the country, and the weekend of its row when the
 * code has one. The empty code (no country) leaves the weekend alone. Elsewhere
 * (the settings page, the first-run detection) only the country changes, and a
 * weekend the user chose in the dialog stays (firstRunChoices).
 */
export function onboardingCountryUpdate(code: string): { country: string; weekend?: Weekend } {
  const row = countryByCode(code);
  return row ? { country: code, weekend: row.weekend } : { country: code };
}

/** The country's name in the given language. */
export function countryName(country: Country, locale: string): string {
  return locale === 'fa' ? country.fa : country.en;
}
