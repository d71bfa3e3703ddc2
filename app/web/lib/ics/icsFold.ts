/**
 * Folding of iCalendar content lines: no physical line may be longer than
 * 75 octets of UTF-8, and a character must never be cut between two lines,
 * or a reader would see broken UTF-8.
 */

/** The first physical line holds 75 octets; each continuation 74 after its leading space. */
const FIRST_LINE_OCTETS = 75;
const CONTINUATION_OCTETS = 74;

/** Octets of a code point in UTF-8: 1 to 4. */
function utf8Octets(codePoint: number): number {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  return codePoint < 0x10000 ? 3 : 4;
}

/**
 * The line cut into physical lines joined by CR LF and one space. It walks
 * whole code points (a character outside the basic plane stays whole) and
 * starts a new physical line when the next character would pass the limit.
 * A line of at most 75 octets comes back unchanged. A lone surrogate, which
 * UTF-8 cannot carry, becomes U+FFFD, as the encoder would write it.
 */
export function icsFold(line: string): string {
  const lines: string[] = [];
  let current = '';
  let octets = 0;
  let limit = FIRST_LINE_OCTETS;
  for (const char of line) {
    const codePoint = char.codePointAt(0)!;
    const whole = codePoint >= 0xd800 && codePoint <= 0xdfff ? '\ufffd' : char;
    const size = utf8Octets(whole.codePointAt(0)!);
    if (octets + size > limit) {
      lines.push(current);
      current = '';
      octets = 0;
      limit = CONTINUATION_OCTETS;
    }
    current += whole;
    octets += size;
  }
  lines.push(current);
  return lines.join('\r\n ');
}
