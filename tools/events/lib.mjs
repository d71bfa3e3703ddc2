// Builders for the records of "events.json". Every group module writes its
// events and members through these, so that the file has one shape
// throughout and a typo in a rule is caught when the file is built.
import { gregorianToJdn, jdnToGregorian } from '../tables/sky.mjs';

export { gregorianToJdn, jdnToGregorian };

/** A source: a title and an https address. */
export const src = (title, url) => ({ title, url });

/** A Wikipedia article by the page name of its address, which may be percent-encoded; the title shows the name decoded. */
const wiki = (page) => src(`Wikipedia: ${decodeURIComponent(page).replace(/_/g, ' ')}`, `https://en.wikipedia.org/wiki/${page}`);
export { wiki };

/**
 * One event. `t` holds the texts: en/fa titles, se/sf summaries (English
 * and Persian), cat (category), imp (importance, 1 or 2), origin, src (list
 * of sources), tr (Latin transliteration), from/to (validity years as
 * [calendar, year]).
 */
export function ev(key, rule, t) {
  const e = {
    key,
    rule,
    category: t.cat ?? 'cultural',
    importance: t.imp ?? 2,
    title: { en: t.en, fa: t.fa },
  };
  if (t.tr) e.translit = t.tr;
  e.summary = { en: t.se, fa: t.sf };
  if (t.origin) e.origin = t.origin;
  e.sources = t.src;
  if (t.from) e.valid_from = { calendar: t.from[0], year: t.from[1] };
  if (t.to) e.valid_to = { calendar: t.to[0], year: t.to[1] };
  return e;
}

/** A member of a group: day_off (true or a list of day numbers), substitute policy, level. */
export function mem(event, o = {}) {
  const m = { event };
  if (o.off !== undefined) m.day_off = o.off;
  if (o.sub) m.substitute = o.sub;
  if (o.level !== undefined) m.level = o.level;
  return m;
}

/** Members for a group's own events, each at the level of its importance. */
export const ownMembers = (events) => events.map((e) => mem(e.key, { level: e.importance }));

// Rules, one constructor per kind, fields in the reader's order.
export const fixedG = (month, day, eve) => ({ kind: 'fixed', calendar: 'gregorian', month, day, ...(eve ? { eve: true } : {}) });
export const fixedJ = (month, day, eve) => ({ kind: 'fixed', calendar: 'jalali', month, day, ...(eve ? { eve: true } : {}) });
export const nth = (calendar, month, weekday, n) => ({ kind: 'nth_weekday', calendar, month, weekday, n });
export const weekdayBefore = (weekday, before, o = {}) => ({ kind: 'weekday_before', weekday, before, ...o });
export const span = (calendar, month, day, days) => ({ kind: 'span', calendar, month, day, days });
export const easter = (offset, o = {}) => ({ kind: 'easter', offset, ...o });
export const relative = (anchor, offset, o = {}) => ({ kind: 'relative', anchor, offset, ...o });
export const hebrew = (month, day, o = {}) => ({ kind: 'hebrew', month, day, ...o });
export const roshChodesh = (o = {}) => ({ kind: 'rosh_chodesh', ...o });
export const badi = (month, day, days) => ({ kind: 'badi', month, ...(day !== undefined ? { day } : {}), ...(days ? { days } : {}) });
export const badiTwin = (day) => ({ kind: 'badi_twin', day });
export const badiMonths = (day) => ({ kind: 'badi_months', day });
export const cycle = (epoch, period, offset = 0, days = 1) => ({ kind: 'cycle', epoch, period, ...(offset ? { offset } : {}), ...(days > 1 ? { days } : {}) });
export const chinese = (month, day, days) => ({ kind: 'chinese', month, day, ...(days > 1 ? { days } : {}) });
export const tibetan = (month, day, days) => ({ kind: 'tibetan', month, day, ...(days > 1 ? { days } : {}) });
export const crescent = (day, from, to, o = {}) => ({ kind: 'crescent', day, from, to, ...o });
export const japanEquinox = (season, offset = 0, days = 1) => ({ kind: 'japan_equinox', season, ...(offset ? { offset } : {}), ...(days > 1 ? { days } : {}) });
export const catholic = (feast) => ({ kind: 'catholic', feast });
export const panchang = (festival) => ({ kind: 'panchang', festival });
export const anchor = (calendar, month, day, year_offset) => ({ calendar, month, day, ...(year_offset ? { year_offset } : {}) });

