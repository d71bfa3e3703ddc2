// The loader takes an instance made ahead (as a page's head makes it, with
// the loader's stubs) as it is, in a process of its own: a load is for good.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import init, * as kavra from '../kavra_wasm.js';

const bytes = readFileSync(process.env.KAVRA_WASM);

test('an instance made ahead is used as it is, without a second instantiation', async () => {
  const module = await WebAssembly.compile(bytes);
  const imports = {};
  for (const entry of WebAssembly.Module.imports(module)) {
    if (entry.kind !== 'function') continue;
    imports[entry.module] ??= {};
    imports[entry.module][entry.name] = entry.name === 'emscripten_notify_memory_growth'
      ? () => {}
      : () => { throw new Error(`kavra_wasm stopped (${entry.module}.${entry.name})`); };
  }
  const instance = await WebAssembly.instantiate(module, imports);
  const exports = await init(Promise.resolve(instance));
  assert.equal(exports, instance.exports);
  assert.equal(kavra.gregorianToJdn(2000, 1, 1), 2451545);
});
