/**
 * The blank room at the top of a scrolling area that lets strips come and go
 * over its top without moving its content.
 *
 * A strip laid over the top of the area would hide what stood there; one
 * that pushed the area down would move everything under the pointer. So
 * the area's content begins with room as tall as the strips, and when they
 * grow the area is scrolled on by as much: its content stays where it was
 * on the screen, and what the strips cover can still be scrolled to. When
 * they shrink, only room scrolled out of sight above the view is given
 * back (with the scroll); the rest stays blank until the user scrolls it
 * out of sight, so nothing moves then either.
 *
 * All figures are CSS pixels and never negative.
 */

/** The room at the top and how far the area must scroll to keep its content where it was. */
export interface HeadRoom {
  room: number;
  scrollBy: number;
}

/**
 * The room for strips `strips` tall over an area whose room was `room`,
 * scrolled by `scrollTop`. Also what stays of the room after a scroll.
 */
export function headForStrips(room: number, strips: number, scrollTop: number): HeadRoom {
  if (strips >= room) return { room: strips, scrollBy: strips - room };
  const back = Math.min(room - strips, scrollTop);
  return { room: room - back, scrollBy: back > 0 ? -back : 0 };
}
