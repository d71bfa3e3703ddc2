// Writing generated C++ source: every generator prints its file to a path
// given on the command line (default: its place in the engine), or with
// --check compares the text it would write with the committed file and
// exits 1 on the first difference.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export function emit(relativePath, text) {
  const args = process.argv.slice(2);
  const check = args.includes('--check');
  const target = args.find((a) => !a.startsWith('--')) ?? path.join(ROOT, relativePath);
  if (check) {
    const committed = fs.existsSync(target) ? fs.readFileSync(target, 'utf8') : '';
    if (committed !== text) {
      const a = committed.split('\n');
      const b = text.split('\n');
      let line = 0;
      while (line < a.length && a[line] === b[line]) line++;
      console.error(`${target}: differs from the generator's output at line ${line + 1}`);
      console.error(`  committed: ${a[line] ?? '<end of file>'}`);
      console.error(`  generated: ${b[line] ?? '<end of file>'}`);
      process.exit(1);
    }
    console.log(`${target}: up to date`);
    return;
  }
  fs.writeFileSync(target, text);
  console.log(`wrote ${target}`);
}

// A C++ array definition with one entry per line, each with its comment.
export function cppArray(type, name, entries) {
  const width = Math.max(...entries.map(([value]) => String(value).length));
  const lines = entries.map(([value, comment]) => `    ${`${value},`.padEnd(width + 1)}  // ${comment}`);
  return `const std::array<${type}, ${entries.length}> ${name} = {{\n${lines.join('\n')}\n}};\n`;
}

// Throws with `message` unless `condition` holds: a generator never writes a
// table that contradicts a published value.
export function require(condition, message) {
  if (!condition) throw new Error(`check failed: ${message}`);
}
