#!/usr/bin/env node
// Generates engine/src/calendars/panchang_table.cpp: the day of each Hindu, Sikh and
// Buddhist festival of the `Festival` vocabulary for the table years 2000 to
// 2321, computed from the astronomical lunisolar calendar of astro.js with
// the rules of festivals.js.
//
//   node tools/panchang/generate.js                 writes the table (about a minute)
//   node tools/panchang/generate.js --check FILE --years 2020-2030
//                                                   recomputes those years and compares
//   node tools/panchang/generate.js --dump --years 2024-2025
//                                                   prints every festival's dates
//
// A record holds the Gregorian month `month` and, per table year t, the day
// offset from the first of that month in year t (255: no day that year).
// Festivals whose day can fall on either side of New Year (Vaikuntha
// Ekadashi, Guru Gobind Singh's birthday, the Sahibzade days) take December
// as their month: table year t then holds the day that falls between
// December t and January t + 1.
import { writeFileSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import * as A from './astro.js';
import { FESTIVALS, HELPERS } from './festivals.js';
import { gregorianToJdn, jdnToGregorian, isoDate } from '../tables/sky.mjs';

export const FIRST_YEAR = 2000;
export const LAST_YEAR = 2321;
export const NO_DAY = 255;

const isoOf = (jdn) => {
  const { year, month, day } = jdnToGregorian(jdn);
  return isoDate([year, month, day]);
};
const weekdayOf = (jdn) => (jdn + 1) % 7;  // 0 Sunday
const middle = ([from, to]) => (from + to) / 2;

// Every day of one festival from `firstYear` to `lastYear` (Gregorian years
// of its instances, with a year's margin on either side).
export class FestivalCalculator {
  constructor(firstYear, lastYear) {
    this.firstYear = firstYear - 1;
    this.lastYear = lastYear + 1;
    this.calendar = new A.LunarCalendar(gregorianToJdn(this.firstYear, 1, 1) - 40, gregorianToJdn(this.lastYear + 1, 1, 1) + 40);
    this.places = new Map();
    this.memo = new Map();
    this.rules = new Map([...FESTIVALS, ...Object.entries(HELPERS)]);
  }

  place(name = 'delhi') {
    if (!this.places.has(name)) this.places.set(name, new A.Place(name));
    return this.places.get(name);
  }

  days(name) {
    if (!this.memo.has(name)) {
      const rule = this.rules.get(name);
      if (!rule) throw new Error(`no rule for ${name}`);
      this.memo.set(name, this.#compute(rule));
    }
    return this.memo.get(name);
  }

  #compute(rule) {
    switch (rule.kind) {
      case 'lunar': return this.#lunar(rule);
      case 'solar': return this.#solar(rule, (start) => [start + (rule.day ?? 1) - 1]);
      case 'tithiInSign': return this.#tithiInSign(rule);
      case 'solarStar': return this.#solar(rule, (start, end, place) => this.#solarStar(rule, start, end, place));
      case 'after': return this.days(rule.of).map((d) => d + rule.days);
      case 'holika': return this.#holika(rule);
      case 'weekdayBefore':
        return this.days(rule.of).map((d) => d - 1 - ((weekdayOf(d - 1) - rule.weekday + 7) % 7));
      default: throw new Error(`unknown rule kind ${rule.kind}`);
    }
  }

  #lunar(rule) {
    const place = this.place(rule.place);
    return this.calendar.nija(rule.month).map((m) =>
      A.observedDay(place, this.calendar.tithiSpan(m.index, rule.tithi), rule));
  }

  #holika(rule) {
    const place = this.place(rule.place);
    return this.calendar.nija(rule.month).map((m) => {
      const [start, end] = this.calendar.tithiSpan(m.index, 15);
      const day = A.observedDay(place, [start, end], { at: 'pradosha' });
      const bhadraEnd = (start + end) / 2;
      // A bhadra that ends before the night's last fifth leaves time for the
      // bonfire (in its tail, bhadra punchha); one that runs later does not.
      const lastFifth = A.nightFraction(place, day, 0.8);
      return bhadraEnd > lastFifth ? day + 1 : day;
    });
  }

  // The solar month beginning when the Sun enters `rule.sign`, once a year.
  #solar(rule, pick) {
    const place = this.place(rule.place);
    const out = [];
    for (let y = this.firstYear; y <= this.lastYear; y++) {
      const ingress = A.sankranti(rule.sign, A.midnightOf(gregorianToJdn(y, 1, 1)));
      const next = A.sankranti((rule.sign + 1) % 12, ingress + 1);
      const start = A.solarMonthStart(place, ingress, rule.rule);
      const end = A.solarMonthStart(place, next, rule.rule);  // first day of the next month
      out.push(...pick(start, end, place));
    }
    return out;
  }

  #tithiInSign(rule) {
    const place = this.place(rule.place);
    return this.calendar.months
      .map((m) => A.observedDay(place, this.calendar.tithiSpan(m.index, rule.tithi)))
      .filter((d) => A.rashiAt(place.sunrise(d)) === rule.sign);
  }

  // Days of the month on which the nakshatra is in force at the karmakala,
  // or, when it begins after one day's karmakala and ends before the next,
  // the day it begins.
  #starDays(star, from, to, place, at) {
    const k = A.KARMAKALA[at];
    const days = [];
    for (let d = from; d < to; d++) {
      const here = A.nakshatraAt(middle(k(place, d)));
      const next = A.nakshatraAt(middle(k(place, d + 1)));
      if (here === star || (here === (star + 26) % 27 && next === (star + 1) % 27)) days.push(d);
    }
    return days;
  }

  #solarStar(rule, start, end, place) {
    const days = this.#starDays(rule.star, start, end, place, rule.at);
    if (days.length === 0) throw new Error(`no nakshatra ${rule.star} in the solar month from ${isoOf(start)}`);
    if (rule.pick === 'onam') {
      // A Thiruvonam in the first four days of Chingam belongs to the
      // previous season's count; Onam is then the next one, when Chingam
      // holds a next one.
      return [days.find((d) => d - start >= 4) ?? days[0]];
    }
    return [days[days.length - 1]];
  }
}

