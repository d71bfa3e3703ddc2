/**
 * What the page says when the personal events could not be saved: the
 * reason in the page's language for the usual causes (a full disk, no
 * permission, a read-only disk, an input/output error, something in the
 * file's way), followed by the system's own words, which stay English: set
 * apart, to be isolated left to right inside a Persian text, with the
 * page's digits.
 */
import type { SaveCause } from '$lib/bridge';
import { brandName, num, raw, t } from '$lib/text/i18n';

/** What the page says about saving: the shell's save failed, or this window's storage refused the list. */
export interface SaveProblem {
  /** `reserveUsed`: saved, on a full disk, in the room the shell keeps for it (no words of the system's) */
  kind: 'notSaved' | 'storageFull' | 'reserveUsed';
  /** the system's or the storage's own words */
  reason: string;
  /** the kind of the shell's failure, when it said */
  cause?: SaveCause;
}

/** The cause in the page's language; null for a cause it has no words of its own for. */
export function saveCauseText(cause: SaveCause | undefined): string | null {
  return cause === undefined || cause === 'other' ? null : t(`saving.cause.${cause}`);
}

/** A sentence about saving in three pieces: the system's own words apart, to be set left to right. */
export interface SaveProblemParts {
  before: string;
  /** the system's or the storage's words, with the page's digits, and the brackets right around them */
  words: string;
  after: string;
}

/** Brackets that the sentences put right around the system's words. */
const brackets: readonly (readonly [string, string])[] = [['(', ')']];

/** Stands for the system's words while the sentence is made: no message holds it. */
const WORDS = '\u0000';

/**
 * The sentence the page shows, in pieces: in the main window (`page`) that
 * the change stays and is saved when it can be; in the tray pop-over
 * (`tray`) only that the events are not saved yet. The pages set `words`
 * apart left to right (`SaveProblemText`): the isolation is an element's,
 * and no control character stands in the text that assistive technology
 * reads.
 */
export function saveProblemParts(problem: SaveProblem, where: 'page' | 'tray' = 'page'): SaveProblemParts {
  if (problem.kind === 'reserveUsed') {
    const text = t(where === 'page' ? 'saving.reserveUsed' : 'saving.reserveUsedTray', { brand: raw(brandName()) });
    return { before: text, words: '', after: '' };
  }
  const reason = raw(WORDS);
  let text: string;
  if (problem.kind === 'storageFull') text = t('saving.storageFull', { reason, brand: raw(brandName()) });
  else {
    const cause = saveCauseText(problem.cause);
    const key = where === 'page' ? 'saving.notSaved' : 'saving.notSavedYet';
    text = cause === null ? t(key, { reason }) : t(`${key}Cause`, { reason, cause: raw(cause) });
  }
  const at = text.indexOf(WORDS);
  let before = text.slice(0, at);
  let words = num(problem.reason);
  let after = text.slice(at + WORDS.length);
  // Brackets right around the words go into their isolate with them, so
  // that they pair inside one left-to-right piece: left outside, a
  // right-to-left sentence mirrors them and pairs them across the isolate,
  // its opening one drawn right against the words' own closing bracket.
  const pair = brackets.find(([open, close]) => before.endsWith(open) && after.startsWith(close));
  if (pair) {
    before = before.slice(0, -pair[0].length);
    words = pair[0] + words + pair[1];
    after = after.slice(pair[1].length);
  }
  return { before, words, after };
}
