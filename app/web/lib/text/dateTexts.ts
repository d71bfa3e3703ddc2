/**
 * Calendar names and date texts: every page writes months, weekdays, zodiac
 * signs, years, dates, ranges, clock times and event titles through here, by
 * the settings' language, era and pronunciation guide.
 *
 * Gregorian numbers are always written with Latin digits and Gregorian month
 * names always in English, in both languages; Jalali numbers follow the
 * digit setting (`num`).
 */
import {
  fromJdn, localToday, weekdayOf, yearRange, type Calendar, type CalendarDate,
} from '$lib/engine';
import { isolateLtr, language, num, raw, sep, t, toLatinDigits, type RawText } from '$lib/text/i18n';
import { events, type EventRecord, type Occurrence } from '$lib/stores/events.svelte';
import { settings } from '$lib/stores/settings.svelte';

/** A Jalali month: Persian name, Avestan name, Latin transliteration and pronunciation guides. */
export interface JalaliMonth {
  fa: string;
  en: string;
  translit: string;
  respell: string;
  ipa: string;
}

/** The Jalali months, Farvardin first. */
export const jalaliMonths: readonly JalaliMonth[] = [
  { fa: 'فروردین', en: 'Fravashi', translit: 'Farvardin', respell: 'far-var-DEEN', ipa: 'fær.vær.ˈdiːn' },
  { fa: 'اردیبهشت', en: 'Asha Vahishta', translit: 'Ordibehesht', respell: 'or-dee-beh-HESHT', ipa: 'or.di.be.ˈheʃt' },
  { fa: 'خرداد', en: 'Haurvatat', translit: 'Khordad', respell: 'khor-DAAD', ipa: 'xor.ˈdɒːd' },
  { fa: 'تیر', en: 'Tishtrya', translit: 'Tir', respell: 'teer', ipa: 'tiːr' },
  { fa: 'امرداد', en: 'Ameretat', translit: 'Amordad', respell: 'a-mor-DAAD', ipa: 'æ.mor.ˈdɒːd' },
  { fa: 'شهریور', en: 'Khshathra', translit: 'Shahrivar', respell: 'shah-ree-VAR', ipa: 'ʃæh.ri.ˈvær' },
  { fa: 'مهر', en: 'Mithra', translit: 'Mehr', respell: 'mehr', ipa: 'mehr' },
  { fa: 'آبان', en: 'Apo', translit: 'Aban', respell: 'aa-BAAN', ipa: 'ɒː.ˈbɒːn' },
  { fa: 'آذر', en: 'Atar', translit: 'Azar', respell: 'aa-ZAR', ipa: 'ɒː.ˈzær' },
  { fa: 'دی', en: 'Dadvah', translit: 'Dey', respell: 'day', ipa: 'dej' },
  { fa: 'بهمن', en: 'Vohu Manah', translit: 'Bahman', respell: 'bah-MAN', ipa: 'bæh.ˈmæn' },
  { fa: 'اسفند', en: 'Spenta Armaiti', translit: 'Esfand', respell: 'es-FAND', ipa: 'es.ˈfænd' },
];

/** Weekday names by weekday index, 0 = Saturday. */
export const weekdays: readonly { fa: string; en: string }[] = [
  { fa: 'شنبه', en: 'Saturday' },
  { fa: 'یکشنبه', en: 'Sunday' },
  { fa: 'دوشنبه', en: 'Monday' },
  { fa: 'سه‌شنبه', en: 'Tuesday' },
  { fa: 'چهارشنبه', en: 'Wednesday' },
  { fa: 'پنجشنبه', en: 'Thursday' },
  { fa: 'جمعه', en: 'Friday' },
];

/** One-letter Persian weekday abbreviations, 0 = Saturday. */
export const weekdayInitials: readonly string[] = ['ش', 'ی', 'د', 'س', 'چ', 'پ', 'ج'];

