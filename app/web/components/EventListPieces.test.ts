// Pager and SourceList as rendered, in both directions.
import { render } from 'svelte/server';
import { afterEach, describe, expect, test } from 'vitest';
import { setLanguage } from '$lib/text/i18n';
import Pager from './Pager.svelte';
import SourceList from './SourceList.svelte';

afterEach(() => setLanguage('en', false));

/** The `aria-label`, `disabled` and icon glyph of each button, in order. */
function buttons(body: string) {
  return [...body.matchAll(/<button\b([^>]*)>(.*?)<\/button>/gs)].map(([, attributes, inner]) => ({
    label: /aria-label="([^"]*)"/.exec(attributes)?.[1],
    disabled: /(^|\s)disabled(=""|\s|$)/.test(attributes),
    glyph: /nv-icon[^>]*>([^<]*)</.exec(inner)?.[1],
  }));
}

describe('Pager', () => {
  test.each([0, 1, -3])('%i pages: nothing at all', (pages) => {
    expect(render(Pager, { props: { page: 0, pages, label: 'Pages' } }).body.replace(/<!--.*?-->/g, '')).toBe('');
  });

  test('first of two pages: previous disabled, "Page 1 of 2" announced politely', () => {
    const { body } = render(Pager, { props: { page: 0, pages: 2, label: 'Pages' } });
    expect(body).toMatch(/<nav[^>]*aria-label="Pages"/);
    expect(body).toMatch(/aria-live="polite"[^>]*>Page 1 of 2</);
    expect(buttons(body)).toEqual([
      { label: 'Previous page', disabled: true, glyph: 'chevron_left' },
      { label: 'Next page', disabled: false, glyph: 'chevron_right' },
    ]);
  });

  test('last page: next disabled', () => {
    expect(buttons(render(Pager, { props: { page: 4, pages: 5, label: 'Pages' } }).body).map((b) => b.disabled)).toEqual([false, true]);
  });

  test('right to left: the previous button comes first and shows the "next" glyph; Persian digits', () => {
    setLanguage('fa', true);
    const { body } = render(Pager, { props: { page: 1, pages: 12, label: 'صفحه‌ها' } });
    const [previous, next] = buttons(body);
    expect(previous).toMatchObject({ glyph: 'chevron_right', disabled: false });
    expect(next).toMatchObject({ glyph: 'chevron_left' });
    expect(body).toContain('۲');
    expect(body).toContain('۱۲');
  });
});

describe('SourceList', () => {
  test('https sources are buttons with their host; others plain titles, in the given order', () => {
    const { body } = render(SourceList, {
      props: {
        sources: [
          { title: 'Encyclopaedia', url: 'https://www.example.org/nowruz' },
          { title: 'Old site', url: 'http://example.net/a' },
          { title: 'A book', url: '' },
          { title: 'Untitled script', url: 'javascript:alert(1)' },
          { title: 'No address' },
        ],
      },
    });
    const items = [...body.matchAll(/<li>(.*?)<\/li>/gs)].map((m) => m[1]);
    expect(items).toHaveLength(5);
    expect(items[0]).toMatch(/<button[^>]*title="https:\/\/www.example.org\/nowruz"/);
    expect(items[0]).toContain('Encyclopaedia <span');
    expect(items[0]).toContain('(example.org) ↗');
    for (const [i, title] of [[1, 'Old site'], [2, 'A book'], [3, 'Untitled script'], [4, 'No address']] as const) {
      expect(items[i]).not.toMatch(/<button|<a\b|href=/);
      expect(items[i]).toContain(title);
    }
    expect(body).not.toContain('javascript:');
  });

  test('titles are text, never markup', () => {
    const { body } = render(SourceList, { props: { sources: [{ title: '<img src=x onerror=alert(1)>', url: 'https://example.org' }] } });
    expect(body).not.toContain('<img');
    expect(body).toContain('&lt;img');
  });

  test('extra classes reach the list', () => {
    expect(render(SourceList, { props: { sources: [], class: 'text-sm' } }).body).toMatch(/<ul class="[^"]*text-sm/);
  });
});
