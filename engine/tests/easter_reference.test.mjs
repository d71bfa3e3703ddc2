// Western and Orthodox Easter of the engine against date-easter, an
// independent implementation of both computus, for 1583 to 3000 (Gregorian
// dates; Orthodox Easter is the Julian computus carried to the Gregorian
// calendar). KAVRA_EASTER names the engine's kavra-easter program.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const require = createRequire(fileURLToPath(new URL('../../tools/package.json', import.meta.url)));
const { gregorianEaster, orthodoxEaster } = require('date-easter');

test('Easter Sunday 1583..3000, Western and Orthodox', () => {
  const program = process.env.KAVRA_EASTER;
  assert.ok(program, 'KAVRA_EASTER must name the kavra-easter program');
  const lines = execFileSync(program, ['1583', '3000'], { encoding: 'utf8' }).trimEnd().split('\n');
  assert.equal(lines.length, 3000 - 1583 + 1);
  for (const line of lines) {
    const [year, wm, wd, om, od] = line.split(' ').map(Number);
    const western = gregorianEaster(year);
    const orthodox = orthodoxEaster(year);
    assert.deepEqual([wm, wd], [western.month, western.day], `Western Easter ${year}`);
    assert.deepEqual([om, od], [orthodox.month, orthodox.day], `Orthodox Easter ${year}`);
  }
});
