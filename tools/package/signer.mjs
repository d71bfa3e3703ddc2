// Signs event-data package manifests with Ed25519, independently of the
// engine: node's own crypto for the signature and this file's own canonical
// JSON writer for the digest.
//
// A manifest's signature covers
//   "norvel:manifest-v1" NUL channel NUL seq NUL digest
// where digest is the lower-case hex SHA-256 of the manifest's canonical JSON
// (keys sorted by UTF-8 bytes, no white space) without "signature" and
// "key_id".
//
// As a command:
//   node tools/package/signer.mjs --key PRIVATE_KEY_FILE [--key-id 2026-a] MANIFEST
// prints the signed manifest (canonical form with key_id and signature).
// PRIVATE_KEY_FILE holds a PKCS#8 PEM Ed25519 key or the Base64 of its
// 32-byte seed. Numbers must be whole numbers within 2^53 or decimals
// (larger sequence numbers can be given as BigInt by callers of signManifest).
import crypto from 'node:crypto';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';

/** The id of the release key that the engine's built-in trusted-key list names. */
export const DEFAULT_KEY_ID = '2026-a';

const PKCS8_ED25519_PREFIX = Buffer.from('302e020100300506032b657004220420', 'hex');
const SPKI_ED25519_PREFIX = Buffer.from('302a300506032b6570032100', 'hex');

function writeString(text) {
  let out = '"';
  for (const ch of text) {
    const code = ch.codePointAt(0);
    if (ch === '"') out += '\\"';
    else if (ch === '\\') out += '\\\\';
    else if (code === 0x08) out += '\\b';
    else if (code === 0x09) out += '\\t';
    else if (code === 0x0a) out += '\\n';
    else if (code === 0x0c) out += '\\f';
    else if (code === 0x0d) out += '\\r';
    else if (code < 0x20) out += '\\u00' + code.toString(16).padStart(2, '0');
    else out += ch;
  }
  return out + '"';
}

// Shortest round-trip digits d1..dn and exponent e (value = d1.d2..dn x 10^e).
function writeDecimal(value) {
  if (value === 0) return '0.0';
  const sign = value < 0 ? '-' : '';
  const [mantissa, exp] = Math.abs(value).toExponential().split('e');
  const digits = mantissa.replace('.', '').replace(/0+$/, '') || '0';
  const e = Number(exp);
  const n = digits.length;
  let body;
  if (e >= 0 && e <= 15) {
    body = e >= n - 1 ? digits + '0'.repeat(e - n + 1) + '.0' : digits.slice(0, e + 1) + '.' + digits.slice(e + 1);
  } else if (e >= -5 && e <= -1) {
    body = '0.' + '0'.repeat(-e - 1) + digits;
  } else {
    body = digits[0] + (n > 1 ? '.' + digits.slice(1) : '') + 'e' + (e < 0 ? '-' : '+') + Math.abs(e);
  }
  return sign + body;
}

function writeNumber(value) {
  if (typeof value === 'bigint') return value.toString();
  if (!Number.isFinite(value)) throw new Error(`not a JSON number: ${value}`);
  if (Number.isInteger(value)) {
    if (Number.isSafeInteger(value)) return Object.is(value, -0) ? '0' : String(value);
    // A whole number this large would be read back exactly from its digits,
    // which a double no longer holds: refuse rather than sign a guess.
    if (Math.abs(value) < 2 ** 64) throw new Error(`whole number ${value} is beyond 2^53: give it as a BigInt`);
  }
  return writeDecimal(value);
}

function compareUtf8(a, b) {
  return Buffer.compare(Buffer.from(a, 'utf8'), Buffer.from(b, 'utf8'));
}

/** The canonical JSON text of a value (strings, numbers, BigInts, booleans, null, arrays, objects). */
export function canonicalJson(value) {
  if (value === null) return 'null';
  if (value === true) return 'true';
  if (value === false) return 'false';
  if (typeof value === 'string') return writeString(value);
  if (typeof value === 'number' || typeof value === 'bigint') return writeNumber(value);
  if (Array.isArray(value)) return '[' + value.map(canonicalJson).join(',') + ']';
  if (typeof value === 'object') {
    const keys = Object.keys(value).filter((k) => value[k] !== undefined).sort(compareUtf8);
    return '{' + keys.map((k) => writeString(k) + ':' + canonicalJson(value[k])).join(',') + '}';
  }
  throw new Error(`not a JSON value: ${typeof value}`);
}

export function manifestDigest(manifest) {
  const { signature, key_id, ...signed } = manifest;
  return crypto.createHash('sha256').update(canonicalJson(signed), 'utf8').digest('hex');
}

export function signedMessage(channel, seq, digest) {
  return Buffer.concat([
    Buffer.from('norvel:manifest-v1', 'utf8'), Buffer.from([0]),
    Buffer.from(channel, 'utf8'), Buffer.from([0]),
    Buffer.from(BigInt(seq).toString(), 'utf8'), Buffer.from([0]),
    Buffer.from(digest, 'utf8'),
  ]);
}

/** A private key object from PKCS#8 PEM text or the Base64 of a 32-byte seed. */
export function readPrivateKey(text) {
  const trimmed = text.trim();
  if (trimmed.startsWith('-----BEGIN')) return crypto.createPrivateKey(trimmed);
  const seed = Buffer.from(trimmed, 'base64');
  if (seed.length !== 32) throw new Error('the key is neither PKCS#8 PEM nor Base64 of a 32-byte seed');
  return crypto.createPrivateKey({ key: Buffer.concat([PKCS8_ED25519_PREFIX, seed]), format: 'der', type: 'pkcs8' });
}

/** The Base64 of a key's 32 public bytes, as the trusted-key list holds it. */
export function publicKeyBase64(key) {
  const spki = crypto.createPublicKey(key).export({ format: 'der', type: 'spki' });
  if (spki.length !== 44 || !spki.subarray(0, 12).equals(SPKI_ED25519_PREFIX)) throw new Error('not an Ed25519 key');
  return spki.subarray(12).toString('base64');
}

/** The manifest with key_id and signature set, and its canonical text. */
export function signManifest(manifest, privateKey, keyId) {
  const digest = manifestDigest(manifest);
  const signature = crypto.sign(null, signedMessage(manifest.channel, manifest.seq, digest), privateKey);
  const signed = { ...manifest, key_id: keyId, signature: 'ed25519:' + signature.toString('base64') };
  return { manifest: signed, text: canonicalJson(signed) };
}

function main(argv) {
  let keyFile = null;
  let keyId = DEFAULT_KEY_ID;
  const rest = [];
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--key') keyFile = argv[++i];
    else if (argv[i] === '--key-id') keyId = argv[++i];
    else rest.push(argv[i]);
  }
  if (!keyFile || rest.length !== 1) {
    process.stderr.write('usage: node tools/package/signer.mjs --key PRIVATE_KEY_FILE [--key-id ID] MANIFEST\n');
    process.exit(2);
  }
  const manifest = JSON.parse(fs.readFileSync(rest[0], 'utf8'));
  const key = readPrivateKey(fs.readFileSync(keyFile, 'utf8'));
  process.stdout.write(signManifest(manifest, key, keyId).text + '\n');
}

if (process.argv[1] && fileURLToPath(import.meta.url) === fs.realpathSync(process.argv[1])) {
  main(process.argv.slice(2));
}
