import { describe, expect, it } from 'vitest';
import { tailAfterScroll, tailForGrowth, type ScrollMetrics } from './scrollTail';

/** An area of 1000 px of content, its view `clientHeight` tall, scrolled to `scrollTop`. */
const area = (scrollTop: number, clientHeight: number, scrollHeight = 1000): ScrollMetrics => ({ scrollTop, scrollHeight, clientHeight });

/**
 * The browser's own rule: a view that grows past the end of its content
 * is scrolled back. Returns where the content's top then stands on screen
 * relative to where it stood.
 */
function contentMove(before: ScrollMetrics, growth: number, tail: number, newTail: number): number {
  const scrollHeight = before.scrollHeight + newTail - tail;
  const scrollTop = Math.min(before.scrollTop, Math.max(0, scrollHeight - (before.clientHeight + growth)));
  return before.scrollTop - scrollTop;
}

describe('the tail that keeps a growing view still', () => {
  it.each([
    // scrolled to, view height, growth, tail before, tail after
    [400, 600, 80, 0, 80], // at the end: the whole growth
    [370, 600, 80, 0, 50], // 30 px below the view: the rest
    [300, 600, 80, 0, 0], // 100 px below the view: nothing needed
    [0, 1000, 80, 0, 80], // content exactly as tall as the view
    [0, 400, 0, 0, 0],
    [480, 600, 80, 80, 160], // a second toast gone before the first tail
  ])('at %d in a %d px view growing by %d, tail %d becomes %d', (scrollTop, clientHeight, growth, tail, expected) => {
    const before = area(scrollTop, clientHeight, 1000 + tail);
    const after = tailForGrowth(tail, before, growth);
    expect(after).toBe(expected);
    expect(contentMove(before, growth, tail, after)).toBe(0);
  });

  it('goes once out of sight, and only as far as it is', () => {
    // 80 px of tail at the end of 1080 px of content in a 680 px view.
    expect(tailAfterScroll(80, area(400, 680, 1080))).toBe(80);
    expect(tailAfterScroll(80, area(370, 680, 1080))).toBe(50);
    expect(tailAfterScroll(80, area(0, 680, 1080))).toBe(0);
    expect(tailAfterScroll(0, area(0, 680, 1000))).toBe(0);
  });
});
