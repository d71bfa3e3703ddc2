/**
 * Follows a click on one of the frame's navigation entries at once. The
 * router's own link handler first waits for a painted frame (so that a web
 * page shows the click's feedback before the new page's work), which put up
 * to a frame and its paint between the click and the start of the new page.
 * A click that asks for something else (another button, a modifier key: a
 * new window or a download) is left to the browser, as the router leaves it;
 * a link to the page already shown replaces its history entry, as the
 * router's does, unless `replaceState` says otherwise.
 */
import { goto } from '$app/navigation';

export function followLink(event: MouseEvent, href: string, replaceState?: boolean): void {
  if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.ctrlKey || event.shiftKey || event.altKey) return;
  event.preventDefault();
  void goto(href, { replaceState: replaceState ?? new URL(href, location.href).href === location.href });
}
