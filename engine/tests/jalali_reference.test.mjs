// The engine's day numbers against jalaali-js, an independent implementation
// of the 33-year break-year arithmetic and of the Gregorian day count.
//
// The engine reads the starts of Jalali years 1..1701 from its stored table of
// year lengths and computes every other year by the arithmetic. The table and
// the arithmetic agree everywhere except that the table gives year 1502 365
// days and year 1503 366: so the one start that differs is 1 Farvardin 1503,
// a day earlier in the table.
//
// KAVRA_DUMP_YEARS names the engine's kavra-dump-years program.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const require = createRequire(fileURLToPath(new URL('../../tools/package.json', import.meta.url)));
const jalaali = require('jalaali-js');

const dumpProgram = process.env.KAVRA_DUMP_YEARS;

function dump(args) {
  assert.ok(dumpProgram, 'KAVRA_DUMP_YEARS must name the kavra-dump-years program');
  const text = execFileSync(dumpProgram, args, { encoding: 'utf8', maxBuffer: 1 << 30 });
  return text.trimEnd().split('\n').map((line) => line.split(' ').map(Number));
}

test('year starts: the table and the 33-year arithmetic', () => {
  const rows = dump([]);
  const differences = [];
  let checked = 0;
  for (const [year, start, approximate] of rows) {
    const inTable = year >= 1 && year <= 1701;
    assert.equal(approximate, inTable ? 0 : 1, `approximate flag of year ${year}`);
    if (year > jalaali.MAX_JALAALI_YEAR) continue;  // 3178: the end of the supported days
    const reference = jalaali.j2d(year, 1, 1);
    checked += 1;
    if (start !== reference) differences.push([year, start, reference]);
  }
  assert.equal(checked, 3177 + 61 + 1);
  // Outside the table nothing may differ; inside it only 1503, one day early.
  assert.deepEqual(differences, [[1503, 2496914, 2496915]]);
  // The first day after the supported range follows the arithmetic's last year.
  const last = rows.at(-1);
  assert.deepEqual(last, [3178, jalaali.j2d(3177, 12, 29) + 1, 1]);
});

function checkGregorian(rows) {
  for (const [day, year, month, date] of rows) {
    const reference = jalaali.d2g(day);
    if (reference.gy !== year || reference.gm !== month || reference.gd !== date) {
      assert.fail(`day ${day}: engine ${year}-${month}-${date}, jalaali-js ${reference.gy}-${reference.gm}-${reference.gd}`);
    }
    if (jalaali.g2d(year, month, date) !== day) assert.fail(`g2d(${year}, ${month}, ${date}) is not ${day}`);
  }
}

test('Gregorian day numbers: every supported day', () => {
  const rows = dump(['gregorian', '1925675', '3108694', '1']);
  assert.equal(rows.length, 3108694 - 1925675 + 1);
  checkGregorian(rows);
});

test('Gregorian day numbers: a wide span, years before 1 included', () => {
  // jalaali-js holds from year -100100 (day -34839655) and stays exact in its
  // 32-bit steps up to about day 2 000 000 000 (year 5 470 000).
  checkGregorian(dump(['gregorian', '-34839655', '2000000000', '997']));
  checkGregorian(dump(['gregorian', String(jalaali.g2d(-401, 1, 1)), String(jalaali.g2d(2, 1, 1)), '1']));
});
