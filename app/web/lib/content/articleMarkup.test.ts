import { describe, expect, test } from 'vitest';
import { parseArticle, parseInline, type Block } from './articleMarkup';

const p = (text: string): Block => ({ kind: 'paragraph', runs: [{ text }] });

describe('article blocks', () => {
  test.each<[string, string, Block[]]>([
    ['paragraph lines join with one space', 'one\n  two  \nthree', [p('one two three')]],
    ['blank lines (white space too) separate blocks', 'one\n \t \ntwo\r\n\r\nthree', [p('one'), p('two'), p('three')]],
    ['"## " makes a heading and ends the paragraph', 'intro\n## Title\nafter', [p('intro'), { kind: 'heading', runs: [{ text: 'Title' }] }, p('after')]],
    ['"##word" and "### x" are paragraph text', '##word\n### three', [p('##word ### three')]],
    ['numbered lines and quotations are paragraph text', '1. first\n> quoted', [p('1. first > quoted')]],
    [
      'an indented line continues the last item',
      '- first\n  goes on\n- second',
      [{ kind: 'list', items: [[{ text: 'first goes on' }], [{ text: 'second' }]] }],
    ],
    [
      'the same line unindented starts a paragraph after the list',
      '- first\ngoes on',
      [{ kind: 'list', items: [[{ text: 'first' }]] }, p('goes on')],
    ],
    [
      'an item ends a paragraph; a heading ends a list',
      'lead\n- a\n## H',
      [p('lead'), { kind: 'list', items: [[{ text: 'a' }]] }, { kind: 'heading', runs: [{ text: 'H' }] }],
    ],
    ['an indented line with no pending item is paragraph text', '  just text', [p('just text')]],
    ['an empty body has no blocks', ' \n\n', []],
  ])('%s', (_name, body, blocks) => {
    expect(parseArticle(body)).toEqual(blocks);
  });
});

describe('inline runs', () => {
  test.each([
    ['**bold** and *italic*', [{ text: 'bold', bold: true }, { text: ' and ' }, { text: 'italic', italic: true }]],
    ['a [link](https://example.org/x) here', [{ text: 'a ' }, { text: 'link', href: 'https://example.org/x' }, { text: ' here' }]],
    [
      'one level of parentheses: [Nowruz](https://en.example.org/wiki/Nowruz_(festival)).',
      [{ text: 'one level of parentheses: ' }, { text: 'Nowruz', href: 'https://en.example.org/wiki/Nowruz_(festival)' }, { text: '.' }],
    ],
    // Two levels: the address stops being one; the text stays as written.
    ['[x](https://a.org/b_((c)))', [{ text: '[x](https://a.org/b_((c)))' }]],
    ['**a *b* c** does not nest', [{ text: 'a *b* c', bold: true }, { text: ' does not nest' }]],
    ['shortest bold: **a** b**', [{ text: 'shortest bold: ' }, { text: 'a', bold: true }, { text: ' b**' }]],
    ['a link label keeps its stars: [**x**](https://a.org)', [{ text: 'a link label keeps its stars: ' }, { text: '**x**', href: 'https://a.org' }]],
    ['unclosed **bold and [label](https://a.org', [{ text: 'unclosed **bold and [label](https://a.org' }]],
    ['unclosed *italic', [{ text: 'unclosed *italic' }]],
    ['an empty label: [](https://a.org)', [{ text: 'an empty label: [](https://a.org)' }]],
    ['[x](javascript:alert(1))', [{ text: '[x](javascript:alert(1))' }]],
    ['[plain](http://a.org) stays text', [{ text: '[plain](http://a.org) stays text' }]],
    ['[space](https://a.org/x y)', [{ text: '[space](https://a.org/x y)' }]],
    ['<b>tags</b> & "quotes"', [{ text: '<b>tags</b> & "quotes"' }]],
  ])('%s', (text, runs) => {
    expect(parseInline(text)).toEqual(runs);
  });

  test('marks inside list items and headings are read too', () => {
    expect(parseArticle('## The *Jalali* year\n- see [a](https://a.org)')).toEqual([
      { kind: 'heading', runs: [{ text: 'The ' }, { text: 'Jalali', italic: true }, { text: ' year' }] },
      { kind: 'list', items: [[{ text: 'see ' }, { text: 'a', href: 'https://a.org' }]] },
    ]);
  });
});
