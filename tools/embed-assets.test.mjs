// The page embedder lists its files in the order the shell's lookup
// (std::lower_bound over byte-wise string comparison) needs: by the UTF-8
// bytes of their paths, which for characters beyond U+FFFF is not the order
// of JavaScript's own string comparison.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const tool = path.join(path.dirname(fileURLToPath(import.meta.url)), 'embed-assets.mjs');

test('files are listed by the UTF-8 bytes of their paths, with their sizes', () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'embed-assets-'));
  try {
    const names = ['b.js', 'a.html', '\u{1F600}.txt', '\uFF01.txt', 'B.css'];
    names.forEach((name, i) => writeFileSync(path.join(dir, name), 'x'.repeat(i + 1)));
    const out = path.join(dir, 'out.cpp');
    execFileSync(process.execPath, [tool, out, 'assets', `${path.join(dir)}=/page`]);
    const listed = [...readFileSync(out, 'utf8').matchAll(/^ {2}\{("[^"]*"), file_\d+, (\d+)\},$/gm)]
      .map((m) => [JSON.parse(m[1]), Number(m[2])]);
    const expected = ['/page/B.css', '/page/a.html', '/page/b.js', '/page/\uFF01.txt', '/page/\u{1F600}.txt'];
    assert.deepEqual(listed.map(([key]) => key), expected);
    for (const [key, size] of listed) assert.equal(size, names.indexOf(key.slice('/page/'.length)) + 1, key);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
