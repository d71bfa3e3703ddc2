// Loader of the engine's WebAssembly module, kavra_wasm: one wrapper per
// export, with the export's name, argument order, result shape and error
// texts. Works in browsers (under a content security policy that allows only
// 'wasm-unsafe-eval': no eval, no Function) and in Node.
//
// The frame (see engine/wasm/src/frame.hpp): every raw export returns a
// status, 0 or 1, and leaves its result in a reply record of three 32-bit
// words (value, block address, element count). Lists and texts come back in
// blocks that the wrapper copies out and releases; an error comes back as a
// text block that the wrapper releases and throws as an Error. Texts cross as
// UTF-8 and are decoded strictly. Argument blocks stay the wrapper's: it
// releases them when the call ends, also when the module stops with a trap
// (out of memory), puts the module's stack pointer back after a trap and
// has the module release what a load had taken (kv_reclaim), so that a
// failed call leaves the module as it found it.
//
// Usage: `await init()` (or `init(urlOrResponseOrBytes)`, or `initSync(bytes)`)
// once, then call the wrappers. `init` also takes an instance made ahead
// (a page's head instantiates the module before this loader is loaded): its
// imports must follow `importsFor` below.

const encoder = new TextEncoder();
const decoder = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

let wasm = null;  // the instance's exports once loaded
let replyAddress = 0;
let pending = null;

const WRONG_TYPE = 'array contains a value of the wrong type';

// Every import the module declares gets a stub: the module needs none of
// them for its work, and one that is called means the module stopped (a
// failed allocation or an internal fault), which the caller sees as an Error.
// A page that instantiates the module ahead (app/web/index.html) gives it the
// same stubs.
function importsFor(module) {
  const imports = {};
  for (const entry of WebAssembly.Module.imports(module)) {
    if (entry.kind !== 'function') continue;
    imports[entry.module] ??= {};
    imports[entry.module][entry.name] =
      entry.name === 'emscripten_notify_memory_growth'
        ? () => {}  // views are made afresh on every access
        : () => { throw new Error(`kavra_wasm stopped (${entry.module}.${entry.name})`); };
  }
  return imports;
}

function finish(instance) {
  const exports = instance.exports;
  if (typeof exports._initialize === 'function') exports._initialize();
  replyAddress = exports.kv_reply();
  wasm = exports;
  return exports;
}

async function compileFrom(input) {
  if (input instanceof WebAssembly.Module) return input;
  if (typeof Response === 'function' && input instanceof Response) {
    if (!input.ok) throw new Error(`kavra_wasm: fetching the module failed with status ${input.status}`);
    const type = input.headers.get('Content-Type') ?? '';
    if (typeof WebAssembly.compileStreaming === 'function' && type.split(';')[0].trim() === 'application/wasm') {
      return WebAssembly.compileStreaming(input);
    }
    console.warn('kavra_wasm: the module is not served as application/wasm; compiling it from its bytes');
    return WebAssembly.compile(await input.arrayBuffer());
  }
  if (input instanceof ArrayBuffer || ArrayBuffer.isView(input)) return WebAssembly.compile(input);
  const url = input instanceof URL ? input : new URL(String(input), globalThis.location?.href ?? import.meta.url);
  if (url.protocol === 'file:') {
    // Node: fetch() does not read files.
    const { readFile } = await import(/* @vite-ignore */ 'node:fs/promises');
    return WebAssembly.compile(await readFile(url));
  }
  return compileFrom(await fetch(url));
}

// Loads the module once; every caller shares the one pending load. A failed
// load is forgotten, so that the next call tries again.
export default function init(input) {
  if (wasm) return Promise.resolve(wasm);
  if (!pending) {
    const source = input ?? new URL(/* @vite-ignore */ 'kavra_wasm.wasm', import.meta.url);
    pending = (async () => {
      const given = await source;
      if (given instanceof WebAssembly.Instance) return finish(given);
      const module = await compileFrom(given);
      return finish(await WebAssembly.instantiate(module, importsFor(module)));
    })();
    pending.catch(() => { pending = null; });
  }
  return pending;
}

