import { sveltekit } from '@sveltejs/kit/vite';
import tailwindcss from '@tailwindcss/vite';
import { defineConfig, type Plugin } from 'vitest/config';

/**
 * Workers load the engine module from the address the page gives them, the
 * page's one bundled copy: in a worker's bundle the module's own address
 * (imported by lib/engine.ts) is left empty, so that no second copy of the
 * module is bundled for it.
 */
function engineModuleFromPage(): Plugin {
  const empty = '\0engine-module-from-page';
  return {
    name: 'engine-module-from-page',
    enforce: 'pre',
    resolveId: (id) => (/kavra_wasm_bg\.wasm\?url$/.test(id) ? empty : undefined),
    load: (id) => (id === empty ? 'export default "";' : undefined),
  };
}

export default defineConfig(({ mode }) => ({
  plugins: [tailwindcss(), sveltekit()],
  server: { port: 5193, strictPort: true },
  build: { target: 'es2022', reportCompressedSize: false },
  worker: { plugins: () => [engineModuleFromPage()] },
  // Under Vitest, Svelte's client runtime (effects run) for the tests that
  // need it: the "*.svelte.test.ts" files, built as for a browser.
  resolve: mode === 'test' ? { conditions: ['browser'] } : undefined,
  test: {
    include: ['lib/**/*.test.ts', 'components/**/*.test.ts', 'pages/**/*.test.ts', 'tests/unit/**/*.test.ts'],
    environment: 'node',
    passWithNoTests: true,
    // Limits for a test that hangs, not for a slow one: on a busy machine
    // importing the engine module and the data files took more than the
    // default 5 s.
    testTimeout: 60_000,
    hookTimeout: 60_000,
    // Lets Vitest's worker read its main process's answers between tests
    // (the file says why).
    setupFiles: ['tests/unit/turnBeforeEachTest.ts'],
    testTransformMode: { web: ['**/*.svelte.test.ts'] },
  },
}));
