// The engine's own days off for the built-in data (the kavra-days-off tool,
// named by KAVRA_DAYS_OFF) against this directory's evaluator, which
// holidays.test.mjs holds against date-holidays, @hebcal/core and Iran's
// published calendar: every country group, 2000 to 2030.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { outputPath, GROUP_ORDER } from './build.mjs';
import { daysOff } from './occurrences.mjs';
import { gregorianToJdn } from './lib.mjs';

const tool = process.env.KAVRA_DAYS_OFF;
const data = JSON.parse(readFileSync(outputPath, 'utf8'));
const countries = GROUP_ORDER.filter((key) => data.groups.find((g) => g.key === key).kind === 'country');
const from = gregorianToJdn(2000, 1, 1), to = gregorianToJdn(2030, 12, 31);

for (const group of countries) {
  test(`${group}: the engine gives the same days off, 2000-2030`, { skip: !tool && 'KAVRA_DAYS_OFF is not set' }, () => {
    const engine = execFileSync(tool, [group, String(from), String(to)], { encoding: 'utf8' }).trim().split('\n').filter(Boolean);
    const ours = daysOff(data, [group], from, to).map((r) => `${r.date} ${r.event} ${r.substitute ? 1 : 0}`);
    const sort = (l) => [...l].sort();
    assert.deepEqual(sort(engine), sort(ours));
  });
}
