// The rules of a personal event's record, from the table of cases that the
// shell's tests read too (tests/unit/fixtures/personal-record-cases.json):
// the page refuses exactly what the shell refuses, for the same reason.
import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { personalEventFault } from './personalEvent';

interface RecordCase {
  name: string;
  fault: string | null;
  record: unknown;
}

const table = JSON.parse(
  readFileSync(new URL('../../tests/unit/fixtures/personal-record-cases.json', import.meta.url), 'utf8'),
) as { cases: RecordCase[] };

describe('the records the page refuses', () => {
  test.each(table.cases.map((found) => [found.name, found] as const))('%s', (_name, { record, fault }) => {
    expect(personalEventFault(record)).toBe(fault);
  });
});
