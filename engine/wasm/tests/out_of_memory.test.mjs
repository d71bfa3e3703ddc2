// Calls that find the module's memory full: a load whose text fits but
// whose work does not. The module stops with a trap; the text's block and
// the module's stack must not stay taken, so that the module goes on working.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import kavra, { raw, jdnOf } from './load.mjs';

// Fills the module's memory to its limit, leaving free one run of `room`
// bytes. Gives the function that empties it again.
function fillLeaving(room) {
  const reserved = raw.kv_alloc(room) >>> 0;  // taken first, so that the run is one piece
  assert.notEqual(reserved, 0);
  const blocks = [];
  for (const size of [64 << 20, 1 << 20, 64 << 10, 4096, 256, 16]) {
    for (let address = raw.kv_alloc(size) >>> 0; address !== 0; address = raw.kv_alloc(size) >>> 0) blocks.push(address);
  }
  raw.kv_free(reserved);
  return () => { for (const address of blocks) raw.kv_free(address); };
}

// The bytes the module's heap can still give, taken in blocks of falling
// sizes and given back.
function room() {
  const blocks = [];
  let total = 0;
  for (const size of [64 << 20, 1 << 20, 64 << 10, 4096, 256, 16]) {
    for (let address = raw.kv_alloc(size) >>> 0; address !== 0; address = raw.kv_alloc(size) >>> 0) {
      blocks.push(address);
      total += size;
    }
  }
  for (const address of blocks) raw.kv_free(address);
  return total;
}

// Whether a block of `size` bytes can be had now (and gives it back).
function fits(size) {
  const address = raw.kv_alloc(size) >>> 0;
  if (address !== 0) raw.kv_free(address);
  return address !== 0;
}

test('a load needs no more memory than its text', () => {
  const size = 4 << 20;
  const text = '{"events": []}'.padEnd(size, ' ');
  const empty = fillLeaving(size + size / 2);
  try {
    assert.equal(kavra.loadEvents(text), 0);
    // The module keeps the text's block as the loaded file's text, not a copy of it.
    assert.ok(!fits(size / 2));
    assert.equal(kavra.loadEvents('{"events": []}'), 0);
    assert.ok(fits(size), 'the text block is released by the next load');
  } finally {
    empty();
  }
});

test('a load that runs out of memory releases its text and the module stays usable', () => {
  // A string of escapes: its decoded copy outgrows the little room left.
  const text = `{"events": [], "x": "${'\\n'.repeat(1 << 20)}"}`;
  const stack = raw.stackSave();
  const empty = fillLeaving(text.length + (64 << 10));
  try {
    assert.throws(() => kavra.loadEvents(text));
    assert.equal(raw.stackSave(), stack);
    assert.ok(fits(text.length), 'the text block is released');
  } finally {
    empty();
  }
  assert.equal(kavra.loadEvents('{"events": [{"key": "a", "rule": ["fixed", "gregorian", 1, 1]}]}'), 1);
  assert.equal(kavra.allOccurrences(jdnOf(2025, 1, 1), jdnOf(2025, 1, 1)).length, 9);
});

test('1,000 loads that run out of memory leave the heap where it was', () => {
  // Each load gets as far as its memory allows, holding what it has read so
  // far, and stops with a trap: whatever it took must come back. Events and
  // quotes by turns, each stopping at a different point.
  const escapes = '\\n'.repeat(1 << 16);
  const texts = [
    `{"events": [{"key": "a", "rule": ["fixed", "gregorian", 1, 1]}], "x": "${escapes}"}`,
    `{"quotes": [], "x": "${escapes}"}`,
  ];
  const loads = [kavra.loadEvents, kavra.loadQuotes];
  const trapped = (error) => error instanceof WebAssembly.RuntimeError || /kavra_wasm stopped/.test(error.message);
  const before = room();
  for (let i = 0; i < 1000; i += 1) {
    const text = texts[i % 2];
    const empty = fillLeaving(text.length + (32 << 10) + (i % 7) * 4096);
    try {
      assert.throws(() => loads[i % 2](text), trapped);
    } finally {
      empty();
    }
  }
  assert.equal(room(), before);
  assert.equal(kavra.loadEvents('{"events": [{"key": "a", "rule": ["fixed", "gregorian", 1, 1]}]}'), 1);
});