// Synchronous load from bytes or a compiled module.
export function initSync(bytesOrModule) {
  if (wasm) return wasm;
  const module = bytesOrModule instanceof WebAssembly.Module ? bytesOrModule : new WebAssembly.Module(bytesOrModule);
  return finish(new WebAssembly.Instance(module, importsFor(module)));
}

function loaded() {
  if (!wasm) throw new Error('kavra_wasm is not loaded: call init() first');
  return wasm;
}

function reply() {
  const words = new Int32Array(wasm.memory.buffer, replyAddress, 3);
  return { value: words[0], data: words[1] >>> 0, length: words[2] >>> 0 };
}

function takeBytes(data, length) {
  const bytes = new Uint8Array(wasm.memory.buffer, data, length).slice();
  wasm.kv_free(data);
  return bytes;
}

function takeText(data, length) {
  return decoder.decode(takeBytes(data, length));
}

// Runs a raw export and throws its error text as an Error.
function run(status) {
  const r = reply();
  if (status !== 0) throw new Error(takeText(r.data, r.length));
  return r;
}

function integer(status) {
  return run(status).value;
}

function list(status) {
  const r = run(status);
  const copy = new Int32Array(wasm.memory.buffer, r.data, r.length).slice();
  wasm.kv_free(r.data);
  return copy;
}

function text(status) {
  const r = run(status);
  return takeText(r.data, r.length);
}

function allocate(bytes) {
  const address = wasm.kv_alloc(bytes) >>> 0;
  if (address === 0) throw new Error('kavra_wasm: out of memory');
  return address;
}

// Runs `call(args)`, where `args.text(value)` and `args.textList(values)`
// copy arguments into blocks of the module, and releases every such block
// once the call has ended, however it ended. The module's stack pointer is
// put back too: a call that returns leaves it as it was anyway, but a trap
// leaves it where the failed call had moved it.
function withArguments(call) {
  const module = loaded();
  const blocks = [];
  const keep = (address) => { blocks.push(address); return address; };
  const args = {
    text: (value) => passText(value, keep),
    textList: (values) => passTextList(values, keep),
    // The module has kept this block (a successful loadEvents): not released here.
    handOver: (address) => blocks.splice(blocks.indexOf(address), 1),
  };
  const stack = module.stackSave();
  try {
    return call(args);
  } catch (error) {
    // After a trap, the blocks that a reclaimable call (a load) had taken;
    // nothing when the call returned an error or took nothing.
    module.kv_reclaim();
    throw error;
  } finally {
    module.stackRestore(stack);
    for (const address of blocks) module.kv_free(address);
  }
}

// A text argument: [address, byte length] of its UTF-8 bytes in a block
// handed to `keep`, which releases it after the call. A Uint8Array is taken
// as the UTF-8 bytes themselves, copied as they are.
function passText(value, keep) {
  const bytes = value instanceof Uint8Array ? value : encoder.encode(String(value));
  const address = keep(allocate(bytes.length));
  new Uint8Array(wasm.memory.buffer, address, bytes.length).set(bytes);
  return [address, bytes.length];
}

// Every element of a list-of-texts argument must be a text.
function checkTextList(values) {
  if (!Array.isArray(values) || values.some((v) => typeof v !== 'string')) throw new Error(WRONG_TYPE);
}

// A list of texts: [address, byte length, count] of one block holding each
// text's byte length (32-bit little-endian) and bytes.
function passTextList(values, keep) {
  checkTextList(values);
  const encoded = values.map((v) => encoder.encode(v));
  const size = encoded.reduce((sum, bytes) => sum + 4 + bytes.length, 0);
  const address = keep(allocate(size));
  const view = new DataView(wasm.memory.buffer, address, size);
  const target = new Uint8Array(wasm.memory.buffer, address, size);
  let at = 0;
  for (const bytes of encoded) {
    view.setUint32(at, bytes.length, true);
    target.set(bytes, at + 4);
    at += 4 + bytes.length;
  }
  return [address, size, encoded.length];
}

