import { describe, expect, it } from 'vitest';
import { inPageDigits, retypeDigits } from './typedDigits';

describe('typed digits in the page\'s digits', () => {
  it.each([
    // typed, in Persian digits, in Latin digits
    ['1404', '۱۴۰۴', '1404'],
    ['۱۴۰5', '۱۴۰۵', '1405'],
    ['١٤٠٣', '۱۴۰۳', '1403'],
    ['-62', '-۶۲', '-62'],
    ['12.0 x', '۱۲.۰ x', '12.0 x'],
    ['', '', ''],
  ])('%j shows as %j, or %j', (typed, persian, latin) => {
    expect(inPageDigits(typed, true)).toBe(persian);
    expect(inPageDigits(typed, false)).toBe(latin);
  });

  /** A text field as the browser keeps it: its text and its selection. */
  function field(value: string, selectionStart: number, selectionEnd = selectionStart) {
    const state = { selectionStart, selectionEnd, selectionDirection: 'none' as const, value };
    return Object.assign(state, {
      setSelectionRange(start: number, end: number) {
        state.selectionStart = start;
        state.selectionEnd = end;
      },
    });
  }

  it('rewrites a field in place, keeping the caret and the selection, and leaves a field already in those digits alone', () => {
    // A key typed in the middle: the caret stays after it.
    const middle = field('۱۴3۰۴', 3);
    retypeDigits(middle as unknown as HTMLInputElement, true);
    expect([middle.value, middle.selectionStart, middle.selectionEnd]).toEqual(['۱۴۳۰۴', 3, 3]);
    const selected = field('۲۰۲۵', 1, 3);
    retypeDigits(selected as unknown as HTMLInputElement, false);
    expect([selected.value, selected.selectionStart, selected.selectionEnd]).toEqual(['2025', 1, 3]);
    // Nothing to change: the field is not written (the browser's undo history stays whole).
    let written = false;
    const same = Object.defineProperty(field('', 2), 'value', { get: () => '۱۴', set: () => void (written = true) });
    retypeDigits(same as unknown as HTMLInputElement, true);
    expect(written).toBe(false);
  });
});
