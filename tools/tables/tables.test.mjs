// The committed tables are what their generators compute, and the crescent
// rule agrees with Iran's record as its generator states. Skipped when
// astronomy-engine is not installed (`make deps` installs it).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
let astronomy = null;
try {
  astronomy = await import('astronomy-engine');
} catch {
  astronomy = null;
}
const skip = astronomy ? false : 'astronomy-engine is not installed';

for (const generator of ['gen-badi.mjs', 'gen-japan-equinox.mjs', 'gen-crescent.mjs']) {
  test(`${generator} reproduces the committed table byte for byte`, { skip }, () => {
    // Throws (exit 1, with the first differing line) when the file differs.
    execFileSync(process.execPath, [path.join(here, generator), '--check'], { stdio: 'pipe' });
  });
}

test('the crescent rule reproduces Iran\'s last 40 lunar years as stated', { skip }, async () => {
  const { measureAgreement, readRecord } = await import('./crescent-record.mjs');
  const { months, agree, misses } = measureAgreement(readRecord());
  assert.equal(months, 480);
  assert.equal(agree, 436, `misses: ${misses.join(' ')}`);
  const header = fs.readFileSync(path.join(here, 'gen-crescent.mjs'), 'utf8');
  assert.match(header, /gives 436 of 480\s+\/\/ lengths \(90\.8%\)/);
  // The record itself is the truth: the three months since 1437/11 that the
  // rule misses are exactly those the header names.
  const index = (label) => label.split('/').reduce((year, month) => year * 12 + Number(month), 0);
  const recent = misses.filter((m) => index(m) >= index('1437/11'));
  assert.deepEqual(recent, ['1443/9', '1446/4', '1447/4']);
});

// date-holidays dates Japan's equinox holidays with its own ephemeris
// (astronomia, after Meeus), independent of astronomy-engine.
test('the Japanese equinox tables agree with date-holidays for every year', async (t) => {
  let Holidays;
  try {
    Holidays = (await import('date-holidays')).default;
  } catch {
    t.skip('date-holidays is not installed');
    return;
  }
  const source = fs.readFileSync(path.join(here, '../../engine/src/calendars/japan_equinox_table.cpp'), 'utf8');
  const table = (name) => [...source.split(`${name} =`)[1].split('}};')[0].matchAll(/^\s+(\d+),/gm)].map((m) => +m[1]);
  const spring = table('japan_spring_equinox_days');
  const autumn = table('japan_autumn_equinox_days');
  assert.equal(spring.length, 322);
  assert.equal(autumn.length, 322);
  const japan = new Holidays('JP');
  for (let year = 2000; year <= 2321; year++) {
    const holidays = japan.getHolidays(year).filter((h) => !h.substitute);
    const day = (name) => Number(holidays.find((h) => h.name === name).date.slice(8, 10));
    assert.equal(spring[year - 2000], day('春分の日'), `spring ${year}`);
    assert.equal(autumn[year - 2000], day('秋分の日'), `autumn ${year}`);
  }
});