/** Zodiac signs by the engine's sign key; the Persian names are those of the Jalali zodiac months. */
export const zodiacSigns: Readonly<Record<string, { fa: string; en: string; translit: string }>> = {
  aries: { fa: 'حمل', en: 'Aries', translit: 'Hamal' },
  taurus: { fa: 'ثور', en: 'Taurus', translit: 'Sowr' },
  gemini: { fa: 'جوزا', en: 'Gemini', translit: 'Jowza' },
  cancer: { fa: 'سرطان', en: 'Cancer', translit: 'Saratan' },
  leo: { fa: 'اسد', en: 'Leo', translit: 'Asad' },
  virgo: { fa: 'سنبله', en: 'Virgo', translit: 'Sonboleh' },
  libra: { fa: 'میزان', en: 'Libra', translit: 'Mizan' },
  scorpio: { fa: 'عقرب', en: 'Scorpio', translit: 'Aqrab' },
  sagittarius: { fa: 'قوس', en: 'Sagittarius', translit: 'Qows' },
  capricorn: { fa: 'جدی', en: 'Capricorn', translit: 'Jadi' },
  aquarius: { fa: 'دلو', en: 'Aquarius', translit: 'Dalv' },
  pisces: { fa: 'حوت', en: 'Pisces', translit: 'Hut' },
};

export const gregorianMonths: readonly string[] = [
  'January', 'February', 'March', 'April', 'May', 'June',
  'July', 'August', 'September', 'October', 'November', 'December',
];

/** Years the imperial era adds to a Jalali year. */
export const imperialOffset = 1180;

const EN_DASH = '\u2013';

const persian = (): boolean => settings.data.locale === 'fa';

/** Weekday separator: ", " in English, "، " in Persian. */
const weekdaySeparator = (): string => (persian() ? '، ' : ', ');

/** Gregorian pieces inside Persian text read left to right, isolated from their neighbours. */
const gregorianIsolated = (calendar: Calendar, text: string): string =>
  calendar === 'gregorian' && persian() ? isolateLtr(text) : text;

// Numbers and years.

/** A number (or a text's digits) in the calendar's digits: Latin for Gregorian, the setting's for Jalali. */
export function numberText(calendar: Calendar, value: number | string): string {
  return calendar === 'gregorian' ? toLatinDigits(String(value)) : num(value);
}

/** Whether `numberText` writes the calendar's numbers in Persian digits: the digits a number typed for it takes too. */
export const writesPersianDigits = (calendar: Calendar): boolean => calendar !== 'gregorian' && language.persianDigits;

const twoDigits = (calendar: Calendar, value: number): string => numberText(calendar, String(value).padStart(2, '0'));

const imperial = (calendar: Calendar): boolean => calendar === 'jalali' && settings.data.era === 'imperial';

/** The year as counted by the era setting (Jalali + 1180 under the imperial era). */
export function eraYear(calendar: Calendar, year: number): number {
  return imperial(calendar) ? year + imperialOffset : year;
}

/** The inverse of `eraYear`. */
export function baseYear(calendar: Calendar, year: number): number {
  return imperial(calendar) ? year - imperialOffset : year;
}

export function yearText(calendar: Calendar, year: number): string {
  return numberText(calendar, eraYear(calendar, year));
}

/**
 * A year standing as a number of its own (a label, the end of a range, a
 * year inside a sentence), the era counted in: the page's digits in either
 * calendar. Only Gregorian dates, written with their English month names or
 * as year-month-day, keep Latin digits in Persian text.
 */
export function yearNumber(calendar: Calendar, year: number): string {
  return num(eraYear(calendar, year));
}

/**
 * The calendar's supported years as the placeholders {first} and {last}, as
 * the user would type them (the era counted in, the page's digits). A
 * negative year is isolated left to right in Persian text, so that its minus
 * sign stays in front of the digits.
 */
export function supportedYears(calendar: Calendar): { first: RawText; last: RawText } {
  const typed = (year: number) => {
    const text = yearNumber(calendar, year);
    return raw(persian() && eraYear(calendar, year) < 0 ? isolateLtr(text) : text);
  };
  const [first, last] = yearRange(calendar);
  return { first: typed(first), last: typed(last) };
}

/**
 * A year as a label, in the page's digits (`yearNumber`): a Jalali year
 * before 1 as its Gregorian year; a year before 1 of its era as "n BCE"
 * (Gregorian 0 is 1 BCE, -330 is 331 BCE).
 */
export function yearLabel(year: number, calendar: Calendar): string {
  if (calendar === 'jalali' && year < 1) return yearLabel(year + 621, 'gregorian');
  const counted = eraYear(calendar, year);
  if (counted > 0) return num(counted);
  return t('date.bce', { n: raw(num(1 - counted)) });
}

