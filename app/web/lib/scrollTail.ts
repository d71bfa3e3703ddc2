/**
 * The blank tail at the end of a scrolling area that keeps its content still
 * while the area grows taller.
 *
 * While toasts show, the page's scrolling area ends above them; when they go,
 * the area grows by their room. Scrolled to its end, a browser would then
 * pull the content down by up to that room, so that whatever the pointer was
 * on slides away from it. A tail as tall as the missing space below the view
 * keeps the scroll position valid instead, and it goes again as soon as it
 * is out of sight, which moves nothing.
 *
 * All figures are CSS pixels and never negative.
 */

/** Where a scrolling area stands: the figures of its element. */
export interface ScrollMetrics {
  /** From the top of the content to the top of the view. */
  scrollTop: number;
  /** The content's whole height, the tail included. */
  scrollHeight: number;
  /** The view's height. */
  clientHeight: number;
}

/** The content below the view (0 at the end of the scroll). */
function spaceBelow({ scrollTop, scrollHeight, clientHeight }: ScrollMetrics): number {
  return Math.max(0, scrollHeight - scrollTop - clientHeight);
}

/**
 * The tail once the view grows by `growth`, measured before it does: the
 * tail it had, with whatever the space below the view lacks of `growth`.
 */
export function tailForGrowth(tail: number, area: ScrollMetrics, growth: number): number {
  return tail + Math.max(0, growth - spaceBelow(area));
}

/** The tail once the user has scrolled: only the part still in view stays. */
export function tailAfterScroll(tail: number, area: ScrollMetrics): number {
  return Math.max(0, tail - spaceBelow(area));
}
