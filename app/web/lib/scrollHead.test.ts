import { describe, expect, it } from 'vitest';
import { headForStrips } from './scrollHead';

describe('the room under strips over the top of a scrolling area', () => {
  it.each([
    // room, strips, scrolled to, room after, scroll by
    [0, 40, 0, 40, 40], // a strip comes over the top of the page
    [0, 40, 300, 40, 40], // ... over a page scrolled down
    [40, 88, 40, 88, 48], // a second strip joins it
    [40, 0, 40, 0, -40], // the strip goes, its room scrolled out of sight
    [40, 0, 10, 30, -10], // the user had scrolled up into the room: what is in view stays blank
    [40, 0, 0, 40, 0],
    [30, 0, 200, 0, -30], // the blank left is given back once scrolled past
    [40, 40, 120, 40, 0],
    [60, 40, 0, 60, 0], // a strip that comes again fills the blank first
  ])('room %d, strips %d, scrolled to %d: room %d, scrolled by %d', (room, strips, scrollTop, after, scrollBy) => {
    const next = headForStrips(room, strips, scrollTop);
    expect(next).toEqual({ room: after, scrollBy });
    // The content stands where it stood on the screen...
    expect(next.room - (scrollTop + next.scrollBy)).toBe(room - scrollTop);
    // ... and at the top of the scroll the strips cover none of it.
    expect(next.room).toBeGreaterThanOrEqual(strips);
    expect(scrollTop + next.scrollBy).toBeGreaterThanOrEqual(0);
  });
});
