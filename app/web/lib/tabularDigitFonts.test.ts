import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { expect, test } from 'vitest';

const tool = join(import.meta.dirname, '..', '..', '..', 'tools', 'tabular-digit-fonts.py');

test('the committed tabular-digit fonts draw the tabular digits of the installed Inter and Vazirmatn', () => {
  // After an upgrade of either font package this fails, naming the digits that differ, until the tool is run again.
  expect(() => execFileSync('/usr/bin/python3', [tool, '--check'], { encoding: 'utf8', stdio: 'pipe' })).not.toThrow();
}, 60_000);
