/**
 * The Today page's worker for one day of the quotes and the history: reads
 * the page's own "quotes.json" and "history.json", loads its own instance of
 * the engine module (a worker shares no memory with the page) from the
 * address the page gives, the page's one bundled copy, and answers
 * one `DayTask` with that day's `DayReading`, or `{ error }`. Parsing both
 * files whole for a few lines leaves the page's web process holding some
 * 3.5 MB more for good; in a worker that ends after its answer it does not.
 */
import init from '../../engine-build/kavra_wasm.js';
import { readDay } from '$lib/content/quotesHistoryFiles';
import type { DayAnswer, DayTask } from '$lib/stores/quotesHistory.svelte';

/** A file's text; a failed request fails. */
async function fileText(path: string): Promise<string> {
  const response = await fetch(path);
  if (!response.ok) throw new Error(`${path} answered ${response.status}`);
  return response.text();
}

self.onmessage = async ({ data }: MessageEvent<DayTask>) => {
  let answer: DayAnswer;
  try {
    const [quotesText, historyText] = await Promise.all([fileText('/data/quotes.json'), fileText('/data/history.json'),
      init(new URL(data.moduleUrl, self.location.href))]);
    answer = readDay(quotesText, historyText, data.jdn);
  } catch (failure) {
    answer = { error: failure instanceof Error ? failure.message : String(failure) };
  }
  self.postMessage(answer);
};