/** The label of an era choice with the Jalali year of `jdn` in that era. */
export function eraPreview(era: string, jdn: number): string {
  const year = fromJdn('jalali', jdn).y + (era === 'imperial' ? imperialOffset : 0);
  return t(era === 'imperial' ? 'settings.era.imperial' : 'settings.era.ordinary', { year: raw(numberText('jalali', year)) });
}

/** A message whose {year} is the year in the era and digits of its calendar. */
export function messageWithYear(
  key: string, calendar: Calendar, year: number, params: Record<string, string | number | ReturnType<typeof raw>> = {},
): string {
  return t(key, { ...params, year: raw(yearText(calendar, year)) });
}

/**
 * Two formatted ends joined by an en dash. In Persian text a Gregorian range
 * that holds Latin digits or letters is isolated left to right; one written
 * in Persian digits reads right to left like its sentence, its first end on
 * the right.
 */
export function rangeText(calendar: Calendar, first: string, second: string): string {
  const text = first + EN_DASH + second;
  return /[0-9A-Za-z]/.test(text) ? gregorianIsolated(calendar, text) : text;
}

// Names.

/** Jalali: the Persian name, or in English "Farvardin · Fravashi"; Gregorian: the English name. */
export function monthName(calendar: Calendar, month: number): string {
  if (calendar !== 'jalali') return gregorianMonths[month - 1];
  const entry = jalaliMonths[month - 1];
  return persian() ? entry.fa : `${entry.translit} · ${entry.en}`;
}

/** Quoted respelling or IPA between slashes, in English with the guide on. */
function pronunciationOf(respell: string | undefined, ipa: string | undefined): string {
  const guide = settings.data.pronunciation;
  if (persian() || guide === 'off') return '';
  if (guide === 'respell' && respell) return `\u201c${respell}\u201d`;
  return ipa ? `/${ipa}/` : '';
}

export function monthPronunciation(month: JalaliMonth): string {
  return pronunciationOf(month.respell, month.ipa);
}

export function weekdayName(index: number): string {
  const day = weekdays[index];
  return persian() ? day.fa : day.en;
}

/** The Persian initial, or the English name's first three letters. */
export function weekdayShort(index: number): string {
  return persian() ? weekdayInitials[index] : weekdays[index].en.slice(0, 3);
}

/** The event's title; in English with its transliteration when that differs. */
export function eventTitle(event: EventRecord): string {
  const title = event.title;
  if (persian()) return title?.fa ?? event.key;
  const english = title?.en ?? event.key;
  return event.translit && event.translit !== english ? `${english} · ${event.translit}` : english;
}

export function eventPronunciation(event: EventRecord): string {
  return pronunciationOf(event.pron_respell, event.pron_ipa);
}

/** The title of an occurrence; a substitute day names the group it is kept in. */
export function occurrenceTitle(occurrence: Occurrence): string {
  const group = occurrence.substituteGroup ?? (occurrence.group === undefined ? undefined : events.groups[occurrence.group]);
  const title = eventTitle(occurrence.info);
  if (!group) return title;
  const place = (persian() ? group.name?.fa : group.name?.en) ?? group.key;
  return t('event.substitute', { title: raw(title), place: raw(place) });
}

// Dates.

/** "March 21, 2025"; "1 Farvardin · Fravashi 1404" (Persian: "۱ فروردین ۱۴۰۴"). */
export function dateText(calendar: Calendar, date: CalendarDate): string {
  if (calendar !== 'jalali') return `${monthName(calendar, date.m)} ${numberText(calendar, date.d)}, ${numberText(calendar, date.y)}`;
  return `${numberText(calendar, date.d)} ${monthName(calendar, date.m)} ${yearText(calendar, date.y)}`;
}

export function dateTextOf(calendar: Calendar, jdn: number): string {
  return dateText(calendar, fromJdn(calendar, jdn));
}

export function weekdayDateText(calendar: Calendar, jdn: number): string {
  return weekdayDate(calendar, fromJdn(calendar, jdn), weekdayOf(jdn));
}

/** `weekdayDateText` of a date whose weekday (0 = Saturday) the caller has already: no engine call. */
export function weekdayDate(calendar: Calendar, date: CalendarDate, weekday: number): string {
  return weekdayName(weekday) + weekdaySeparator() + dateText(calendar, date);
}

