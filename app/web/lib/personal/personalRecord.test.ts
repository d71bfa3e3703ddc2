// The record the personal event form saves: the date of a new event in the
// chosen calendar (30 Esfand of a leap year among them), what an edit keeps,
// and the reminder time that is never stored empty.
import { beforeAll, describe, expect, test, vi } from 'vitest';
import { initEngine, toJdn } from '$lib/engine';
import { loadRealEngine } from '../../tests/unit/realEngine';
import { personalRecord, type PersonalFormFields } from './personalRecord';
import type { PersonalEvent } from '../stores/personalEvents.svelte';

vi.setConfig({ testTimeout: 60_000, hookTimeout: 60_000 });

beforeAll(async () => {
  loadRealEngine();
  await initEngine();
});

const fields = (changes: Partial<PersonalFormFields> = {}): PersonalFormFields => ({
  title: 'Birthday', calendar: 'jalali', repeat: 'yearly', remind: true, remindTime: '09:00', ...changes,
});
const stored: PersonalEvent = {
  id: '4b3f0c1e-8d2a-4f57-9a61-0c1d2e3f4a5b', title: 'Wedding', calendar: 'gregorian', year: 2020, month: 2, day: 29,
  repeat: 'yearly', remind: true, remindTime: '07:30',
};

describe('a new event', () => {
  test('takes its date from the day in the chosen calendar', () => {
    const esfand30 = toJdn('jalali', { y: 1403, m: 12, d: 30 });
    expect(personalRecord(fields(), esfand30, null)).toEqual({
      title: 'Birthday', calendar: 'jalali', year: 1403, month: 12, day: 30, repeat: 'yearly', remind: true, remindTime: '09:00',
    });
    expect(personalRecord(fields({ calendar: 'gregorian', repeat: 'once' }), esfand30, null)).toMatchObject({
      calendar: 'gregorian', year: 2025, month: 3, day: 20, repeat: 'once',
    });
  });

  test('a title of white space only saves nothing; a title is trimmed', () => {
    expect(personalRecord(fields({ title: ' \t ' }), 2460000, null)).toBeNull();
    expect(personalRecord(fields({ title: '  Party ' }), 2460000, null)?.title).toBe('Party');
  });
});

test('an edit keeps the id, calendar and date, whatever the day and calendar the form was on', () => {
  const record = personalRecord(fields({ title: 'Our wedding', repeat: 'once', remind: false, remindTime: '18:45' }), 2400000, stored);
  expect(record).toEqual({ ...stored, title: 'Our wedding', repeat: 'once', remind: false, remindTime: '18:45' });
});

describe('the reminder time is never stored empty', () => {
  test.each([
    ['empty, new event', '', null, '09:00'],
    ['empty, edited event keeps its time', '', stored, '07:30'],
    ['not a time, edited event keeps its time', '25:00', stored, '07:30'],
    ['empty, edited event whose own time was lost', '', { ...stored, remindTime: '' }, '09:00'],
    ['empty while reminders are off', '', stored, '07:30'],
  ])('%s', (_, entered, editing, kept) => {
    expect(personalRecord(fields({ remindTime: entered }), 2460000, editing)?.remindTime).toBe(kept);
  });
});
