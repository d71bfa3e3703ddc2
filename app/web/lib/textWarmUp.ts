/**
 * Lays out one hidden line of the page's text and takes it away again;
 * settles once the fonts that line asked for are in (or have failed).
 *
 * WebKitGTK sets up a web process's text on the first layout that meets
 * it: the system's fallback fonts and the page's web fonts (asked for and
 * read then). The first view's own layout did that in the middle of the
 * first frame, about 50 ms of it on a cold start; done here, while the
 * engine module loads, it takes about 10 ms, and the first frame's layout
 * is left with its own work. The line is the frame's kind of text (the
 * product name, a transliterated month name with its Latin Extended letter,
 * digits; in a Persian document also a Persian month name and digits) in
 * the document's own font; it is never painted. The fonts it asks for
 * come in a few ms later: the first view's layout, forced just after it
 * mounts, took about 55 ms when it came before them and about 10 ms once
 * they were in, so the first render waits for them, but never longer
 * than `fontWaitMs`: a font that does not come then is drawn in its
 * fallback, as the engine draws text whose font is late. The line is laid
 * out once: the first call does it, as the router starts (hooks.client),
 * and every call gives the same promise.
 */
export function warmUpTextLayout(): Promise<unknown> {
  warmedUp ??= layOutHiddenLine();
  return warmedUp;
}

/** The longest wait for the fonts, in ms: the 3 s for which browsers hide the text of a late font. */
export const fontWaitMs = 3000;

/** The fonts of the one warm-up: laid out once per document. */
let warmedUp: Promise<unknown> | undefined;

function layOutHiddenLine(): Promise<unknown> {
  const line = document.createElement('p');
  line.textContent = document.documentElement.lang === 'fa' ? 'Norvel Āzar 1404 آذر ۱۴۰۴' : 'Norvel Āzar 1404';
  line.style.cssText = 'position: absolute; visibility: hidden';
  document.body.append(line);
  void line.offsetHeight;
  line.remove();
  let timer: ReturnType<typeof setTimeout> | undefined;
  const late = new Promise<void>((resolve) => (timer = setTimeout(resolve, fontWaitMs)));
  return Promise.race([document.fonts.ready, late]).finally(() => clearTimeout(timer));
}