// Date functions.
export const gregorianToJdn = (year, month, day) => integer(loaded().gregorianToJdn(year, month, day));
export const gregorianFromJdn = (day) => list(loaded().gregorianFromJdn(day));
export const jalaliToJdn = (year, month, day) => integer(loaded().jalaliToJdn(year, month, day));
export const jalaliFromJdn = (day) => list(loaded().jalaliFromJdn(day));
export const monthLength = (calendar, year, month) => integer(loaded().monthLength(calendar, year, month));
export const weekday = (day) => loaded().weekday(day);
export const isLeap = (calendar, year) => integer(loaded().isLeap(calendar, year)) !== 0;
export const dayOfYear = (calendar, day) => integer(loaded().dayOfYear(calendar, day));
export const interval = (a, b, calendar) => list(loaded().interval(a, b, calendar));
export const monthGrid = (calendar, year, month, weekStart) => list(loaded().monthGrid(calendar, year, month, weekStart));
export const zodiac = (day) => text(loaded().zodiac(day));
export const tableYears = () => list(loaded().tableYears());
export const jalaliYearRange = () => list(loaded().jalaliYearRange());

// Event data: two stores, the followed events and all events, and the
// file's own text, replaced whole by a successful load and left as they were
// by a failed one (which also releases the text's block). The text may
// be a string or its UTF-8 bytes (a Uint8Array). `expected` is
// the number of events the caller read in the same text (the load fails
// when the engine reads another number), or undefined for any number; the
// followed store follows `groups` and `picks`, group "iran" when not given.
export function loadEvents(text, expected, groups = ['iran'], picks = []) {
  const exports = loaded();
  if (expected !== undefined && !(Number.isInteger(expected) && expected >= 0 && expected <= 0x7fffffff)) {
    throw new Error(`kavra_wasm: expected must be an event count, not ${expected}`);
  }
  checkTextList(groups);
  checkTextList(picks);
  return withArguments((args) => {
    const [address, length] = args.text(text);
    const count = integer(exports.loadEvents(
      address, length, expected ?? -1, ...args.textList(groups), ...args.textList(picks))) >>> 0;
    args.handOver(address);  // the module keeps the loaded file's bytes
    return count;
  });
}
export function selectEvents(groups, events, all = false) {
  const exports = loaded();
  // Both lists are checked before either is copied in, so that a wrong
  // element changes nothing.
  checkTextList(groups);
  checkTextList(events);
  withArguments((args) => run(exports.selectEvents(...args.textList(groups), ...args.textList(events), all ? 1 : 0)));
}
export const festivalNames = () => text(loaded().festivalNames());

// The loaded file's own texts: the JSON of event `index` ("no_such_event"
// outside the loaded events), the index of the first event with a key (-1
// for none), and the JSON of a top-level member ("" when the file has none).
export const eventText = (index) => text(loaded().eventText(index));
export const eventIndex = (key) => withArguments((args) => integer(loaded().eventIndex(...args.text(String(key)))));
export const eventFileMember = (name) => withArguments((args) => text(loaded().eventFileMember(...args.text(String(name)))));

// Occurrences as flat lists of nine integers per occurrence.
export const occurrences = (from, to) => withArguments(() => list(loaded().occurrences(from, to)));
export const allOccurrences = (from, to) => withArguments(() => list(loaded().allOccurrences(from, to)));
export const nextHoliday = (day, days) => withArguments(() => list(loaded().nextHoliday(day, days)));
// The followed groups (indices) that give event `event` a substitute day on `day`.
export const substituteGroups = (event, day) => withArguments(() => list(loaded().substituteGroups(event, day)));

// Quote of the day: an index into the loaded file's "quotes", or -1.
export const loadQuotes = (text) =>
  withArguments((args) => integer(loaded().loadQuotes(...args.text(text))) >>> 0);
export const quoteOfDay = (day) => loaded().quoteOfDay(day);

// Feedback proof-of-work.
export const powSolve = (nonce, difficulty) =>
  withArguments((args) => text(loaded().powSolve(...args.text(nonce), difficulty)));
