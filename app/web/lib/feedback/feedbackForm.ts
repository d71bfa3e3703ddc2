/**
 * The feedback form's checks and the entry it hands to the feedback queue.
 */
import type { FeedbackEntry } from './feedbackSubmission';

/** The form's subjects, in the order of its select. */
export const feedbackSubjects = ['wrongDate', 'suggestion', 'bug', 'other'] as const;
export type FeedbackSubject = (typeof feedbackSubjects)[number];

/** The form's fields as typed. */
export interface FeedbackForm {
  name: string;
  email: string;
  subject: FeedbackSubject;
  detail: string;
  message: string;
  diagnostics: boolean;
  /** the hidden field only automated form fillers fill */
  honeypot: string;
}

/**
 * An e-mail address as typed (not trimmed) is valid when empty, or when it
 * is: one or more characters that are neither white space nor "@", one "@",
 * one or more such characters, a full stop, one or more such characters to
 * the end (which may hold further full stops). Checked in one pass rather
 * than by a pattern whose backtracking grows with the square of the length.
 */
export function isValidEmail(email: string): boolean {
  if (email === '') return true;
  if (/\s/.test(email)) return false;
  const parts = email.split('@');
  if (parts.length !== 2) return false;
  const [local, domain] = parts;
  // A full stop with at least one character on each side of it.
  return local.length > 0 && domain.slice(1, -1).includes('.');
}

/** The subject detail for a route's `about` text: a day's date text preselects "wrongDate". */
export function subjectFor(about: string | undefined): { subject: FeedbackSubject; detail: string } {
  return about ? { subject: 'wrongDate', detail: about } : { subject: 'suggestion', detail: '' };
}

/**
 * Why the form may not be sent: a filled honeypot (said to nobody), a
 * message of white space only, or an invalid e-mail; undefined when it may.
 */
export function whyNotSent(form: FeedbackForm): 'honeypot' | 'message' | 'email' | undefined {
  if (form.honeypot !== '') return 'honeypot';
  if (form.message.trim() === '') return 'message';
  if (!isValidEmail(form.email)) return 'email';
  return undefined;
}

/**
 * The entry to queue, or null when nothing may be sent (`whyNotSent`).
 * `subjectLabel` is the subject's text in the page language.
 */
export function entryFromForm(form: FeedbackForm, subjectLabel: string, locale: string): Omit<FeedbackEntry, 'queuedAt'> | null {
  if (whyNotSent(form)) return null;
  const body = form.message.trim();
  const detail = form.detail.trim();
  return {
    name: form.name.trim(),
    email: form.email.trim(),
    title: detail ? `${subjectLabel}: ${detail}` : subjectLabel,
    body,
    diagnostics: form.diagnostics,
    locale,
  };
}
