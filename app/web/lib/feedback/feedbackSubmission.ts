/**
 * What the feedback service receives: the queued entry, the challenge it was
 * sent with, and the body of the submission built from both.
 */

/** One queued submission, as stored in the queue. */
export interface FeedbackEntry {
  /** trimmed; may be empty */
  name: string;
  /** trimmed; may be empty */
  email: string;
  /** subject label in the sender's language, then ": " and the trimmed detail when there is one */
  title: string;
  /** the trimmed message; never empty */
  body: string;
  /** attach program version, operating system and language when sending */
  diagnostics: boolean;
  /** page language at submission: "en" or "fa" */
  locale: string;
  /** ISO 8601 UTC time of queuing, with milliseconds */
  queuedAt: string;
}

/** The service's proof-of-work challenge; only `nonce` and `difficulty` are read, the rest goes back as received. */
export interface FeedbackChallenge {
  id: unknown;
  nonce: string;
  difficulty: number;
  expires: unknown;
  mac: unknown;
}

/** What the sender attaches when the entry asks for diagnostics. */
export interface Diagnostics {
  /** the program's version, or "web" outside the shell */
  appVersion: string;
  /** a name of `detectOs` */
  os: string;
}

/**
 * The submission body, fields in the service's order. The honeypot field
 * `website` is always empty; `queuedAt` and `diagnostics` are never sent;
 * `appVersion`, `os` and `locale` only when `diagnostics` is given.
 */
export function submissionBody(
  entry: FeedbackEntry,
  challenge: FeedbackChallenge,
  solution: string,
  diagnostics: Diagnostics | null,
): Record<string, unknown> {
  const body: Record<string, unknown> = {
    challengeId: challenge.id,
    nonce: challenge.nonce,
    difficulty: challenge.difficulty,
    expires: challenge.expires,
    mac: challenge.mac,
    solution,
    website: '',
    name: entry.name,
    email: entry.email,
    title: entry.title,
    body: entry.body,
  };
  if (diagnostics) {
    body.appVersion = diagnostics.appVersion;
    body.os = diagnostics.os;
    body.locale = entry.locale;
  }
  return body;
}

/** Checked in this order: the first name whose marker the lower-cased user agent contains wins. */
const osMarkers: [string, string[]][] = [
  ['windows', ['windows']],
  ['ios', ['iphone', 'ipad']],
  ['macos', ['mac']],
  ['android', ['android']],
  ['linux', ['linux']],
];

/**
 * The operating system named by a user-agent text: "windows", "ios",
 * "macos", "android", "linux", or "other" (also without a user agent).
 * An iPhone's agent also says "Mac OS X", so iOS is tested before macOS,
 * and Android's says "Linux", so Android comes before Linux.
 */
export function detectOs(userAgent: string | undefined = globalThis.navigator?.userAgent): string {
  const agent = (userAgent ?? '').toLowerCase();
  return osMarkers.find(([, markers]) => markers.some((marker) => agent.includes(marker)))?.[0] ?? 'other';
}

/** Reads a challenge answer: throws when the nonce is not a text or the difficulty not a whole number. */
export function challengeOf(answer: unknown): FeedbackChallenge {
  const challenge = answer as FeedbackChallenge | null;
  if (typeof challenge !== 'object' || challenge === null || typeof challenge.nonce !== 'string') {
    throw new Error('the challenge has no nonce');
  }
  if (!Number.isInteger(challenge.difficulty)) throw new Error('the challenge has no whole difficulty');
  return challenge;
}
