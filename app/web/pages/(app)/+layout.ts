import { initEngine } from '$lib/engine';
import { firstPaint } from '$lib/paintMarks';
import { warmUpTextLayout } from '$lib/textWarmUp';
import { events } from '$lib/stores/events.svelte';
import { trayOccurrences } from '$lib/stores/trayOccurrences.svelte';
import type { LayoutLoad } from './$types';

/**
 * Before the first render: the engine's WebAssembly module (a failure shows
 * the error page). The event data is read at the same time (the document's
 * head asks for both at once), but the first frame does not wait for it:
 * the frame and every date need only the engine, and the lists of events
 * fill in when the data is in (the events store records its own failure
 * and the stale-data banner offers a retry).
 * Its parse and load into the engine (a few hundred ms in WebKitGTK) wait
 * for that first frame to be painted. The tray's pop-over asks the shell
 * for the few days it shows instead (trayOccurrences). While the page's
 * script loads, a hidden line of text laid out by the document sets up the
 * web process's fonts, work that the first view's layout would otherwise
 * do inside the first frame, and the first render waits for the fonts that
 * line asked for, so that the first view is laid out once, in its own
 * fonts (textWarmUp).
 */
export const load: LayoutLoad = async ({ fetch }) => {
  const engine = initEngine();
  if (!trayOccurrences.fromShell) void events.init(fetch, Promise.all([engine, firstPaint]));
  await Promise.all([engine, warmUpTextLayout()]);
};
