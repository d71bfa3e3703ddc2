// The engine's Hebrew and Chinese dates against independent libraries:
// @hebcal/core for the Hebrew holidays and new months of every Gregorian year
// 1999 to 2321, lunar-javascript for the Chinese new years, leap months and
// festival days of every stored Chinese year, astronomy-engine for the new
// moons that begin the stored Chinese months, and a check that the Chinese
// table generator still reproduces the committed table.
//
// KAVRA_LUNISOLAR names the engine's kavra-lunisolar program. The suites are
// skipped when the npm dev dependencies of tools/ are not installed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const toolsDir = fileURLToPath(new URL('../../tools/', import.meta.url));
const haveModules = existsSync(`${toolsDir}node_modules/@hebcal/core`) && existsSync(`${toolsDir}node_modules/lunar-javascript`);
const skip = haveModules ? false : 'npm dev dependencies of tools/ are not installed';

const FIRST = 1999;
const LAST = 2321;

function engine(args) {
  const program = process.env.KAVRA_LUNISOLAR;
  assert.ok(program, 'KAVRA_LUNISOLAR must name the kavra-lunisolar program');
  const text = execFileSync(program, args.map(String), { encoding: 'utf8', maxBuffer: 1 << 26 });
  return text.trimEnd().split('\n').filter(Boolean).map((line) => line.split(' ').map(Number));
}

// Runs of a rule over the range: [start day number, days], by start.
const runs = (args) => engine([...args, FIRST, LAST]).map(([, start, days]) => [start, days]);

function dayNumber(year, month, day) {
  return Date.UTC(year, month - 1, day) / 86400000 + 2440588;
}

function gregorianYear(jdn) {
  return new Date((jdn - 2440588) * 86400000).getUTCFullYear();
}

test('Hebrew holidays against @hebcal/core, 1999 to 2321', { skip }, async () => {
  const { HebrewCalendar } = await import(`${toolsDir}node_modules/@hebcal/core/dist/esm/index.js`).catch(
    () => import('@hebcal/core'));
  // Hebrew years 5759 (from September 1998) to 6082 hold every day of the range.
  const events = [];
  for (let hy = FIRST + 3760; hy <= LAST + 3761; hy += 1) {
    for (const e of HebrewCalendar.getHolidaysForYearArray(hy, false)) {
      const jdn = e.getDate().abs() + 1721425;
      events.push({ desc: e.getDesc(), jdn });
    }
  }
  const days = (match, shift = 0, fromYear = FIRST) =>
    events
      .filter((e) => match(e.desc, e.jdn))
      .map((e) => e.jdn + shift)
      .filter((jdn) => gregorianYear(jdn) >= fromYear && gregorianYear(jdn) <= LAST)
      .sort((a, b) => a - b);
  const is = (name) => (desc) => desc === name;

  const cases = [
    // [what, engine rule (month day days shift adar_i), reference matcher, shift, from year]
    ['Rosh Hashana', [7, 1, 2, '-', 0], (d) => /^Rosh Hashana \d+$/.test(d)],
    ['Yom Kippur', [7, 10, 1, '-', 0], is('Yom Kippur')],
    ['Pesach', [1, 15, 8, '-', 0], is('Pesach I')],
    ['Shavuot', [3, 6, 2, '-', 0], is('Shavuot I')],
    // Hebcal lists the first candle on the eve of 25 Kislev.
    ['Chanukah', [9, 25, 8, '-', 0], is('Chanukah: 1 Candle'), 1],
    ['Purim (Adar II in leap years)', [12, 14, 1, '-', 0], is('Purim')],
    ['Purim Katan (Adar I)', [12, 14, 1, '-', 1], is('Purim Katan')],
    ["Ta'anit Esther", [12, 13, 1, 'thursday_before', 0], is("Ta'anit Esther")],
    // A fast that falls on the Sabbath (day number mod 7 = 5) is kept the next
    // day, which hebcal lists apart as "(observed)".
    ["Tish'a B'Av", [5, 9, 1, 'sabbath_postponed', 0],
      (d, jdn) => d === "Tish'a B'Av (observed)" || (d === "Tish'a B'Av" && jdn % 7 !== 5)],
    ['Yom HaShoah', [1, 27, 1, 'shoah', 0], is('Yom HaShoah')],
    // Before 2004 the Monday postponement was not yet law; hebcal keeps the
    // older rule for those years, the engine the present one throughout.
    ["Yom HaAtzma'ut", [2, 5, 1, 'independence', 0], is("Yom HaAtzma'ut"), 0, 2004],
    ['Yom HaZikaron', [2, 4, 1, 'memorial', 0], is('Yom HaZikaron'), 0, 2004],
    ['Leil Selichot', [7, 1, 1, 'selichot', 0], is('Leil Selichot')],
  ];
  for (const [what, rule, match, shift = 0, fromYear = FIRST] of cases) {
    const ours = runs(['hebrew', ...rule]).filter(([start]) => gregorianYear(start) >= fromYear);
    const expected = days(match, shift, fromYear);
    assert.ok(expected.length > 100, `${what}: reference has dates`);
    assert.deepEqual(ours.map(([start]) => start), expected, what);
    for (const [, n] of ours) assert.equal(n, rule[2], `${what}: run length`);
  }
  // The last day of Chanukah, which depends on the length of Kislev.
  const chanukahEnds = runs(['hebrew', 9, 25, 8, '-', 0]).map(([start]) => start + 7);
  const eighthDays = events.filter((e) => e.desc === 'Chanukah: 8th Day').map((e) => e.jdn);
  for (const end of chanukahEnds) assert.ok(eighthDays.includes(end), `Chanukah ends on day ${end}`);

  // Every Rosh Chodesh day of the range.
  const lo = dayNumber(FIRST, 1, 1);
  const hi = dayNumber(LAST, 12, 31);
  const ourNewMonths = runs(['rosh_chodesh', '-', 0])
    .flatMap(([start, n]) => Array.from({ length: n }, (_, i) => start + i))
    .filter((d) => d >= lo && d <= hi)
    .sort((a, b) => a - b);
  const theirNewMonths = events
    .filter((e) => e.desc.startsWith('Rosh Chodesh '))
    .map((e) => e.jdn)
    .filter((d) => d >= lo && d <= hi)
    .sort((a, b) => a - b);
  assert.deepEqual(ourNewMonths, theirNewMonths, 'Rosh Chodesh days');
});

