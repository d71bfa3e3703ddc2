// "crescent" rules for holidays of the Hijri lunar calendar, with their
// validity years.
//
// A crescent rule names a lunar day and a window of Jalali month-and-days;
// each Jalali year it takes the first day in the window that is that lunar
// day. A lunar year is about eleven days shorter than the solar year, so a
// holiday drifts through the Jalali year and one window identifies the
// right lunar month for at most three consecutive years. This module walks
// every occurrence of a lunar date over the crescent table's years, groups
// consecutive Jalali years into runs whose dates fit one window, and gives
// each run its own rule bounded by `valid_from` and `valid_to` (Jalali).
// The months are the engine's own (lunar-months.mjs); windows still leave a
// margin on both sides, so that when a predicted month is corrected by a
// day in a later table the same rule keeps finding it.
import * as jalaali from 'jalaali-js';
import { monthStarts, TABLE_FIRST_DAY, TABLE_LAST_DAY } from './lunar-months.mjs';
import { ruleDates } from './occurrences.mjs';
import { jalaliMonthDay as monthDay } from './lib.mjs';

const WINDOW = 29; // days; a longer window could hold the same lunar day twice
const MARGIN = 3; // days kept free on each side of a run's dates where the year allows

/** Day of the Jalali year (1..366) and the year of a day number. */
function jalaliPosition(jdn) {
  const j = jalaali.d2j(jdn);
  return { year: j.jy, position: jalaali.j2d(j.jy, j.jm, j.jd) - jalaali.j2d(j.jy, 1, 1) + 1 };
}

/**
 * The dates of lunar day `day` of lunar month `month` (plus `offset` days)
 * that the table covers: [{ matched, observed }] as day numbers, where
 * `matched` is the lunar day and `observed` the holiday itself.
 */
export function lunarDates(month, day, offset = 0, starts = monthStarts()) {
  const out = [];
  for (let i = 0; i + 1 < starts.length; i++) {
    const s = starts[i];
    if (s.month !== month) continue;
    const length = starts[i + 1].start - s.start;
    if (day > length) continue;
    const matched = s.start + day - 1;
    if (matched < TABLE_FIRST_DAY || matched > TABLE_LAST_DAY) continue;
    out.push({ matched, observed: matched + offset });
  }
  return out;
}

/**
 * Runs of consecutive Jalali years whose matched days fit one window, each
 * as { from, to, firstYear, lastYear }. A run never holds two dates of one
 * Jalali year, and a date whose holiday falls in another Jalali year than
 * its matched day stands alone.
 */
export function windowRuns(dates) {
  const runs = [];
  let run = null;
  for (const d of dates) {
    const m = jalaliPosition(d.matched);
    const o = jalaliPosition(d.observed);
    const alone = m.year !== o.year || m.position > 365;
    const fits = run && !alone && !run.alone && m.year === run.lastYear + 1 &&
      Math.max(run.hi, m.position) - Math.min(run.lo, m.position) + 1 <= WINDOW - 2 * MARGIN;
    if (fits) {
      run.lastYear = m.year;
      run.lo = Math.min(run.lo, m.position);
      run.hi = Math.max(run.hi, m.position);
      run.observedLast = o.year;
    } else {
      run = { firstYear: m.year, lastYear: m.year, lo: m.position, hi: m.position, alone, observedFirst: o.year, observedLast: o.year };
      runs.push(run);
    }
  }
  return runs.map(placeWindow);
}

// Centres the window on the run's dates, inside the common year's 365 days;
// a lone date on 30 Esfand keeps a window of its own year that ends there.
function placeWindow(run) {
  if (run.hi === 366) {
    return { ...run, from: monthDay(366 - WINDOW + 1), to: { month: 12, day: 30 } };
  }
  const slack = WINDOW - (run.hi - run.lo + 1);
  let lo = run.lo - Math.floor(slack / 2);
  lo = Math.max(1, Math.min(lo, 365 - WINDOW + 1));
  if (run.alone) {
    // The matched day lies in the Jalali year after its holiday: keep the
    // window tight so that it cannot catch the same lunar day of the
    // holiday's own year, which lies about eleven days later in the year.
    lo = Math.max(1, run.lo - 2);
    return { ...run, from: monthDay(lo), to: monthDay(Math.min(365, run.hi + 2)) };
  }
  return { ...run, from: monthDay(lo), to: monthDay(lo + WINDOW - 1) };
}

/**
 * The rules of one lunar holiday: [{ keySuffix, rule, validFrom, validTo }].
 * Throws when the rules would not give back exactly the dates they stand for.
 */
export function crescentRules(month, day, offset = 0) {
  const starts = monthStarts();
  const dates = lunarDates(month, day, offset, starts);
  const runs = windowRuns(dates);
  // A holiday can fall twice in one Jalali year; the second rule of a year
  // takes the suffix "-2".
  const used = new Set();
  const rules = runs.map((r) => ({
    keySuffix: used.has(r.observedFirst) ? `${r.observedFirst}-2` : (used.add(r.observedFirst), String(r.observedFirst)),
    rule: { kind: 'crescent', day, from: r.from, to: r.to, ...(offset ? { offset } : {}) },
    validFrom: r.observedFirst,
    validTo: r.observedLast,
  }));
  // Each rule, evaluated as the engine does over the Gregorian years that
  // its Jalali years touch, inside its validity years.
  const produced = [];
  for (const r of rules) {
    for (let y = r.validFrom + 620; y <= r.validTo + 622; y++) {
      for (const run of ruleDates(r.rule, y)) {
        const jy = jalaliPosition(run.observed).year;
        if (jy >= r.validFrom && jy <= r.validTo) produced.push(run.observed);
      }
    }
  }
  const want = dates.map((d) => d.observed).sort((a, b) => a - b);
  produced.sort((a, b) => a - b);
  if (JSON.stringify(want) !== JSON.stringify(produced)) {
    throw new Error(`crescent rules for ${month}/${day}${offset ? `${offset >= 0 ? '+' : ''}${offset}` : ''} do not reproduce their dates`);
  }
  return rules;
}
