import { describe, expect, it } from 'vitest';
import { entryFromForm, isValidEmail, subjectFor, whyNotSent, type FeedbackForm } from './feedbackForm';

describe('e-mail check', () => {
  it.each([
    ['', true],
    ['a@b.c', true],
    ['first.last@mail.example.org', true],
    ['a@b..c', true],
    ['a@.b.c', true],
    [' a@b.c', false],
    ['a@b.c ', false],
    ['a b@c.d', false],
    ['a@bc', false],
    ['a@b.', false],
    ['a@.c', false],
    ['@b.c', false],
    ['a@b@c.d', false],
  ])('%j valid: %s', (email, valid) => {
    expect(isValidEmail(email)).toBe(valid);
  });

  it('answers a long address without a match at once', () => {
    expect(isValidEmail('a@' + '.'.repeat(200_000) + '\u0000 ')).toBe(false);
  });
});

const form: FeedbackForm = {
  name: ' Ali ', email: 'ali@example.org', subject: 'bug', detail: '  grid  ', message: ' It breaks. ', diagnostics: false, honeypot: '',
};

describe('entry from the form', () => {
  it('trims the fields and joins subject and detail', () => {
    expect(entryFromForm(form, 'Something is broken', 'en')).toEqual({
      name: 'Ali', email: 'ali@example.org', title: 'Something is broken: grid', body: 'It breaks.', diagnostics: false, locale: 'en',
    });
    expect(entryFromForm({ ...form, detail: '   ' }, 'Other', 'fa')?.title).toBe('Other');
  });

  it.each([
    ['a filled honeypot', { honeypot: 'http://spam' }, 'honeypot'],
    ['a filled honeypot and no message', { honeypot: 'http://spam', message: '' }, 'honeypot'],
    ['no message', { message: '' }, 'message'],
    ['a message of spaces', { message: '   \n ' }, 'message'],
    ['a message of spaces and a bad e-mail', { message: ' ', email: 'ali@' }, 'message'],
    ['an e-mail with a trailing space', { email: 'ali@example.org ' }, 'email'],
    ['an e-mail without a dot after the at sign', { email: 'ali@localhost' }, 'email'],
  ])('sends nothing for %s, and says why', (_, change, why) => {
    expect(entryFromForm({ ...form, ...change }, 'Something is broken', 'en')).toBeNull();
    expect(whyNotSent({ ...form, ...change })).toBe(why);
  });

  it('preselects the subject from the route', () => {
    expect(subjectFor('12 Mehr 1403')).toEqual({ subject: 'wrongDate', detail: '12 Mehr 1403' });
    expect(subjectFor(undefined)).toEqual({ subject: 'suggestion', detail: '' });
    expect(subjectFor('')).toEqual({ subject: 'suggestion', detail: '' });
  });
});
