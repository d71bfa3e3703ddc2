/**
 * The record that the personal event form saves. A new event takes its
 * year, month and day from the form's day in the chosen calendar; an edited
 * one keeps its id, calendar and date. The reminder time is always a time:
 * the form hands over only times, and anything else that reaches here keeps
 * the edited event's time, or "09:00" for a new event, so that no row reads
 * "reminder at " with nothing after it and the shell never reminds at a time
 * nobody chose.
 */
import { fromJdn } from '$lib/engine';
import type { PersonalEvent } from './personalEvent';

export const defaultReminderTime = '09:00';

/** Two-digit hours 00-23, a colon, two-digit minutes 00-59. */
export function isReminderTime(text: unknown): text is string {
  return typeof text === 'string' && /^([01]\d|2[0-3]):[0-5]\d$/.test(text);
}

/** The time to keep when the field holds none: the edited event's own, else "09:00". */
export function fallbackReminderTime(editing: PersonalEvent | null): string {
  return editing && isReminderTime(editing.remindTime) ? editing.remindTime : defaultReminderTime;
}

/** What the form holds when it is submitted. */
export interface PersonalFormFields {
  title: string;
  calendar: 'jalali' | 'gregorian';
  repeat: 'yearly' | 'once';
  remind: boolean;
  /** the time field's value: "HH:MM", or empty when cleared */
  remindTime: string;
}

/**
 * The record to save, or null when the title is only white space. `jdn` is
 * the day the form was opened on (used for a new event only).
 */
export function personalRecord(
  fields: PersonalFormFields, jdn: number, editing: PersonalEvent | null,
): Omit<PersonalEvent, 'id'> | PersonalEvent | null {
  const title = fields.title.trim();
  if (title === '') return null;
  const remindTime = isReminderTime(fields.remindTime) ? fields.remindTime : fallbackReminderTime(editing);
  const common = { title, repeat: fields.repeat, remind: fields.remind, remindTime };
  if (editing) return { ...editing, ...common };
  const date = fromJdn(fields.calendar, jdn);
  return { ...common, calendar: fields.calendar, year: date.y, month: date.m, day: date.d };
}
