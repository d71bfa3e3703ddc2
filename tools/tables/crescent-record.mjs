// Iran's record of lunar month starts and the crescent-visibility rule that
// continues it past its end; shared by the generator of the crescent table
// and by its tests.
import fs from 'node:fs';
import path from 'node:path';
import { ROOT } from './emit.mjs';
import { crescentAt, gregorianToJdn } from './sky.mjs';

export const RECORD_PATH = path.join(ROOT, 'tools/data/iran-lunar-months.txt');

// The crescent counts as seen on an evening when Odeh's V at the best time
// exceeds this. Fitted to Iran's record: the best value on a 0.05 grid over
// the last 40 lunar years (Odeh's own boundary for sighting with optical aid
// is -0.96 and for the naked eye 2.0; Iran's decisions sit between them).
export const ODEH_V_THRESHOLD = 0.65;

// The record as [{ year, month, jdn }] in file order: one line per month,
// "YEAR/MONTH YYYY-MM-DD # sources", a leading "*" marking a month whose
// observed start differed from the printed calendar. Throws unless every
// month follows the one before it after 29 or 30 days.
export function readRecord(file = RECORD_PATH) {
  const months = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (line === '' || line.startsWith('#')) continue;
    const m = /^\*?(\d+)\/(\d+) (\d{4})-(\d\d)-(\d\d)(?: #.*)?$/.exec(line);
    if (!m) throw new Error(`unreadable record line: ${line}`);
    const month = { year: +m[1], month: +m[2], jdn: gregorianToJdn(+m[3], +m[4], +m[5]) };
    const prev = months.at(-1);
    if (prev) {
      const next = prev.month === 12 ? [prev.year + 1, 1] : [prev.year, prev.month + 1];
      const length = month.jdn - prev.jdn;
      if (month.year !== next[0] || month.month !== next[1] || (length !== 29 && length !== 30)) {
        throw new Error(`record breaks at ${line}`);
      }
    }
    months.push(month);
  }
  return months;
}

// Whether the crescent is seen in Tehran on the evening of civil day `jdn`.
export function crescentSeen(jdn) {
  const c = crescentAt(jdn);
  return c !== null && c.v > ODEH_V_THRESHOLD;
}

// The length of the month that starts on `startJdn`, as Iran reckons it: 29
// days when the crescent is seen on the evening of its 29th day, else 30.
export function predictedLength(startJdn) {
  return crescentSeen(startJdn + 28) ? 29 : 30;
}

// How well the rule reproduces the record's last `lunarYears` lunar years:
// for each month there, the length predicted from the recorded start against
// the recorded length. { months, agree, misses: ['1446/4', ...] }.
export function measureAgreement(record, lunarYears = 40) {
  const count = lunarYears * 12;
  const last = record.slice(record.length - count - 1);
  const misses = [];
  for (let i = 0; i < count; i++) {
    if (predictedLength(last[i].jdn) !== last[i + 1].jdn - last[i].jdn) {
      misses.push(`${last[i].year}/${last[i].month}`);
    }
  }
  return { months: count, agree: count - misses.length, misses };
}
