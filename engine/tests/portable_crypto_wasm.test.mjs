// Builds wasm/portable_crypto_smoke.cpp with the engine's portable hashing,
// signature and proof-of-work code for WebAssembly and runs it under WASI.
//
// EMXX names em++; KAVRA_WASM_WORK a folder for the build.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { WASI } from 'node:wasi';

const engine = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

test('portable cryptography under WebAssembly', async () => {
  const emxx = process.env.EMXX;
  const work = process.env.KAVRA_WASM_WORK;
  assert.ok(emxx && work, 'EMXX and KAVRA_WASM_WORK must be set');
  fs.mkdirSync(work, { recursive: true });
  const output = path.join(work, 'portable_crypto_smoke.wasm');
  const sources = [
    path.join(engine, 'tests/wasm/portable_crypto_smoke.cpp'),
    ...fs.readdirSync(path.join(engine, 'src/crypto')).filter((f) => f.endsWith('.cpp')).map((f) => path.join(engine, 'src/crypto', f)),
    path.join(engine, 'src/proof_of_work.cpp'),
  ];
  execFileSync(emxx, ['-O2', '-std=c++20', '-sSTANDALONE_WASM', `-I${path.join(engine, 'include')}`, ...sources, '-o', output],
    { stdio: ['ignore', 'inherit', 'inherit'] });
  const stdout = path.join(work, 'stdout.txt');
  const fd = fs.openSync(stdout, 'w');
  const wasi = new WASI({ version: 'preview1', args: [], env: {}, stdout: fd });
  const instance = await WebAssembly.instantiate(await WebAssembly.compile(fs.readFileSync(output)), wasi.getImportObject());
  const status = wasi.start(instance);
  fs.closeSync(fd);
  assert.equal(fs.readFileSync(stdout, 'utf8'), 'ok\n');
  assert.equal(status, 0);
});
