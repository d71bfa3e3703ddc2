/**
 * Text values of an iCalendar file. The format forbids control characters
 * other than the tab inside a content line, and a line break inside a value
 * would end the line early, so both are rewritten before a value is written.
 */

/** Control characters the format forbids in a value: U+0000-U+0008, U+000A-U+001F, U+007F (the tab stays). */
const FORBIDDEN_CONTROLS = /[\u0000-\u0008\u000a-\u001f\u007f]/g;

/** The text without the control characters the format forbids; for values that are not escaped (the UID). */
export function withoutControls(text: string): string {
  return text.replace(FORBIDDEN_CONTROLS, '');
}

/**
 * A TEXT value, in this order: a backslash becomes "\\", ";" becomes "\;",
 * "," becomes "\,", every line break (CR LF, LF, or a CR on its own) becomes
 * the two characters "\n", and every other forbidden control character is
 * dropped. Colons and double quotes stay as they are.
 */
export function icsEscape(text: string): string {
  return withoutControls(
    text.replace(/\\/g, '\\\\').replace(/;/g, '\\;').replace(/,/g, '\\,').replace(/\r\n|\r|\n/g, '\\n'),
  );
}
