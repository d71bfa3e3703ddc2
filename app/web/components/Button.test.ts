import { createRawSnippet } from 'svelte';
import { render } from 'svelte/server';
import { describe, expect, test } from 'vitest';
import { mergeClasses } from '$lib/classes';
import Button, { buttonBase, buttonSizes, buttonVariants } from './Button.svelte';

const label = createRawSnippet(() => ({ render: () => '<span>Save</span>' }));

/** The rendered button's opening tag, attributes and classes. */
function button(props: Record<string, unknown>) {
  const { body } = render(Button, { props: { children: label, ...props } });
  const tag = /<button\b([^>]*)>/.exec(body)![1];
  const attributes = Object.fromEntries([...tag.matchAll(/([\w-]+)(?:="([^"]*)")?/g)].map((m) => [m[1], m[2] ?? '']));
  return { body, attributes, classes: (attributes.class ?? '').split(/\s+/) };
}

describe('Button', () => {
  test('without a variant: a ghost button of type "button"', () => {
    const { body, attributes, classes } = button({});
    expect(attributes.type).toBe('button');
    expect(classes).toEqual(expect.arrayContaining(['text-text', 'hover:bg-surface-2', 'px-3', 'py-1.5', 'rounded-lg']));
    expect(classes).not.toContain('bg-primary');
    expect(body).toMatch(/<span>Save<\/span>(<!---->)?<\/button>/);
  });

  test.each([
    ['primary', ['bg-primary', 'text-on-primary', 'hover:opacity-90']],
    ['outline', ['border', 'border-border', 'text-text', 'hover:bg-surface-2']],
  ])('%s variant', (variant, expected) => {
    expect(button({ variant }).classes).toEqual(expect.arrayContaining(expected));
  });

  test('a form passes type "submit"; other properties reach the element', () => {
    const { attributes } = button({ type: 'submit', disabled: true, 'aria-label': 'Save the event', title: 'Save' });
    expect(attributes).toMatchObject({ type: 'submit', disabled: '', 'aria-label': 'Save the event', title: 'Save' });
  });

  test('the "icon" size is narrower and keeps everything else', () => {
    const { classes } = button({ size: 'icon' });
    expect(classes).toEqual(expect.arrayContaining(['px-2', 'py-1.5', 'text-text', 'rounded-lg']));
    expect(classes).not.toContain('px-3');
    expect(button({}).attributes).not.toHaveProperty('size');
  });

  // Without extra classes the button skips the merge: that is right only
  // while no base, size and variant classes conflict.
  test.each(Object.keys(buttonSizes).flatMap((size) => Object.keys(buttonVariants).map((variant) => [size, variant])))(
    'size %s, variant %s: nothing to merge without extra classes',
    (size, variant) => {
      const own = `${buttonBase} ${buttonSizes[size as 'text']} ${buttonVariants[variant as 'ghost']}`;
      expect(mergeClasses(own)).toBe(own);
      expect(button({ size, variant }).attributes.class).toBe(own);
    },
  );

  test('an extra class replaces the base class it conflicts with', () => {
    const { classes } = button({ variant: 'primary', class: 'px-5 py-3 bg-accent text-on-accent rounded-card w-full' });
    expect(classes).toEqual(expect.arrayContaining(['px-5', 'py-3', 'bg-accent', 'text-on-accent', 'rounded-card', 'w-full', 'text-sm']));
    for (const replaced of ['px-3', 'py-1.5', 'bg-primary', 'text-on-primary', 'rounded-lg']) expect(classes).not.toContain(replaced);
  });
});
