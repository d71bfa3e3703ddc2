// verifyManifest and checkFile of the module (its own SHA-256 and Ed25519,
// not the native build's libsodium) against manifests signed by the
// independent Node signer of tools/package/.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import { rawCall, rawDirect } from './load.mjs';
import { publicKeyBase64, signManifest } from '../../../tools/package/signer.mjs';

const { privateKey } = crypto.generateKeyPairSync('ed25519');
const keys = JSON.stringify([{ id: '2026-a', public: publicKeyBase64(privateKey) }]);

const sample = {
  schema_version: 1,
  package_version: 12,
  channel: 'stable',
  seq: 77,
  rollback_of: null,
  created_at: '2026-11-12T23:52:26Z',
  min_app_version: '1.4',
  files: [{ name: 'events.json', sha256: 'ab'.repeat(32), bytes: 1234 }],
  notes: { Zeta: 'نوروز "q" \\ \n\u0001', alpha: [1.5, -0.001, 1e21, 2.5e-7] },
};

function verify(manifest, app = '1.4.0', channel = 'stable', keyList = keys) {
  return rawCall('verifyManifest', manifest, keyList, app, channel);
}

test('a signed manifest verifies and comes back as its summary', () => {
  const { text } = signManifest(sample, privateKey, '2026-a');
  const result = verify(text);
  assert.equal(result.status, 0, result.text);
  assert.equal(result.text,
    '{"createdAt":"2026-11-12T23:52:26Z","files":[{"bytes":1234,"name":"events.json","sha256":"' + 'ab'.repeat(32) +
    '"}],"packageVersion":12,"rollbackOf":null,"seq":77}');
});

test('refusals, first failure first', () => {
  const signed = signManifest(sample, privateKey, '2026-a').text;
  const tampered = signed.replace('"package_version":12', '"package_version":13');
  assert.notEqual(tampered, signed);
  const wrongChannel = signManifest({ ...sample, channel: 'beta' }, privateKey, '2026-a').text;
  const cases = [
    [verify(signed, '1.4.0', 'stable', '{}'), /^keys: expected \[\{id, public\}\]: /],
    [verify(signed, '1.4.0', 'stable', '[{}]'), /^keys: entry 0 has no id$/],
    [verify(signed, '1.4.0', 'stable', '[]'), /^unknown signing key 2026-a$/],
    [verify(tampered), /^signature does not verify$/],
    [verify(wrongChannel), /^manifest is for channel beta$/],
    [verify(signed, '1.3.9'), /^needs app version 1.4 or later$/],
    [verify('[1'), /^manifest is not valid: /],
    [verify('{"schema_version":2}'), /^unsupported schema_version 2$/],
  ];
  for (const [result, pattern] of cases) {
    assert.equal(result.status, 1);
    assert.match(result.text, pattern);
  }
});

test('checkFile', () => {
  const data = new TextEncoder().encode('{"events":[]}');
  const hash = crypto.createHash('sha256').update(data).digest('hex');
  const empty = crypto.createHash('sha256').update('').digest('hex');
  const cases = [
    ['events.json', hash, data.length, data, 1],
    ['events.json', hash.toUpperCase(), data.length, data, 0],  // upper-case hex never matches
    ['events.json', hash, data.length + 1, data, 0],
    ['events.json', hash, 2 ** 32 + data.length, data, 1],  // only the low 32 bits of the count cross
    ['../../x', hash, data.length, data, 1],  // the name is not tested
    ['a.json', empty, 0, new Uint8Array(), 1],
  ];
  for (const [name, sha, bytes, content, expected] of cases) {
    assert.equal(rawDirect('checkFile', name, sha, bytes, content), expected, `${sha} ${bytes}`);
  }
});
