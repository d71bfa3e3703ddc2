/**
 * The country and weekend of the first-run dialog, kept in agreement with
 * each other and with the user's own choices.
 *
 * The dialog asks for the weekend before the country, and every step may be
 * skipped, so the values it leaves must make sense whatever was answered:
 * - a country nobody named yet stands for Iran when the reader chose
 *   Persian (the calendar follows Iran's holidays in any case), and for no
 *   country otherwise; a country already known (the browser's region, an
 *   earlier answer) is never replaced;
 * - a weekend the user did not choose is the country's weekend (Friday for
 *   Iran and Afghanistan), so Skip never leaves a Persian reader a
 *   Saturday–Sunday weekend under Iran's holidays;
 * - a weekend the user chose is never replaced: naming a country afterwards
 *   changes only the country;
 * - naming no country leaves the weekend as it is.
 */
import { countries, countryByCode, onboardingCountryUpdate, type Country, type Weekend } from './countries';

/** Iran: the calendar's home, the country a Persian reader stands for. */
const HOME_COUNTRY = 'IR';

/** The weekend that comes with no country at all (the setting's default). */
const NO_COUNTRY_WEEKEND: Weekend = 'sat-sun';

/** What the dialog knows once it opens, and what the user chose in it since. */
export interface FirstRun {
  /** the country on record when the dialog opened ("" for none) */
  readonly startCountry: string;
  /** the weekend on record when the dialog opened */
  readonly startWeekend: Weekend;
  /** the user named a country in the dialog (the empty code counts) */
  readonly countryChosen: boolean;
  /** the user chose a weekend: in the dialog, or before it (a weekend unlike the one its country gives) */
  readonly weekendChosen: boolean;
}

export interface CountryAndWeekend {
  country: string;
  weekend: Weekend;
}

/** The weekend a country gives: its row's, else that of no country. */
function weekendOf(country: string): Weekend {
  return countryByCode(country)?.weekend ?? NO_COUNTRY_WEEKEND;
}

/**
 * The dialog opens on the record's values; `saved` tells whether the record
 * was ever saved (on a first run it holds only the defaults and what the
 * browser told). A saved weekend that differs from what the record's country
 * gives can only be the user's own (the dialog was left half done and the
 * program started again), so it counts as chosen.
 */
export function beginFirstRun(record: CountryAndWeekend, saved: boolean): FirstRun {
  return {
    startCountry: record.country,
    startWeekend: record.weekend,
    countryChosen: false,
    weekendChosen: saved && record.weekend !== weekendOf(record.country),
  };
}

/**
 * The country and weekend that stand while the reader uses `locale`: the
 * country known at the start, else Iran for Persian, else none; a weekend not
 * chosen follows that country (a code without a row keeps the start's
 * weekend). Only for what the user has not chosen: `current` otherwise.
 */
export function languageChoices(run: FirstRun, locale: string, current: CountryAndWeekend): CountryAndWeekend {
  if (run.countryChosen) return current;
  const country = run.startCountry !== '' ? run.startCountry : locale === 'fa' ? HOME_COUNTRY : '';
  if (run.weekendChosen) return { country, weekend: current.weekend };
  return { country, weekend: countryByCode(country)?.weekend ?? run.startWeekend };
}

/**
 * The user names a country (or none, the empty code): the country, and its
 * row's weekend unless the user chose a weekend; no country keeps the weekend.
 */
export function countryChoice(run: FirstRun, code: string, current: CountryAndWeekend): CountryAndWeekend {
  const { weekend } = onboardingCountryUpdate(code);
  return { country: code, weekend: weekend && !run.weekendChosen ? weekend : current.weekend };
}

export function withCountryChosen(run: FirstRun): FirstRun {
  return { ...run, countryChosen: true };
}

export function withWeekendChosen(run: FirstRun): FirstRun {
  return { ...run, weekendChosen: true };
}

/** The countries whose language is Persian, first in the dialog's list. */
const PERSIAN_SPEAKING = ['IR', 'AF', 'TJ'];

/**
 * The dialog's list of countries: Iran, Afghanistan and Tajikistan first (a
 * Persian calendar's readers mostly live there), then the others in table
 * order.
 */
export function firstRunCountries(): Country[] {
  const first = PERSIAN_SPEAKING.map((code) => countryByCode(code)).filter((row): row is Country => row !== undefined);
  return [...first, ...countries.filter((row) => !PERSIAN_SPEAKING.includes(row.code))];
}
