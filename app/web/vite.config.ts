import { sveltekit } from '@sveltejs/kit/vite';
import tailwindcss from '@tailwindcss/vite';
import { defineConfig } from 'vitest/config';

export default defineConfig(({ mode }) => ({
  plugins: [tailwindcss(), sveltekit()],
  server: { port: 5193, strictPort: true },
  build: { target: 'es2022', reportCompressedSize: false },
  // Under Vitest, Svelte's client runtime (effects run) for the tests that
  // need it: the "*.svelte.test.ts" files, built as for a browser.
  resolve: mode === 'test' ? { conditions: ['browser'] } : undefined,
  test: {
    include: ['lib/**/*.test.ts', 'components/**/*.test.ts', 'pages/**/*.test.ts', 'tests/unit/**/*.test.ts'],
    environment: 'node',
    passWithNoTests: true,
    testTransformMode: { web: ['**/*.svelte.test.ts'] },
  },
}));
