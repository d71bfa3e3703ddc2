// The engine's manifest verification against an independent signer: node's
// own Ed25519 and the signer's own canonical JSON writer (tools/package/).
// A manifest it signs verifies; one changed byte anywhere is refused; the two
// canonical writers give the same digest; a package built by the publishing
// tool verifies and its files check.
//
// KAVRA_MANIFEST names the engine's kavra-manifest program.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';

import { canonicalJson, manifestDigest, publicKeyBase64, signManifest } from '../../tools/package/signer.mjs';
import { publish } from '../../tools/package/publish.mjs';

const program = process.env.KAVRA_MANIFEST;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kavra-signer-'));
process.on('exit', () => fs.rmSync(work, { recursive: true, force: true }));

function run(args) {
  assert.ok(program, 'KAVRA_MANIFEST must name the kavra-manifest program');
  const result = spawnSync(program, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
  assert.ok(result.status === 0 || result.status === 1, result.stderr);
  return result.stdout.trimEnd().split('\n');
}

let fileCounter = 0;
function writeTemp(content) {
  const file = path.join(work, `m${fileCounter++}.json`);
  fs.writeFileSync(file, content);
  return file;
}

const { privateKey } = crypto.generateKeyPairSync('ed25519');
const keysFile = writeTemp(JSON.stringify([{ id: '2026-a', public: publicKeyBase64(privateKey) }]));

function verify(texts, app = '1.4.0', channel = 'stable') {
  return run(['verify', keysFile, app, channel, ...texts.map(writeTemp)]);
}

const sample = {
  schema_version: 1,
  package_version: 12,
  channel: 'stable',
  seq: 18446744073709551615n,
  rollback_of: null,
  created_at: '2026-11-12T23:52:26Z',
  min_app_version: '1.4',
  files: [
    { name: 'events.json', sha256: 'ab'.repeat(32), bytes: 1234 },
    { name: 'history.json', sha256: 'cd'.repeat(32), bytes: 0 },
  ],
  notes: { 'Zeta': 'نوروز "quoted" \\ back\nslash \u0001\u007f/', alpha: [1.5, -0.001, 1e21, 2.5e-7, 123456.789, true, null] },
};

test('a manifest signed by the node signer verifies', () => {
  const { text } = signManifest(sample, privateKey, '2026-a');
  const [line] = verify([text]);
  assert.match(line, /^ok /);
  const summary = JSON.parse(line.slice(3).replace(/"seq":(\d+)/, '"seq":"$1"'));
  assert.equal(summary.seq, '18446744073709551615');
  assert.equal(summary.packageVersion, 12);
  assert.deepEqual(summary.files.map((f) => f.name), ['events.json', 'history.json']);
});

test('one changed byte anywhere is refused', () => {
  const { text, manifest } = signManifest(sample, privateKey, '2026-a');
  const bytes = Buffer.from(text, 'utf8');
  const signatureAt = bytes.indexOf('ed25519:') + 8;
  const variants = [];
  for (let i = 0; i < bytes.length; i++) {
    for (const mask of [0x01, 0x20]) {
      // An exponent's "e" and "E" write the same number: not a change.
      if (mask === 0x20 && (bytes[i] === 0x65 || bytes[i] === 0x45) && /[0-9]/.test(String.fromCharCode(bytes[i - 1]))) continue;
      const changed = Buffer.from(bytes);
      changed[i] ^= mask;
      // The Base64 digit before "==" carries four bits that no signature
      // byte uses: changing only those leaves the same signature.
      if (i === signatureAt + 85) {
        const same = Buffer.from(changed.subarray(signatureAt, signatureAt + 88).toString('latin1'), 'base64')
          .equals(Buffer.from(manifest.signature.slice(8), 'base64'));
        if (same) continue;
      }
      variants.push(changed);
    }
  }
  const lines = verify(variants);
  assert.equal(lines.length, variants.length);
  const accepted = lines.map((line, i) => [line, variants[i].toString('latin1')]).filter(([line]) => line.startsWith('ok'));
  assert.deepEqual(accepted, []);
});

test('the two canonical writers give the same digest', () => {
  const values = [
    sample,
    { b: 1, a: [true, null, 'two\nlines'], c: {}, B: 'upper', é: 'é', '': 0 },
    { numbers: [0, -5, 9007199254740991, 0.1, 100.5, 1e-6, 2.5e20, -2.5e-300, 1.7976931348623157e308, 5e-324] },
    { text: '\b\t\n\f\r\u0000\u001f\u2028 😀 </script>' },
  ];
  const texts = values.map((v) => canonicalJson(v));
  const lines = run(['digest', ...texts.map(writeTemp)]);
  assert.deepEqual(lines, values.map((v) => manifestDigest(v)));
  // White space and member order do not change the digest.
  const spaced = JSON.stringify({ c: {}, a: [true, null, 'two\nlines'], b: 1, B: 'upper', é: 'é', '': 0 }, null, 2);
  assert.deepEqual(run(['digest', writeTemp(spaced)]), [manifestDigest(values[1])]);
});

test('a published package verifies and its files check', () => {
  const data = path.join(work, 'data');
  fs.mkdirSync(data);
  fs.writeFileSync(path.join(data, 'events.json'), '{"events":[]}\n');
  fs.writeFileSync(path.join(data, 'quotes.json'), JSON.stringify({ quotes: ['روز نو'] }));
  fs.writeFileSync(path.join(data, 'readme.txt'), 'not packaged');
  const out = path.join(work, 'package');
  publish({ data, out, privateKey, channel: 'beta', seq: 5n, packageVersion: 3, minAppVersion: '1.0.0',
    createdAt: new Date(Date.UTC(2026, 11, 13, 8, 30, 0, 250)) });
  assert.deepEqual(fs.readdirSync(out).sort(), ['events.json', 'manifest.json', 'quotes.json']);
  const [line] = run(['verify', keysFile, '1.0.0', 'beta', path.join(out, 'manifest.json')]);
  assert.match(line, /^ok \{"createdAt":"2026-12-13T08:30:00Z","files":\[/);
  assert.deepEqual(run(['check-files', out]), ['ok events.json', 'ok quotes.json']);
  fs.appendFileSync(path.join(out, 'quotes.json'), ' ');
  assert.deepEqual(run(['check-files', out]), ['ok events.json', 'refused quotes.json does not match the manifest']);
  assert.throws(() => publish({ data, out, privateKey, channel: 'beta', seq: 6n, packageVersion: 3, minAppVersion: '1' }),
    /already exists/);
  fs.writeFileSync(path.join(data, 'Bad.json'), '{}');
  assert.throws(() => publish({ data, out: `${out}-2`, privateKey, channel: 'beta', seq: 6n, packageVersion: 3,
    minAppVersion: '1' }), /not allowed.*Bad\.json/);
});
