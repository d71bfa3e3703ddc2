// The first days of the Hijri lunar months in Iran's reckoning, as day
// numbers, from November 1999 to the end of the crescent table (February
// 2322). Observed and published months come from the reference list
// iran-lunar-months.txt beside this file (the months that Iran's
// calendar authorities announced); later months are placed two days after
// the astronomical new moon (Tehran time), which is close enough to
// pick the right lunar month for a rule's Jalali window: the engine's own
// crescent table gives the exact day when the rule is evaluated.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import * as Astronomy from 'astronomy-engine';
import { gregorianToJdn } from './lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const referencePath = path.join(here, 'iran-lunar-months.txt');
export const publishedPath = path.join(here, 'iran-lunar-months-published.txt');

export const TABLE_FIRST_DAY = 2451493; // 10 November 1999, 1 Sha'ban 1420
export const TABLE_LAST_DAY = 2569097; // 18 February 2322

/**
 * The observed month starts, then those of the official calendar not yet
 * observed (iran-lunar-months-published.txt): Map "year/month" -> day number.
 */
export function observedMonthStarts(text = readFileSync(referencePath, 'utf8') + readFileSync(publishedPath, 'utf8')) {
  const starts = new Map();
  for (const line of text.split('\n')) {
    const m = /^(\d+)\/(\d+)\s+(\d{4})-(\d{2})-(\d{2})/.exec(line);
    if (m) starts.set(`${+m[1]}/${+m[2]}`, gregorianToJdn(+m[3], +m[4], +m[5]));
  }
  return starts;
}

/**
 * Every month start from 1 Sha'ban 1420 to past the table's end, as a list
 * of { year, month, start } in order. Observed where known, else predicted.
 */
export function monthStarts() {
  const observed = observedMonthStarts();
  const list = [];
  let year = 1420, month = 8;
  let start = observed.get('1420/8');
  for (;;) {
    list.push({ year, month, start });
    if (start > TABLE_LAST_DAY + 60) break;
    month += 1;
    if (month === 13) { month = 1; year += 1; }
    const known = observed.get(`${year}/${month}`);
    start = known ?? predictedStart(start);
  }
  return list;
}

// The next month's first day after a month that began on `previous`: the day
// two days after the conjunction that follows it (Tehran local time, UTC+3:30).
function predictedStart(previous) {
  const from = jdnToDate(previous + 20);
  const moon = Astronomy.SearchMoonPhase(0, from, 20);
  const tehran = new Date(moon.date.getTime() + 3.5 * 3600 * 1000);
  const conjunctionDay = gregorianToJdn(tehran.getUTCFullYear(), tehran.getUTCMonth() + 1, tehran.getUTCDate());
  // The crescent is seldom seen on the evening of the conjunction day, so
  // the month begins two days after it: over the observed months of
  // 1380-1447 this lands on the announced day six times in seven and is
  // never more than a day out.
  return conjunctionDay + 2;
}

function jdnToDate(jdn) {
  return new Date(Date.UTC(2000, 0, 1) + (jdn - 2451545) * 86400000);
}
