// The built-in data against independent references: the days off of the
// country groups against date-holidays (2024-2026), the Jewish days against
// @hebcal/core, and Iran's official holidays of 1403-1405 against the
// published calendar (fixtures/iran-official-holidays.txt).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import Holidays from 'date-holidays';
import { HebrewCalendar } from '@hebcal/core';
import * as jalaali from 'jalaali-js';
import { outputPath } from './build.mjs';
import { daysOff, ruleDates } from './occurrences.mjs';
import { gregorianToJdn, jdnToGregorian } from './lib.mjs';

const data = JSON.parse(readFileSync(outputPath, 'utf8'));
const iso = (jdn) => { const g = jdnToGregorian(jdn); return `${g.year}-${String(g.month).padStart(2, '0')}-${String(g.day).padStart(2, '0')}`; };
const YEARS = [2024, 2025, 2026];

// Country groups and the date-holidays calendars they are checked against.
// Differences that the law explains are listed by event key (ours) or by
// holiday name (the reference's), each with its reason; an unexplained
// difference, or an explanation that no longer applies, fails the test.
const COUNTRIES = [
  { group: 'united-states', country: 'US' },
  { group: 'canada', country: 'CA', ours: {
    // date-holidays lists at the national level only what every province
    // keeps; the group follows the ten general holidays of the Canada Labour
    // Code, s. 166, which federally regulated workplaces observe.
    'victoria-day': 'Canada Labour Code general holiday, not statutory in every province',
    'truth-and-reconciliation-day': 'Canada Labour Code general holiday since 2021',
    'thanksgiving-ca': 'Canada Labour Code general holiday, not statutory in every province',
    'remembrance-day': 'Canada Labour Code general holiday, not statutory in every province',
    'boxing-day': 'Canada Labour Code general holiday, not statutory in every province',
  } },
  // England and Wales; Scotland and Northern Ireland add and move days.
  { group: 'united-kingdom', country: 'GB', region: 'ENG' },
  { group: 'germany', country: 'DE' },
  { group: 'france', country: 'FR' },
  // Easter Saturday and Sunday, which date-holidays also lists, fall on the
  // weekend and drop out of the comparison of working days.
  { group: 'australia', country: 'AU' },
  // Israel rests on Friday and Saturday; every day is compared.
  { group: 'israel', country: 'IL', allDays: true },
];

for (const c of COUNTRIES) {
  test(`${c.group}: days off 2024-2026 agree with date-holidays ${c.country}${c.region ? `-${c.region}` : ''}`, () => {
    const reference = new Holidays(c.country, c.region);
    const weekday = (day) => c.allDays || new Date(`${day}T12:00:00Z`).getUTCDay() % 6 !== 0;
    const unexplained = [];
    const used = new Set();
    for (const year of YEARS) {
      const ours = new Map();
      for (const r of daysOff(data, [c.group], gregorianToJdn(year, 1, 1), gregorianToJdn(year, 12, 31))) {
        if (weekday(iso(r.date))) ours.set(iso(r.date), r.event);
      }
      const theirs = new Map();
      for (const h of reference.getHolidays(year)) if (h.type === 'public' && weekday(h.date.slice(0, 10))) theirs.set(h.date.slice(0, 10), h.name);
      for (const [day, event] of ours) {
        if (theirs.has(day)) continue;
        if (c.ours?.[event]) used.add(event); else unexplained.push(`only ours: ${day} ${event}`);
      }
      for (const [day, name] of theirs) if (!ours.has(day)) unexplained.push(`only date-holidays: ${day} ${name}`);
    }
    assert.deepEqual(unexplained, []);
    assert.deepEqual(Object.keys(c.ours ?? {}).filter((k) => !used.has(k)), [], 'explanations that no longer apply');
  });
}