// Lays one festival's days out as a table record over [first, last].
export function tabulate(name, days, first = FIRST_YEAR, last = LAST_YEAR) {
  const dates = days.map((jdn) => ({ jdn, ...jdnToGregorian(jdn) }));
  const wraps = dates.some((x) => x.month === 1) && dates.some((x) => x.month === 12);
  const months = dates.map((x) => x.month).filter((m) => !wraps || m >= 7);
  const month = Math.min(...months);
  const offsets = new Array(last - first + 1).fill(NO_DAY);
  for (const x of dates) {
    const t = x.month >= month ? x.year : x.year - 1;
    if (t < first || t > last) continue;
    const offset = x.jdn - gregorianToJdn(t, month, 1);
    if (offset < 0 || offset >= NO_DAY) throw new Error(`${name}: ${isoOf(x.jdn)} lies ${offset} days from its month`);
    if (offsets[t - first] !== NO_DAY) {
      throw new Error(`${name}: two days in table year ${t}: ${isoOf(gregorianToJdn(t, month, 1) + offsets[t - first])} and ${isoOf(x.jdn)}`);
    }
    offsets[t - first] = offset;
  }
  return { name, month, offsets };
}

export function computeTable(first = FIRST_YEAR, last = LAST_YEAR) {
  const calc = new FestivalCalculator(first, last);
  return FESTIVALS.map(([name]) => tabulate(name, calc.days(name), first, last));
}

