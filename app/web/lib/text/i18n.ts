/**
 * Localisation: message lookup with placeholders, digits, list separators and
 * reading direction in the page's current language (English or Persian).
 *
 * The current language is `language` (./language.svelte.ts), which the
 * settings store sets; every function here reads it at call time, so texts
 * rendered through them follow a change of language at once.
 */
import { language, setLanguage, type Locale } from './language.svelte';
import { messages, type MessageKey, type MessageTables } from './messages';

export { language, setLanguage, type Locale, type MessageKey };

/** The product's name in each language, and the lower-case slug used in file names. */
export const brand = {
  name: { en: 'Norvel', fa: 'نورول' },
  slug: 'norvel',
} as const;

/**
 * A placeholder value that is inserted unchanged: an already formatted piece
 * (a translated fragment, a date whose digits are already right) that must not
 * go through the digit conversion again.
 */
export class RawText {
  constructor(readonly text: string) {}
}

/** Wraps a text so that `t` inserts it unchanged. */
export function raw(text: string): RawText {
  return new RawText(text);
}

/**
 * Bidirectional isolates: a piece set left to right (a Latin date, a minus
 * sign before digits), or in the direction of its own first strong letter (a
 * title the user typed), inside a text of the other direction.
 */
export function isolateLtr(text: string): string {
  return `\u2066${text}\u2069`;
}
export function isolateFirstStrong(text: string): string {
  return `\u2068${text}\u2069`;
}

/** A placeholder value: numbers and texts get the page's digits, `RawText` stays as it is. */
export type MessageParam = number | string | RawText;
export type MessageParams = Readonly<Record<string, MessageParam>>;

const PERSIAN_ZERO = 0x06f0;
const ARABIC_INDIC_ZERO = 0x0660;

/**
 * The value as text with each ASCII digit 0-9 replaced by the Persian
 * (Extended Arabic-Indic) digit of the same value; signs, points, separators
 * and letters stay as they are.
 */
export function toPersianDigits(value: number | string): string {
  return String(value).replace(/[0-9]/g, (d) => String.fromCharCode(PERSIAN_ZERO + d.charCodeAt(0) - 48));
}

/**
 * The text with each Persian digit (U+06F0-U+06F9) and each Arabic-Indic
 * digit (U+0660-U+0669) replaced by the ASCII digit of the same value. Numbers
 * that the user types pass through this before they are parsed.
 */
export function toLatinDigits(text: string): string {
  return String(text).replace(/[\u06f0-\u06f9\u0660-\u0669]/g, (d) => {
    const code = d.charCodeAt(0);
    return String(code - (code >= PERSIAN_ZERO ? PERSIAN_ZERO : ARABIC_INDIC_ZERO));
  });
}

/** The separator between items of a list: Arabic comma for Persian, a middle dot otherwise. */
export function listSeparator(locale: string): string {
  return locale === 'fa' ? '، ' : ' · ';
}

/**
 * The interface language for a list of language tags (most preferred first):
 * the first tag whose primary subtag (before the first "-" or "_", trimmed,
 * lower-cased) is "en" or "fa"; Persian when none is.
 */
export function pickLocale(tags: readonly string[]): Locale {
  for (const tag of tags) {
    if (typeof tag !== 'string') continue;
    const primary = tag.split(/[-_]/, 1)[0].trim().toLowerCase();
    if (primary === 'en' || primary === 'fa') return primary;
  }
  return 'fa';
}

/** "{name}": an opening brace, one or more letters, digits or underscores, a closing brace. */
const PLACEHOLDER = /\{([\p{L}\p{N}_]+)\}/gu;

/**
 * The message for `key` in `locale`, filled. Rules, in order:
 * 1. The locale's own text; when that table has no entry, the English text;
 *    when English has none either, the key itself. An entry that is present
 *    but empty stays empty.
 * 2. Every "{brand}" becomes the product's name in the locale, always and
 *    before any parameter (so a parameter named "brand" never takes effect).
 * 3. With parameters, each placeholder whose name is a parameter is replaced
 *    by that value (`RawText` unchanged, anything else with the page's digits)
 *    in one pass: braces inside an inserted value are not expanded again.
 *    Placeholders without a parameter stay as written.
 */
export function formatMessage(
  tables: MessageTables,
  locale: Locale,
  persianDigits: boolean,
  key: string,
  params?: MessageParams,
): string {
  const text = (ownEntry(tables[locale], key) ?? ownEntry(tables.en, key) ?? key).replaceAll(
    '{brand}',
    brand.name[locale] ?? brand.name.en,
  );
  if (!params) return text;
  return text.replace(PLACEHOLDER, (placeholder, name: string) => {
    // Only the caller's own fields count: "{constructor}" is not a parameter.
    if (!Object.hasOwn(params, name)) return placeholder;
    const value = params[name];
    if (value === undefined || value === null) return placeholder;
    return paramText(value, persianDigits);
  });
}

/** A table's own entry for `key`; inherited object members are no messages. */
function ownEntry(table: Readonly<Record<string, string>> | undefined, key: string): string | undefined {
  return table && Object.hasOwn(table, key) ? table[key] : undefined;
}

function paramText(value: MessageParam, persianDigits: boolean): string {
  if (value instanceof RawText) return value.text;
  return persianDigits ? toPersianDigits(value) : String(value);
}

/** The message for `key` in the current language (see `formatMessage`). */
export function t(key: MessageKey | (string & {}), params?: MessageParams): string {
  return formatMessage(messages, language.locale, language.persianDigits, key, params);
}

/** The value as text, with Persian digits when the settings ask for them. */
export function num(value: number | string): string {
  return paramText(value, language.persianDigits);
}

/** The text of a placeholder value: a `RawText` unchanged, anything else through `num`. */
export function param(value: MessageParam): string {
  return paramText(value, language.persianDigits);
}

/** The reading direction of the current language. */
export function dir(): 'rtl' | 'ltr' {
  return language.locale === 'fa' ? 'rtl' : 'ltr';
}

/** The list separator of the current language. */
export function sep(): string {
  return listSeparator(language.locale);
}

/** The product's name in the current language. */
export function brandName(): string {
  return brand.name[language.locale];
}

/** The localisation object: the current language's properties and every helper above. */
export const i18n = {
  get locale(): Locale {
    return language.locale;
  },
  get dir(): 'rtl' | 'ltr' {
    return dir();
  },
  get sep(): string {
    return sep();
  },
  t,
  param,
  num,
  raw,
  listSeparator,
  toPersianDigits,
  toLatinDigits,
  pickLocale,
};
