// A small evaluator of the event data, used only by the tests to compare the
// days off of the country groups with independent references. It follows
// the engine's rules for the kinds that the country groups use (fixed,
// nth_weekday, weekday_before, span, easter, relative, hebrew, crescent) and
// its substitute-day policies; the Hebrew dates come from @hebcal/core,
// Easter from date-easter and the Jalali dates from jalaali-js, so that the
// calendars themselves are the references' and not ours.
import { HDate } from '@hebcal/core';
import { gregorianEaster, orthodoxEaster } from 'date-easter';
import * as jalaali from 'jalaali-js';
import { gregorianToJdn, jdnToGregorian } from './lib.mjs';
import { monthStarts, TABLE_FIRST_DAY, TABLE_LAST_DAY } from './lunar-months.mjs';

const weekdayIndex = (jdn) => (((jdn + 2) % 7) + 7) % 7; // 0 = Saturday
const WEEKDAYS = ['sat', 'sun', 'mon', 'tue', 'wed', 'thu', 'fri'];
const mod = (a, n) => ((a % n) + n) % n;

function dateToJdn(calendar, y, m, d) {
  if (calendar === 'gregorian') {
    const g = jdnToGregorian(gregorianToJdn(y, m, d));
    return g.year === y && g.month === m && g.day === d ? gregorianToJdn(y, m, d) : null;
  }
  return jalaali.isValidJalaaliDate(y, m, d) ? jalaali.j2d(y, m, d) : null;
}
const yearOf = (calendar, jdn) => (calendar === 'gregorian' ? jdnToGregorian(jdn).year : jalaali.d2j(jdn).jy);
const monthLength = (calendar, y, m) => (calendar === 'gregorian' ? jdnToGregorian(gregorianToJdn(y, m + 1, 1) - 1).day : jalaali.jalaaliMonthLength(y, m));

// Easter Sunday of year `y` as a day number, Western or (by the Julian
// computus) Orthodox, from date-easter.
const easterDay = (y, orthodox) => {
  const e = orthodox ? orthodoxEaster(y) : gregorianEaster(y);
  return gregorianToJdn(e.year, e.month, e.day);
};

const run = (start, days, eve = false) => Array.from({ length: Math.max(days ?? 1, 1) }, (_, i) =>
  ({ observed: start + i, date: start + i - (eve ? 1 : 0), span: (days ?? 1) >= 2 ? i + 1 : 0 }));

function hebrewShift(e, shift) {
  const w = weekdayIndex(e);
  switch (shift) {
    case 'shoah': return w === 1 ? e + 1 : w === 6 ? e - 1 : e;
    case 'independence': return w === 6 ? e - 1 : w === 0 ? e - 2 : w === 2 ? e + 1 : e;
    case 'memorial': { const n = weekdayIndex(e + 1); return n === 6 ? e - 1 : n === 0 ? e - 2 : n === 2 ? e + 1 : e; }
    case 'sabbath_postponed': return w === 0 ? e + 1 : e;
    case 'thursday_before': return w === 0 ? e - 2 : e;
    case 'selichot': return e - (weekdayIndex(e + 3) + 4);
    default: return e;
  }
}

// hebcal numbers months like the rules: Nisan 1 ... Adar 12, Adar II 13.
function hebrewDates(rule, y) {
  const out = [];
  for (const h of [y + 3760, y + 3761]) {
    const leap = HDate.isLeapYear(h);
    let month = rule.month;
    if (rule.adar_i) { if (!leap) continue; } else if (month === 12 && leap) month = 13;
    if (month > (leap ? 13 : 12) || rule.day > HDate.daysInMonth(month, h)) continue;
    const e = hebrewShift(new HDate(rule.day, month, h).abs() + 1721425, rule.shift);
    if (jdnToGregorian(e).year === y) out.push(...run(e, rule.days));
  }
  return out;
}

function roshChodeshDates(rule, y) {
  const out = [];
  for (const h of [y + 3760, y + 3761]) {
    const last = HDate.isLeapYear(h) ? 13 : 12;
    for (let m = 1; m <= last; m++) {
      if (m === 7) continue; // 1 Tishri is the new year, not a new month
      if (rule.month != null && m !== (rule.month === 12 && last === 13 ? 13 : rule.month)) continue;
      const first = new HDate(1, m, h).abs() + 1721425;
      const long = HDate.daysInMonth(m === 1 ? last : m - 1, h) === 30;
      const start = long ? first - 1 : first;
      if (jdnToGregorian(start).year !== y) continue;
      out.push(...run(start, long && !rule.first_day_only ? 2 : 1));
    }
  }
  return out;
}

let lunar = null;
function lunarDay(jdn) {
  lunar ??= monthStarts();
  if (jdn < TABLE_FIRST_DAY || jdn > TABLE_LAST_DAY) return 0;
  let lo = 0, hi = lunar.length - 1;
  while (hi - lo > 1) { const mid = (lo + hi) >> 1; if (lunar[mid].start <= jdn) lo = mid; else hi = mid; }
  return jdn - lunar[lo].start + 1;
}

function crescentDates(rule, y) {
  const out = [];
  for (const j of [y - 622, y - 621]) {
    const a = dateToJdn('jalali', j, rule.from.month, rule.from.day), b = dateToJdn('jalali', j, rule.to.month, rule.to.day);
    if (a === null || b === null || a > b) continue;
    for (let d = a; d <= b; d++) {
      if (lunarDay(d) !== rule.day) continue;
      const s = d + (rule.offset ?? 0);
      if (jdnToGregorian(s).year === y) out.push(...run(s, rule.days, rule.eve));
      break;
    }
  }
  return out;
}