// Our keys and the descriptions @hebcal/core gives the same days (Israel
// schedule); a list means every day of that kind.
const HEBCAL = {
  'rosh-hashanah': /^Rosh Hashana \d+$/, 'fast-of-gedaliah': 'Tzom Gedaliah', 'yom-kippur': 'Yom Kippur', sukkot: 'Sukkot I',
  'shemini-atzeret': 'Shmini Atzeret', hanukkah: 'Chanukah: 2 Candles', 'tenth-of-tevet': "Asara B'Tevet", 'tu-bishvat': 'Tu BiShvat',
  'fast-of-esther': "Ta'anit Esther", purim: 'Purim', 'shushan-purim': 'Shushan Purim', 'purim-katan': 'Purim Katan', pesach: 'Pesach I',
  'yom-hashoah': 'Yom HaShoah', 'yom-hazikaron': 'Yom HaZikaron', 'yom-haatzmaut': "Yom HaAtzma'ut", 'lag-baomer': 'Lag BaOmer',
  'yom-yerushalayim': 'Yom Yerushalayim', shavuot: 'Shavuot', 'seventeenth-of-tammuz': 'Tzom Tammuz', 'tisha-bav': "Tish'a B'Av",
  'tu-bav': "Tu B'Av", 'leil-selichot': 'Leil Selichot', sigd: 'Sigd', 'chag-habanot': 'Chag HaBanot', 'rosh-chodesh': /^Rosh Chodesh /,
  'rabin-memorial': 'Yitzhak Rabin Memorial Day',
};

// Known differences, with the reason, as [key, our day, hebcal's day].
const HEBCAL_EXPLAINED = [
  // 12 Cheshvan 5787 is a Friday; the state keeps the day on Thursday, which
  // no Hebrew shift policy can say without also moving Sundays or Mondays.
  ['rabin-memorial', '2026-10-23', '2026-10-22'],
];

test('Jewish days 2024-2026 agree with @hebcal/core', () => {
  const events = new Map(data.events.map((e) => [e.key, e]));
  const problems = [];
  for (const year of YEARS) {
    const hebcal = HebrewCalendar.calendar({ year, isHebrewYear: false, il: true });
    for (const [key, desc] of Object.entries(HEBCAL)) {
      const theirs = hebcal.filter((e) => (desc instanceof RegExp ? desc.test(e.getDesc()) : e.getDesc() === desc))
        .map((e) => e.getDate().greg().toISOString().slice(0, 10));
      const rule = events.get(key).rule;
      // A multi-day run stands for one day of hebcal's, its first; Rosh
      // Chodesh days hebcal lists one by one, each in its own year.
      const ours = key === 'rosh-chodesh'
        ? [...ruleDates(rule, year - 1), ...ruleDates(rule, year)].map((r) => iso(r.observed)).filter((d) => d.startsWith(`${year}-`))
        : ruleDates(rule, year).filter((r) => r.span <= 1).map((r) => iso(r.observed));
      const a = [...new Set(ours)].sort(), b = [...new Set(theirs)].sort();
      if (JSON.stringify(a) === JSON.stringify(b)) continue;
      if (HEBCAL_EXPLAINED.some(([k, o, t]) => k === key && JSON.stringify(a) === JSON.stringify([o]) && JSON.stringify(b) === JSON.stringify([t]))) continue;
      problems.push(`${year} ${key}: ours ${a} hebcal ${b}`);
    }
  }
  assert.deepEqual(problems, []);
});

test('Iran: the official holidays of 1403-1405 as published', () => {
  const lines = readFileSync(new URL('./fixtures/iran-official-holidays.txt', import.meta.url), 'utf8').split('\n').filter((l) => l && !l.startsWith('#'));
  const complete = new Map(lines.filter((l) => l.startsWith('complete ')).map((l) => l.split(' ').slice(1).map(Number)));
  const expected = lines.filter((l) => !l.startsWith('complete ')).map((l) => l.split(' '));
  const base = (key) => key.replace(/-\d{4}(-2)?$/, '');
  const problems = [];
  for (const year of [1403, 1404, 1405]) {
    const ours = daysOff(data, ['iran'], jalaali.j2d(year, 1, 1), jalaali.j2d(year + 1, 1, 1) - 1).map((r) => {
      const j = jalaali.d2j(r.date);
      return `${j.jy}/${String(j.jm).padStart(2, '0')}/${String(j.jd).padStart(2, '0')} ${base(r.event)}`;
    });
    const published = expected.filter(([d]) => d.startsWith(`${year}/`)).map(([d, k]) => `${d} ${k}`);
    for (const p of published) if (!ours.includes(p)) problems.push(`missing ${p}`);
    const through = complete.get(year) ?? 0;
    for (const o of ours) if (Number(o.slice(5, 7)) <= through && !published.includes(o)) problems.push(`not published: ${o}`);
  }
  assert.deepEqual(problems, []);
});
