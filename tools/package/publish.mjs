// Builds and signs an event-data package from a folder of data files:
//
//   node tools/package/publish.mjs --key PRIVATE_KEY_FILE [--key-id 2026-a]
//       --channel stable --seq 43 --package-version 8 --min-app-version 1.0.0
//       [--rollback-of 7] [--created-at 2026-12-01T00:00:00Z] [--data app/web/static/data] (--out DIR | --site DIR)
//
// Every *.json file directly in the data folder goes into the package,
// copied byte for byte into DIR with its size and SHA-256 listed in
// DIR/manifest.json, which is signed last (see signer.mjs). DIR must not
// exist yet: a half-written package is never left where a complete one was.
// The private key is read from its file and never written anywhere.
//
// With --site DIR the package is laid out as the data server serves it:
//   DIR/v1/packages/{package version}/{file}   the package's files
//   DIR/v1/{channel}/manifest.json             the channel's signed manifest
// The files are put in place first and the manifest last, so a client never
// sees a manifest whose files are not there yet.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { DEFAULT_KEY_ID, manifestDigest, publicKeyBase64, readPrivateKey, signManifest, signedMessage } from './signer.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const DEFAULT_DATA = path.resolve(HERE, '../../app/web/static/data');

// The engine's rule for package file names; "manifest.json" is the package's own.
export function isAllowedFileName(name) {
  const bytes = Buffer.from(name, 'utf8');
  return bytes.length >= 5 && bytes.length <= 64 && /^[a-z0-9.-]+$/.test(name) &&
    name.endsWith('.json') && !name.startsWith('.') && name !== 'manifest.json';
}

function wholeNumber(text, name, { big = false } = {}) {
  if (!/^(0|[1-9][0-9]*)$/.test(text ?? '')) throw new Error(`--${name} needs a whole number`);
  const value = BigInt(text);
  const limit = big ? 2n ** 64n : 2n ** 32n;
  if (value >= limit) throw new Error(`--${name} is too large`);
  return big ? value : Number(value);
}

function instant(text) {
  const value = new Date(text);
  if (!/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/.test(text) || Number.isNaN(value.getTime())) {
    throw new Error('--created-at needs a time such as 2026-12-01T00:00:00Z');
  }
  return value;
}

/** Writes the package; returns the signed manifest. */
export function publish({ data = DEFAULT_DATA, out, privateKey, keyId = DEFAULT_KEY_ID, channel, seq, packageVersion,
  minAppVersion, rollbackOf = null, createdAt = new Date() }) {
  if (!out) throw new Error('--out is required');
  if (!channel) throw new Error('--channel is required');
  if (!minAppVersion) throw new Error('--min-app-version is required');
  if (fs.existsSync(out)) throw new Error(`${out} already exists`);
  const names = fs.readdirSync(data, { withFileTypes: true })
    .filter((entry) => entry.isFile() && entry.name.endsWith('.json'))
    .map((entry) => entry.name)
    .sort();
  if (names.length === 0) throw new Error(`no .json files in ${data}`);
  const refused = names.filter((name) => !isAllowedFileName(name));
  if (refused.length > 0) throw new Error(`file names not allowed in a package: ${refused.join(', ')}`);

  const staging = `${out}.partial`;
  fs.rmSync(staging, { recursive: true, force: true });
  fs.mkdirSync(staging, { recursive: true });
  const files = names.map((name) => {
    const bytes = fs.readFileSync(path.join(data, name));
    fs.writeFileSync(path.join(staging, name), bytes);
    return { name, sha256: crypto.createHash('sha256').update(bytes).digest('hex'), bytes: bytes.length };
  });
  const manifest = {
    schema_version: 1,
    package_version: packageVersion,
    channel,
    seq: BigInt(seq),
    rollback_of: rollbackOf,
    created_at: createdAt.toISOString().replace(/\.\d{3}Z$/, 'Z'),
    min_app_version: minAppVersion,
    files,
  };
  const { manifest: signed, text } = signManifest(manifest, privateKey, keyId);
  // Check the signature with the public half before anything is published.
  const signature = Buffer.from(signed.signature.slice('ed25519:'.length), 'base64');
  const message = signedMessage(channel, manifest.seq, manifestDigest(signed));
  if (!crypto.verify(null, message, crypto.createPublicKey(privateKey), signature)) {
    throw new Error('the signature does not verify with the key\'s own public half');
  }
  fs.writeFileSync(path.join(staging, 'manifest.json'), text + '\n');
  fs.renameSync(staging, out);
  return signed;
}

/** Publishes into a data server's folder (see --site); returns the signed manifest. */
export function publishToSite({ site, ...options }) {
  if (!site) throw new Error('--site is required');
  if (!/^(stable|preview)$/.test(options.channel ?? '')) throw new Error('--channel is stable or preview');
  const packages = path.join(site, 'v1', 'packages');
  fs.mkdirSync(packages, { recursive: true });
  const incoming = path.join(packages, `.incoming-${options.packageVersion}-${options.seq}`);
  fs.rmSync(incoming, { recursive: true, force: true });
  const signed = publish({ ...options, out: incoming });
  const target = path.join(packages, String(options.packageVersion));
  fs.rmSync(target, { recursive: true, force: true });
  fs.renameSync(incoming, target);
  const channelDir = path.join(site, 'v1', options.channel);
  fs.mkdirSync(channelDir, { recursive: true });
  const manifestTemp = path.join(channelDir, 'manifest.json.tmp');
  fs.copyFileSync(path.join(target, 'manifest.json'), manifestTemp);
  fs.renameSync(manifestTemp, path.join(channelDir, 'manifest.json'));
  return signed;
}

function main(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || argv[i + 1] === undefined) throw new Error(`unexpected argument ${argv[i]}`);
    options[argv[i].slice(2)] = argv[i + 1];
  }
  if (!options.key) throw new Error('--key is required');
  const privateKey = readPrivateKey(fs.readFileSync(options.key, 'utf8'));
  if (options.out && options.site) throw new Error('give --out or --site, not both');
  const signed = (options.site ? publishToSite : publish)({
    data: options.data ?? DEFAULT_DATA,
    out: options.out,
    site: options.site,
    privateKey,
    keyId: options['key-id'] ?? DEFAULT_KEY_ID,
    channel: options.channel,
    seq: wholeNumber(options.seq, 'seq', { big: true }),
    packageVersion: wholeNumber(options['package-version'], 'package-version'),
    minAppVersion: options['min-app-version'],
    rollbackOf: options['rollback-of'] === undefined ? null : wholeNumber(options['rollback-of'], 'rollback-of'),
    createdAt: options['created-at'] === undefined ? new Date() : instant(options['created-at']),
  });
  process.stdout.write(`published ${signed.files.length} files to ${options.out ?? options.site}, ` +
    `signed with ${signed.key_id} (public ${publicKeyBase64(privateKey)})\n`);
}

if (process.argv[1] && fileURLToPath(import.meta.url) === fs.realpathSync(process.argv[1])) {
  try {
    main(process.argv.slice(2));
  } catch (error) {
    process.stderr.write(`publish: ${error.message}\n`);
    process.exit(1);
  }
}
