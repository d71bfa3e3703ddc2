// Runs inside a real webview of the platform check and reports what it saw.
const shell = window.__NORVEL__;
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

async function rejection(promise) {
  try { await promise; return 'resolved'; } catch (error) { return error; }
}

async function main() {
  check(window.__listedInlineRan === true, 'the listed inline script ran');
  const unlisted = document.createElement('script');
  unlisted.textContent = 'window.__unlistedInlineRan = true;';
  document.head.appendChild(unlisted);
  check(window.__unlistedInlineRan !== true, 'an unlisted inline script is blocked');

  try {
    const { instance } = await WebAssembly.instantiateStreaming(fetch('/e2e/add.wasm'));
    check(instance.exports.add(2, 3) === 5, 'the wasm module adds');
  } catch (error) {
    failures.push(`wasm: ${error}`);
  }

  const page = await fetch('/index.html');
  check((page.headers.get('content-type') || '').startsWith('text/html'), 'html media type');
  const policy = page.headers.get('content-security-policy') || '';
  check(policy.includes("script-src 'self' 'wasm-unsafe-eval' 'sha256-"), `policy header: ${policy}`);
  check((await page.text()).includes('<title>Norvel</title>'), 'the placeholder page is served');
  const route = await fetch('/settings/');
  check((await route.text()).includes('<title>Norvel</title>'), 'a route answers with the page');

  const echoed = await shell.invoke('echo', { a: [1, 'x'], b: null, fa: 'نورول' });
  check(JSON.stringify(echoed) === '{"a":[1,"x"],"b":null,"fa":"نورول"}', `echo: ${JSON.stringify(echoed)}`);
  const failed = await rejection(shell.invoke('fail'));
  check(failed === 'boom', `error reply: ${failed}`);
  const unknown = await rejection(shell.invoke('nope'));
  check(unknown === 'Command nope not found', `unknown command: ${unknown}`);
  check((await shell.invoke('slow')) === 42, 'a task replies');

  let count = 0;
  if (shell.label === 'one') {
    count = Number(localStorage.getItem('nv-e2e-count') || '0') + 1;
    localStorage.setItem('nv-e2e-count', String(count));
  }
  shell.listen('ping', (event) => shell.invoke('pinged', event.payload));
  await shell.invoke('report', { ok: failures.length === 0, failures, count });

  if (shell.label === 'two') {
    // Leaving our own pages is refused: the page stays and keeps running.
    location.href = 'http://example.invalid/';
    setTimeout(() => shell.invoke('stayed', { href: location.href }), 800);
  }
}

main().catch((error) => shell.invoke('report', { ok: false, failures: [String(error)] }));