/** "March 21"; "1 Farvardin · Fravashi". */
export function shortDateText(calendar: Calendar, jdn: number): string {
  const date = fromJdn(calendar, jdn);
  if (calendar !== 'jalali') return `${monthName(calendar, date.m)} ${numberText(calendar, date.d)}`;
  return `${numberText(calendar, date.d)} ${monthName(calendar, date.m)}`;
}

export function weekdayShortDateText(calendar: Calendar, jdn: number): string {
  return weekdayName(weekdayOf(jdn)) + weekdaySeparator() + shortDateText(calendar, jdn);
}

/**
 * A range of days: one day as its short date; days of one month as
 * "March 20–23" or "20–23 Farvardin"; anything else (other months, or the
 * same month of another year) as two short dates around a spaced en dash.
 */
export function dateRangeText(calendar: Calendar, first: number, last: number): string {
  if (first === last) return shortDateText(calendar, first);
  const a = fromJdn(calendar, first);
  const b = fromJdn(calendar, last);
  if (a.y === b.y && a.m === b.m) {
    if (calendar !== 'jalali') {
      return gregorianIsolated(calendar, `${monthName(calendar, a.m)} ${numberText(calendar, a.d)}${EN_DASH}${numberText(calendar, b.d)}`);
    }
    return `${rangeText(calendar, numberText(calendar, a.d), numberText(calendar, b.d))} ${monthName(calendar, a.m)}`;
  }
  return gregorianIsolated(calendar, `${shortDateText(calendar, first)} ${EN_DASH} ${shortDateText(calendar, last)}`);
}

/** "1404/01/05" (Jalali, era year, the setting's digits); "2025-03-25" (Gregorian). */
export function numericDate(calendar: Calendar, date: CalendarDate): string {
  if (calendar !== 'jalali') return `${numberText(calendar, date.y)}-${twoDigits(calendar, date.m)}-${twoDigits(calendar, date.d)}`;
  return `${yearText(calendar, date.y)}/${twoDigits(calendar, date.m)}/${twoDigits(calendar, date.d)}`;
}

/** "hh:mm" of the instant: local time, or UTC shifted by `offsetMinutes` (Tehran: 210). */
export function clockText(instant: Date | number, offsetMinutes?: number): string {
  let hours: number;
  let minutes: number;
  if (offsetMinutes === undefined) {
    const at = new Date(instant);
    [hours, minutes] = [at.getHours(), at.getMinutes()];
  } else {
    const at = new Date(+instant + offsetMinutes * 60_000);
    [hours, minutes] = [at.getUTCHours(), at.getUTCMinutes()];
  }
  return num(`${String(hours).padStart(2, '0')}:${String(minutes).padStart(2, '0')}`);
}

/** English ordinals (1st, 2nd, 3rd, 11th, 21st ...); in Persian the number, which the message suffixes. */
export function ordinal(n: number): string {
  if (persian()) return num(n);
  const lastTwo = Math.abs(n) % 100;
  const last = Math.abs(n) % 10;
  const suffix = lastTwo >= 11 && lastTwo <= 13 ? 'th' : (['th', 'st', 'nd', 'rd'][last] ?? 'th');
  return num(n) + suffix;
}

/** The event's year of origin, and its anniversary in the year of `jdn` once that year is later. */
export function originText(event: EventRecord, jdn: number): string {
  const origin = event.year_of_origin;
  if (!origin) return '';
  const label = yearLabel(origin.year, origin.calendar);
  const years = fromJdn(origin.calendar, jdn).y - origin.year;
  return years > 0 ? label + sep() + t('event.anniversary', { n: raw(ordinal(years)) }) : label;
}

/** The day the loaded event data was made, as a date in the main calendar; empty without it. */
export function dataDateText(): string {
  const createdAt = events.meta?.createdAt;
  if (createdAt === undefined || !Number.isFinite(createdAt)) return '';
  return dateTextOf(settings.data.primaryCalendar, localToday(createdAt));
}

/** "Last updated <date>" in the main calendar, for the loaded event data; empty without it. */
export function lastUpdatedText(): string {
  const date = dataDateText();
  return date ? t('data.lastUpdated', { date: raw(date) }) : '';
}
