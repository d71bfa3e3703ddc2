import { tick } from 'svelte';

/**
 * Once the page has drawn the pending changes, gives the focus to
 * `target()` where the focus has gone: its element left the page (a form
 * closed under it), and the browser then leaves the focus on the document's
 * body, where the next key does nothing and a Tab starts again from the top.
 * A focus that the user has put elsewhere in the meantime stays there.
 */
export async function focusAfterUpdate(target: () => HTMLElement | null | undefined): Promise<void> {
  await tick();
  const active = document.activeElement;
  if (active && active !== document.body) return;
  target()?.focus();
}
