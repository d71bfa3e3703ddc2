import type { Handle } from '@sveltejs/kit';
import { isPreloaded } from '$lib/preloadedFiles';
import engineModuleUrl from './engine-build/kavra_wasm_bg.wasm?url';

/**
 * Runs only at build time: the page is rendered once, as the fallback
 * document that the shell answers for every path, and this chooses the
 * files that document preloads and names the engine module's hashed file
 * for the script in its head that starts compiling it.
 */
export const handle: Handle = ({ event, resolve }) =>
  resolve(event, {
    preload: isPreloaded,
    transformPageChunk: ({ html }) => html.replace('%nv.engineModule%', engineModuleUrl),
  });