function renderCpp(records) {
  const lines = [];
  lines.push('// Generated by tools/panchang/generate.js; do not edit. Regenerate with');
  lines.push('//   node tools/panchang/generate.js');
  lines.push('//');
  lines.push('// The day of each festival of the `Festival` vocabulary, record i for');
  lines.push('// festival code i, for the table years 2000 to 2321: the day is the first');
  lines.push('// of `month` in the table year plus the offset; 255 means no day that year.');
  lines.push('// Computed from the sidereal (Lahiri) Sun and Moon of astronomy-engine, tithis');
  lines.push('// at sunrise and the festivals\' own times of day for New Delhi in IST (the');
  lines.push('// Tamil and Malayalam solar-month festivals for Chennai and');
  lines.push('// Thiruvananthapuram), amanta months; each festival\'s rule and source is');
  lines.push('// listed in tools/panchang/festivals.js.');
  lines.push('#include "kavra/panchang_table.hpp"');
  lines.push('');
  lines.push('namespace kavra {');
  lines.push('');
  lines.push('const std::array<PanchangRecord, kPanchangFestivalCount> panchang_table = {{');
  for (const r of records) {
    lines.push(`    {"${r.name}", ${r.month}, 0, {{`);
    for (let i = 0; i < r.offsets.length; i += 10) {
      const chunk = r.offsets.slice(i, i + 10).map((o) => String(o).padStart(3, ' ')).join(',');
      lines.push(`        /* ${FIRST_YEAR + i} */ ${chunk},`);
    }
    lines.push('    }}},');
  }
  lines.push('}};');
  lines.push('');
  lines.push('}  // namespace kavra');
  lines.push('');
  return lines.join('\n');
}

// Reads the committed table back: name -> { month, offsets }.
export function readCpp(text) {
  const out = new Map();
  const re = /\{"([a-z_]+)", (\d+), 0, \{\{([^}]*)\}\}\}/g;
  let m;
  while ((m = re.exec(text)) !== null) {
    const offsets = m[3].replace(/\/\*[^*]*\*\//g, '').split(',').map((s) => s.trim()).filter(Boolean).map(Number);
    out.set(m[1], { month: Number(m[2]), offsets });
  }
  return out;
}

function parseYears(args) {
  const i = args.indexOf('--years');
  if (i < 0) return [FIRST_YEAR, LAST_YEAR];
  const [a, b] = args[i + 1].split('-').map(Number);
  return [Math.max(a, FIRST_YEAR), Math.min(b, LAST_YEAR)];
}

function main(args) {
  const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
  const [first, last] = parseYears(args);
  if (args.includes('--dump')) {
    const calc = new FestivalCalculator(first, last);
    for (const [name] of FESTIVALS) {
      const days = calc.days(name).filter((d) => { const { year } = jdnToGregorian(d); return year >= first && year <= last; });
      console.log(name.padEnd(30), days.map(isoOf).join(' '));
    }
    return 0;
  }
  const checkAt = args.indexOf('--check');
  if (checkAt >= 0) {
    const committed = readCpp(readFileSync(args[checkAt + 1], 'utf8'));
    const fresh = computeTable(first, last);
    let bad = 0;
    for (const r of fresh) {
      const c = committed.get(r.name);
      if (!c) { console.error(`${r.name}: missing from the committed table`); bad++; continue; }
      for (let t = first; t <= last; t++) {
        const o = r.offsets[t - first];
        const want = o === NO_DAY ? 'none' : isoOf(gregorianToJdn(t, r.month, 1) + o);
        const co = c.offsets[t - FIRST_YEAR];
        const have = co === NO_DAY ? 'none' : isoOf(gregorianToJdn(t, c.month, 1) + co);
        if (want !== have) { console.error(`${r.name} ${t}: committed ${have}, computed ${want}`); bad++; }
      }
    }
    console.log(bad === 0 ? `table matches for ${first}-${last}` : `${bad} differences`);
    return bad === 0 ? 0 : 1;
  }
  const records = computeTable(first, last);
  if (first !== FIRST_YEAR || last !== LAST_YEAR) throw new Error('the table is written for all years only');
  writeFileSync(path.join(root, 'engine/src/calendars/panchang_table.cpp'), renderCpp(records));
  return 0;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  process.exitCode = main(process.argv.slice(2));
}
