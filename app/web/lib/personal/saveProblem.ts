/**
 * What the page says when the personal events could not be saved: the
 * reason in the page's language for the usual causes (a full disk, no
 * permission, a read-only disk, an input/output error, something in the
 * file's way), followed by the system's own words, which stay English: set
 * left to right inside a Persian text, with the page's digits.
 */
import type { SaveCause } from '$lib/bridge';
import { brandName, isolateLtr, num, raw, t } from '$lib/text/i18n';

/** What the page says about saving: the shell's save failed, or this window's storage refused the list. */
export interface SaveProblem {
  kind: 'notSaved' | 'storageFull';
  /** the system's or the storage's own words */
  reason: string;
  /** the kind of the shell's failure, when it said */
  cause?: SaveCause;
}

/** The cause in the page's language; null for a cause it has no words of its own for. */
export function saveCauseText(cause: SaveCause | undefined): string | null {
  return cause === undefined || cause === 'other' ? null : t(`saving.cause.${cause}`);
}

/**
 * The sentence the page shows: in the main window (`page`) that the change
 * stays and is saved when it can be; in the tray pop-over (`tray`) only
 * that the events are not saved yet.
 */
export function saveProblemText(problem: SaveProblem, where: 'page' | 'tray' = 'page'): string {
  const reason = raw(isolateLtr(num(problem.reason)));
  if (problem.kind === 'storageFull') return t('saving.storageFull', { reason, brand: raw(brandName()) });
  const cause = saveCauseText(problem.cause);
  const key = where === 'page' ? 'saving.notSaved' : 'saving.notSavedYet';
  return cause === null ? t(key, { reason }) : t(`${key}Cause`, { reason, cause: raw(cause) });
}
