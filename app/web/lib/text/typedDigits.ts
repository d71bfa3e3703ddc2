/**
 * Digits that the user types, shown in the digits the page writes that
 * number in: whatever the keyboard gives (Latin, Persian or Arabic-Indic
 * digits), the field shows Persian ones where the page would, else Latin
 * ones. Only the digits' shapes change, one character for one character,
 * so the caret stays where the user types.
 */
import { toLatinDigits, toPersianDigits } from './i18n';

/** The typed text with its digits in Persian shapes when `persianDigits`, else in Latin ones; nothing else changes. */
export function inPageDigits(typed: string, persianDigits: boolean): string {
  const latin = toLatinDigits(typed);
  return persianDigits ? toPersianDigits(latin) : latin;
}

/**
 * Rewrites the text of `field` (on its "input" event) in the page's digits,
 * keeping the caret and the selection where they were. Nothing is written
 * when the text is in those digits already, so the browser's own undo
 * history is left alone while the keyboard gives the page's digits. WebKit
 * sends no "change" event for a field whose text the page wrote last: a
 * field that acts on the finished value listens for "blur" too.
 */
export function retypeDigits(field: HTMLInputElement, persianDigits: boolean): void {
  const text = inPageDigits(field.value, persianDigits);
  if (text === field.value) return;
  const { selectionStart, selectionEnd, selectionDirection } = field;
  field.value = text;
  field.setSelectionRange(selectionStart, selectionEnd, selectionDirection ?? undefined);
}
