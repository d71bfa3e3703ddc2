// Folding by UTF-8 octets: the 75/76 boundary, and characters of two and
// four octets that sit across it stay whole.
import { expect, test } from 'vitest';
import { icsFold } from './icsFold';

const octets = (text: string) => new TextEncoder().encode(text).length;
const physical = (folded: string) => folded.split('\r\n');

test.each([
  // [line, expected physical lines]
  ['SUMMARY:' + 'a'.repeat(67), ['SUMMARY:' + 'a'.repeat(67)]], // 75 octets: unchanged
  ['SUMMARY:' + 'a'.repeat(68), ['SUMMARY:' + 'a'.repeat(67), ' a']], // 76 octets: 75 + space and 1
  // 74 octets, then a Persian letter of 2 octets would make 76: the letter moves whole.
  ['SUMMARY:' + 'a'.repeat(66) + 'ن', ['SUMMARY:' + 'a'.repeat(66), ' ن']],
  // 73 octets and a Persian letter make exactly 75: unchanged.
  ['SUMMARY:' + 'a'.repeat(65) + 'ن', ['SUMMARY:' + 'a'.repeat(65) + 'ن']],
  // 72 octets, then an emoji of 4 octets (two UTF-16 units) would make 76.
  ['SUMMARY:' + 'a'.repeat(64) + '😀b', ['SUMMARY:' + 'a'.repeat(64), ' 😀b']],
  ['', ['']],
])('icsFold %#', (line, want) => {
  expect(physical(icsFold(line))).toEqual(want);
});

test('a long Persian line: every physical line at most 75 octets, letters whole, the text intact', () => {
  const line = 'SUMMARY:' + 'نوروز، جشن آغاز سال نو '.repeat(12) + '😀'.repeat(30);
  const lines = physical(icsFold(line));
  expect(lines.length).toBeGreaterThan(4);
  expect(octets(lines[0])).toBeGreaterThanOrEqual(74);
  for (const [at, part] of lines.entries()) {
    expect(octets(part)).toBeLessThanOrEqual(75);
    expect(part.includes('\ufffd')).toBe(false);
    if (at > 0) expect(part.startsWith(' ')).toBe(true);
  }
  expect(lines[0] + lines.slice(1).map((part) => part.slice(1)).join('')).toBe(line);
});

test('a lone surrogate is written as U+FFFD, as UTF-8 would carry it', () => {
  expect(icsFold('SUMMARY:a\ud800b')).toBe('SUMMARY:a\ufffdb');
});
