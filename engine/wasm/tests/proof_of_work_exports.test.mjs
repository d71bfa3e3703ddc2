// powSolve through the loader, checked against node's own SHA-256.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import kavra from './load.mjs';

function leadingZeroBits(digest) {
  let bits = 0;
  for (const byte of digest) {
    if (byte === 0) { bits += 8; continue; }
    return bits + Math.clz32(byte) - 24;
  }
  return bits;
}

// The smallest counter by brute force in node.
function solve(nonce, difficulty) {
  for (let counter = 0; ; counter += 1) {
    if (leadingZeroBits(crypto.createHash('sha256').update(nonce + counter).digest()) >= difficulty) return String(counter);
  }
}

test('known solutions', () => {
  const cases = [['abc', 0, '0'], ['', 0, '0'], ['abc', 1, '0'], ['abc', 8, '252'], ['abc', 12, '1322'],
    ['abc', 16, '93803'], ['abc', 264, '252']];
  for (const [nonce, difficulty, expected] of cases) assert.equal(kavra.powSolve(nonce, difficulty), expected);
});

test('agrees with node on other nonces, the empty one and non-ASCII ones included', () => {
  for (const nonce of ['', 'x', 'نوروز', 'a'.repeat(200), 'Ω\u{1F600}']) {
    for (const difficulty of [3, 10]) assert.equal(kavra.powSolve(nonce, difficulty), solve(nonce, difficulty), nonce);
  }
});
