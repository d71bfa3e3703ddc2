import adapter from '@sveltejs/adapter-static';
import { vitePreprocess } from '@sveltejs/vite-plugin-svelte';

/**
 * A single-page app: every path is answered with index.html by the shell
 * and the client-side router picks the route. SvelteKit's default folders
 * are mapped onto the project's layout (lib, components, pages, static).
 * @type {import('@sveltejs/kit').Config}
 */
const config = {
  preprocess: vitePreprocess(),
  compilerOptions: { runes: true },
  kit: {
    adapter: adapter({ pages: 'build', assets: 'build', fallback: 'index.html', strict: true }),
    files: {
      appTemplate: 'index.html',
      errorTemplate: 'error.html',
      assets: 'static',
      lib: 'lib',
      routes: 'pages',
      hooks: { client: 'hooks.client', server: 'hooks.server', universal: 'hooks' },
      params: 'params',
      serviceWorker: 'service-worker',
    },
    alias: { $components: 'components', $lib: 'lib' },
    // The page reads no environment variables ($env): none are given to it.
    // SvelteKit's generated types (.svelte-kit/ambient.d.ts) would otherwise
    // list every variable of whatever process ran Vite, Vitest or the type
    // check last, and each run with other variables wrote the file anew, even
    // while the type check was reading it.
    env: { publicPrefix: 'NORVEL_PAGE_PUBLIC_', privatePrefix: 'NORVEL_PAGE_PRIVATE_' },
    // The page lives at the origin's root with a fixed, empty base path.
    paths: { relative: false },
    // The desktop program never serves a newer build behind the page's back.
    version: { pollInterval: 0 },
    // One script and one style sheet for the whole page: every file comes
    // through the shell's URI scheme, where each request costs a round trip
    // through the UI process, and the default chunks were fetched in a chain
    // of imports (page ready about 65 ms sooner on a cold start in
    // WebKitGTK, and no fetch at all when moving to another page).
    output: { preloadStrategy: 'modulepreload', bundleStrategy: 'single' },
  },
};

export default config;
