// The loader's own behaviour: one shared load, a failed load forgotten,
// inputs given as bytes, a Response or a file URL, and calls before a load.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import init, * as kavra from '../kavra_wasm.js';

const path = process.env.KAVRA_WASM;
const bytes = readFileSync(path);

test('calls before a load throw a clear error', () => {
  assert.throws(() => kavra.gregorianToJdn(2000, 1, 1), /call init\(\) first/);
});

test('a failed load is forgotten and the next one loads', async () => {
  await assert.rejects(init(new Uint8Array([0, 97, 115, 109, 9, 9, 9, 9])));
  await assert.rejects(init(new Response('not found', { status: 404 })), /status 404/);
  // A Response not served as application/wasm is compiled from its bytes, with a warning.
  const warn = console.warn;
  const warnings = [];
  console.warn = (message) => warnings.push(message);
  try {
    const first = init(new Response(bytes, { headers: { 'Content-Type': 'application/octet-stream' } }));
    const second = init(pathToFileURL(path));  // shares the pending load
    assert.equal(await first, await second);
  } finally {
    console.warn = warn;
  }
  assert.equal(warnings.length, 1);
  assert.equal(kavra.gregorianToJdn(2000, 1, 1), 2451545);
  assert.equal(await init(), await init(bytes));  // loaded once, for good
});