/** The runs of one rule in year `y` of its calendar; kinds the tests do not need give nothing. */
export function ruleDates(rule, y) {
  switch (rule.kind) {
    case 'fixed': { const d = dateToJdn(rule.calendar, y, rule.month, rule.day); return d === null ? [] : run(d, 1, rule.eve); }
    case 'nth_weekday': {
      const first = dateToJdn(rule.calendar, y, rule.month, 1);
      if (first === null || rule.n === 0) return [];
      const last = first + monthLength(rule.calendar, y, rule.month) - 1, wd = WEEKDAYS.indexOf(rule.weekday);
      const d = rule.n > 0 ? first + mod(wd - weekdayIndex(first), 7) + 7 * (rule.n - 1) : last - mod(weekdayIndex(last) - wd, 7) - 7 * (-rule.n - 1);
      return d < first || d > last ? [] : run(d, 1);
    }
    case 'weekday_before': {
      const b = rule.before, anchor = dateToJdn(b.calendar, y + (b.year_offset ?? 0), b.month, b.day);
      if (anchor === null) return [];
      const d = anchor - 1 - mod(weekdayIndex(anchor) - 1 - WEEKDAYS.indexOf(rule.weekday), 7) - 7 * (Math.max(rule.n ?? 1, 1) - 1);
      return (rule.days ?? 1) <= 1 ? run(d, 1, rule.eve) : run(d, rule.days);
    }
    case 'span': { const d = dateToJdn(rule.calendar, y, rule.month, rule.day); return d === null || rule.days === 0 ? [] : run(d, rule.days).map((r, i) => ({ ...r, span: i + 1 })); }
    case 'easter': {
      const start = easterDay(y, rule.orthodox) + rule.offset;
      if (rule.until) { const k = gregorianToJdn(y, rule.until.month, rule.until.day) - start; return k < 0 ? [] : run(start, Math.min(k, 254) + 1); }
      return run(start, rule.days);
    }
    case 'relative': { const a = rule.anchor, d = dateToJdn(a.calendar, y + (a.year_offset ?? 0), a.month, a.day); return d === null ? [] : run(d + rule.offset, rule.days, rule.eve); }
    case 'hebrew': return hebrewDates(rule, y);
    case 'rosh_chodesh': return roshChodeshDates(rule, y);
    case 'crescent': return crescentDates(rule, y);
    default: return [];
  }
}

const yearCalendar = (rule) => (['fixed', 'nth_weekday', 'span'].includes(rule.kind) ? rule.calendar
  : rule.kind === 'weekday_before' ? rule.before.calendar : rule.kind === 'relative' ? rule.anchor.calendar : 'gregorian');

const covers = (dayOff, span) => dayOff === true || (Array.isArray(dayOff) && dayOff.includes(Math.max(span, 1)));

/**
 * The days off that following `groupKeys` gives from `from` to `to` (day
 * numbers): [{ event, date, observed, substitute }], sorted by date.
 */
export function daysOff(data, groupKeys, from, to) {
  const groups = data.groups.filter((g) => groupKeys.includes(g.key));
  const events = new Map(data.events.map((e) => [e.key, e]));
  const records = [];
  const dayOffs = new Map();
  for (const g of groups) for (const m of g.events) if (m.day_off) dayOffs.set(m.event, [...(dayOffs.get(m.event) ?? []), m.day_off]);
  for (const [key, offs] of dayOffs) {
    const e = events.get(key), cal = yearCalendar(e.rule);
    for (let y = yearOf(cal, from - 7) - 1; y <= yearOf(cal, to + 7) + 1; y++) {
      let runs = ruleDates(e.rule, y);
      runs = runs.filter((r) => (!e.valid_from || yearOf(e.valid_from.calendar, r.observed) >= e.valid_from.year) &&
        (!e.valid_to || yearOf(e.valid_to.calendar, r.observed) <= e.valid_to.year));
      for (const o of data.overrides.filter((o) => o.event === key && o.action === 'move')) {
        const hit = runs.filter((r) => yearOf(o.year.calendar, r.observed) === o.year.year);
        if (hit.length === 0) continue;
        const delta = dateToJdn(o.date.calendar, o.date.year, o.date.month, o.date.day) - Math.min(...hit.map((r) => r.observed));
        for (const r of hit) { r.observed += delta; r.date += delta; }
      }
      for (const r of runs) if (offs.some((d) => covers(d, r.span)) && r.date >= from - 7 && r.date <= to + 7) records.push({ event: key, ...r });
    }
  }
  records.sort((a, b) => a.date - b.date);
  // Substitute days, group by group, as the engine makes them.
  const subs = [];
  for (const g of groups) {
    const policies = g.events.filter((m) => m.substitute && m.day_off);
    if (policies.length === 0) continue;
    const taken = records.filter((r) => g.events.some((m) => m.event === r.event && covers(m.day_off, r.span))).map((r) => r.date);
    for (const r of records) {
      const p = policies.find((m) => m.event === r.event && covers(m.day_off, r.span));
      if (!p) continue;
      const w = weekdayIndex(r.date);
      let s = null;
      if (p.substitute === 'nearest_weekday') s = w === 0 ? r.date - 1 : w === 1 ? r.date + 1 : null;
      else if (p.substitute === 'sunday_to_monday') s = w === 1 ? r.date + 1 : null;
      else if (w <= 1) { s = r.date; do { s += 1; } while (weekdayIndex(s) <= 1 || taken.includes(s)); }
      if (s === null) continue;
      taken.push(s);
      if (!subs.some((x) => x.event === r.event && x.date === s)) subs.push({ event: r.event, date: s, observed: r.observed, substitute: true });
    }
  }
  return [...records, ...subs].filter((r) => r.date >= from && r.date <= to).sort((a, b) => a.date - b.date);
}
