/**
 * Settles once the fonts that the document's hidden line of text asked for
 * are in (or have failed), or after `fontWaitMs` at the latest.
 *
 * WebKitGTK sets up a web process's text on the first layout that meets
 * it: the system's fallback fonts and the page's web fonts (asked for and
 * read then). The first view's own layout did that in the middle of the
 * first frame, about 50 ms of it on a cold start; so a script in the
 * document's body (index.html) lays out one hidden line of the page's text
 * and takes it away again as soon as the style sheet is in, while the
 * page's own script still loads, and hands over the fonts' promise as
 * `nvFontsAsked`. The line is the frame's kind of text (the product name, a
 * transliterated month name with its Latin Extended letter, digits; in a
 * Persian document also a Persian month name and digits) in the document's
 * own font, and its digits again as tabular numbers ("num"), whose fonts
 * are others; it is never painted. Laid out from here, as the router started,
 * the line took about 10 ms of the start-up and its fonts came in some
 * 20 ms later, with the first render waiting for them. The first view's
 * layout, forced just after it mounts, took about 55 ms when it came before
 * the fonts and about 10 ms once they were in, so the first render waits
 * for them, but never longer than `fontWaitMs`: a font that does not come
 * then is drawn in its fallback, as the engine draws text whose font is
 * late. Without the document's line (a document that did not run it) this
 * waits for whatever fonts are loading. Every call gives the same promise.
 */
export function warmUpTextLayout(): Promise<unknown> {
  warmedUp ??= fontsWithin(fontsAskedByDocument() ?? document.fonts.ready, fontWaitMs);
  return warmedUp;
}

/** The longest wait for the fonts, in ms: the 3 s for which browsers hide the text of a late font. */
export const fontWaitMs = 3000;

/** The one wait of the document. */
let warmedUp: Promise<unknown> | undefined;

/** The fonts that the document's own script asked for with the line (index.html), handed out once; undefined when it did not run. */
function fontsAskedByDocument(): Promise<unknown> | undefined {
  const page = globalThis as { nvFontsAsked?: Promise<unknown> };
  const asked = page.nvFontsAsked;
  delete page.nvFontsAsked;
  return asked;
}

/** Settles when `fonts` does (in success or failure), or after `ms` at the latest. */
function fontsWithin(fonts: Promise<unknown>, ms: number): Promise<unknown> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const late = new Promise<void>((resolve) => (timer = setTimeout(resolve, ms)));
  return Promise.race([fonts, late]).finally(() => clearTimeout(timer));
}