test('Chinese new years, leap months and festivals against lunar-javascript', { skip }, async () => {
  const { default: lunar } = await import(`${toolsDir}node_modules/lunar-javascript/index.js`);
  const { Lunar, LunarYear } = lunar;
  const jdnOf = (solar) => Math.round(solar.getJulianDay() + 0.5);

  const years = engine(['chinese-years']);
  assert.equal(years.length, LAST - FIRST + 1);
  for (const [year, newYear, leap] of years) {
    assert.equal(newYear, jdnOf(Lunar.fromYmd(year, 1, 1).getSolar()), `new year ${year}`);
    assert.equal(leap, LunarYear.fromYear(year).getLeapMonth(), `leap month ${year}`);
  }
  // Days inside the year: the Mid-Autumn Festival (8/15) and Laba (12/8,
  // often in the next Gregorian year).
  for (const [month, day] of [[8, 15], [12, 8], [5, 5]]) {
    const ours = runs(['chinese', month, day, 1]).map(([start]) => start);
    const theirs = [];
    for (let c = FIRST; c <= LAST; c += 1) {
      const jdn = jdnOf(Lunar.fromYmd(c, month, day).getSolar());
      if (gregorianYear(jdn) <= LAST) theirs.push(jdn);
    }
    assert.deepEqual(ours, theirs, `${month}/${day}`);
  }
});

// A Chinese month begins on the day (China standard time, UTC+8) of its new
// moon. astronomy-engine computes the new moons independently of the table's
// source. A new moon within five minutes of midnight is too close for two
// ephemerides to settle: such a month may differ, and the few that do are
// counted; every other month must agree.
test('Chinese month starts fall on the new moon of astronomy-engine', { skip }, async () => {
  const Astronomy = await import(`${toolsDir}node_modules/astronomy-engine/esm/astronomy.js`);
  const unsettled = [];
  const months = engine(['chinese-months']);
  for (const [year, position, first] of months) {
    const searchFrom = new Date((first - 3 - 2440587.5) * 86400000);
    const newMoon = Astronomy.SearchMoonPhase(0, searchFrom, 10).date.getTime();
    const chinaMs = newMoon + 8 * 3600000;
    if (Math.floor(chinaMs / 86400000) + 2440588 === first) continue;
    const msIntoDay = ((chinaMs % 86400000) + 86400000) % 86400000;
    const nearMidnight = Math.min(msIntoDay, 86400000 - msIntoDay) < 300000;
    assert.ok(nearMidnight, `month ${position} of ${year} does not begin on its new moon`);
    unsettled.push(`${year}/${position}`);
  }
  assert.ok(months.length > 3900, `months: ${months.length}`);
  assert.ok(unsettled.length <= 3, `months near midnight that differ: ${unsettled.join(' ')}`);
});

test('the Chinese table generator reproduces the committed table', { skip }, async () => {
  const { renderChineseYears, OUTPUT } = await import(`${toolsDir}gen-chinese-tables.mjs`);
  assert.equal(renderChineseYears(), readFileSync(OUTPUT, 'utf8'));
});
