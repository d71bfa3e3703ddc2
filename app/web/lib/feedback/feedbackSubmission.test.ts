import { describe, expect, it } from 'vitest';
import { challengeOf, detectOs, submissionBody, type FeedbackEntry } from './feedbackSubmission';

const entry: FeedbackEntry = {
  name: 'Sara', email: 's@example.org', title: 'Suggestion', body: 'More poems', diagnostics: true, locale: 'fa',
  queuedAt: '2026-12-14T05:00:00.000Z',
};
const challenge = { id: 'c1', nonce: 'n1', difficulty: 12, expires: 1765688400, mac: 'm1' };

describe('submission body', () => {
  it('holds the fields in the service order, diagnostics last', () => {
    const body = submissionBody(entry, challenge, '4711', { appVersion: 'web', os: 'linux' });
    expect(Object.keys(body)).toEqual([
      'challengeId', 'nonce', 'difficulty', 'expires', 'mac', 'solution', 'website', 'name', 'email', 'title', 'body',
      'appVersion', 'os', 'locale',
    ]);
    expect(body).toEqual({
      challengeId: 'c1', nonce: 'n1', difficulty: 12, expires: 1765688400, mac: 'm1', solution: '4711', website: '',
      name: 'Sara', email: 's@example.org', title: 'Suggestion', body: 'More poems', appVersion: 'web', os: 'linux', locale: 'fa',
    });
  });

  it('leaves out version, system and language without diagnostics, and never sends queuedAt', () => {
    const body = submissionBody({ ...entry, diagnostics: false }, challenge, '0', null);
    expect(Object.keys(body)).toEqual(['challengeId', 'nonce', 'difficulty', 'expires', 'mac', 'solution', 'website', 'name', 'email', 'title', 'body']);
    expect(JSON.stringify(body)).not.toMatch(/queuedAt|diagnostics/);
  });
});

describe('detectOs', () => {
  it.each([
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36', 'windows'],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15', 'ios'],
    ['Mozilla/5.0 (iPad; CPU OS 16_6 like Mac OS X)', 'ios'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15', 'macos'],
    ['Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36', 'android'],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15', 'linux'],
    ['Mozilla/5.0 (X11; FreeBSD amd64)', 'other'],
    ['', 'other'],
  ])('%s is %s', (agent, os) => {
    expect(detectOs(agent)).toBe(os);
  });

  it('says "other" without a user agent', () => {
    expect(detectOs(undefined)).toBe('other');
  });
});

describe('challenge answers', () => {
  it.each([
    ['no object', null],
    ['no nonce', { id: 1, difficulty: 4 }],
    ['a nonce that is no text', { nonce: 7, difficulty: 4 }],
    ['a difficulty that is no whole number', { nonce: 'n', difficulty: '4' }],
  ])('refuses %s', (_, answer) => {
    expect(() => challengeOf(answer)).toThrow();
  });
});