/**
 * Events dated by the festival table, one per row [festival, English title,
 * Persian title, English summary, Persian summary, Wikipedia page,
 * importance]; the key is the festival's name with dashes.
 */
export const panchangEvents = (rows, origin, source) => rows.map(([festival, en, fa, se, sf, page, imp]) =>
  ev(festival.replace(/_/g, '-'), panchang(festival), { cat: 'cultural', imp, origin, en, fa, se, sf, src: [wiki(page), source] }));

/**
 * A Zoroastrian (Fasli) date as a Jalali month and day. The Fasli year of
 * Iran's Zoroastrians starts on 1 Farvardin like the Jalali year but has
 * twelve 30-day months and then the five Gatha days, so its day of the year
 * maps onto the Jalali months of 31 and 30 days. Month 13 stands for the
 * Gatha days (13/1 is the first of them, 25 Esfand).
 */
export function fasliToJalali(month, day) {
  const { month: m, day: d } = jalaliMonthDay((month - 1) * 30 + day); // 1..365
  return [m, d];
}

/**
 * Jalali month and day of day `dayOfYear` (1..366) of a Jalali year: six
 * months of 31 days, five of 30, and Esfand (29 or 30; day 366 is 30 Esfand
 * of a leap year). Throws outside the year.
 */
export function jalaliMonthDay(dayOfYear) {
  let rest = dayOfYear;
  for (let month = 1; month <= 12; month++) {
    const length = month <= 6 ? 31 : 30;
    if (rest >= 1 && rest <= length) return { month, day: rest };
    rest -= length;
  }
  throw new Error(`no Jalali day ${dayOfYear}`);
}

/**
 * A fixed day of the Julian calendar as Gregorian-dated pieces: one fixed
 * Gregorian rule for each run of years in which the Julian date falls on
 * the same Gregorian month and day (the gap grows by a day in 2100, 2200
 * and 2300), each with its validity years. Used by the churches that keep
 * the Julian calendar for their fixed feasts.
 */
export function julianPieces(month, day, firstYear = 1900, lastYear = 2321) {
  const pieces = [];
  for (let y = firstYear; y <= lastYear; y++) {
    const jdn = julianToJdn(y, month, day);
    const g = jdnToGregorian(jdn);
    const last = pieces[pieces.length - 1];
    if (last && last.month === g.month && last.day === g.day && last.to === g.year - 1) last.to = g.year;
    else pieces.push({ month: g.month, day: g.day, from: g.year, to: g.year });
  }
  return pieces;
}

/**
 * A fixed feast of the Julian calendar as keyed Gregorian rules, one for
 * each of its julianPieces: the first takes the plain key, later ones
 * "key-YEAR"; `years` holds each rule's validity years, the last left open.
 */
export function julianFeast(key, month, day, firstYear = 1900, lastYear = 2321) {
  return julianPieces(month, day, firstYear, lastYear).map((p, i) => ({
    key: i === 0 ? key : `${key}-${p.from}`,
    rule: fixedG(p.month, p.day),
    years: { from: ['gregorian', p.from], ...(p.to < lastYear ? { to: ['gregorian', p.to] } : {}) },
  }));
}

function julianToJdn(y, m, d) {
  const a = Math.floor((14 - m) / 12), yy = y + 4800 - a, mm = m + 12 * a - 3;
  return d + Math.floor((153 * mm + 2) / 5) + 365 * yy + Math.floor(yy / 4) - 32083;
}
