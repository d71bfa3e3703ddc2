// The committed festival table is what the generator computes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const haveModules = existsSync(path.join(root, 'tools/node_modules/astronomy-engine'));

test('the generator reproduces engine/src/calendars/panchang_table.cpp', { skip: !haveModules && 'tools/node_modules is not installed' }, async () => {
  const { computeTable, readCpp, FIRST_YEAR } = await import('./generate.js');
  const committed = readCpp(readFileSync(path.join(root, 'engine/src/calendars/panchang_table.cpp'), 'utf8'));
  const fresh = computeTable();
  assert.equal(committed.size, fresh.length);
  for (const record of fresh) {
    const stored = committed.get(record.name);
    assert.ok(stored, `${record.name} is in the committed table`);
    assert.equal(stored.month, record.month, `${record.name} month`);
    for (let i = 0; i < record.offsets.length; i++) {
      assert.equal(stored.offsets[i], record.offsets[i], `${record.name} ${FIRST_YEAR + i}`);
    }
  }
});
