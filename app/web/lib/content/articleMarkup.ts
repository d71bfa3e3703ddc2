/**
 * The library's light article mark-up, read into blocks of inline runs.
 *
 * Blocks are separated by blank lines (white space only counts as blank).
 * Inside a block, trimmed lines are read one by one:
 * - "## " + text: a heading;
 * - "- " + text: a new list item;
 * - an indented line while list items are pending: continues the last item;
 * - anything else: paragraph text; consecutive lines make one paragraph.
 * Nothing else is mark-up ("### x", "1. x", quotations and code are
 * paragraph text).
 *
 * Inline, left to right, the earliest match wins, and at one position a link
 * beats bold, bold beats italic: "[label](https://address)", "**bold**",
 * "*italic*". Runs never nest. Only an https address makes a link: any other
 * address (http, javascript: ...) stays in the text as it was written, so the
 * page never turns data into a link that its opener would refuse.
 *
 * The result is plain data; the page renders every run as a text node.
 */

/** A piece of inline text: plain, bold, italic, or a link to an https address. */
export interface Run {
  text: string;
  bold?: true;
  italic?: true;
  href?: string;
}

export type Block =
  | { kind: 'heading'; runs: Run[] }
  | { kind: 'paragraph'; runs: Run[] }
  | { kind: 'list'; items: Run[][] };

/**
 * "[label](https://...)": the label has no "]"; the address is characters
 * other than white space and parentheses, or groups of them in one level of
 * parentheses (as in encyclopaedia addresses such as ".../Nowruz_(festival)").
 */
const linkPattern = /\[([^\]]+)\]\((https:\/\/(?:[^\s()]|\([^\s()]*\))+)\)/y;
/** The shortest enclosed text of at least one character. */
const boldPattern = /\*\*(.+?)\*\*/y;
const italicPattern = /\*(.+?)\*/y;

/** The mark-up run that starts exactly at `at`, with its length, if any. */
function runAt(text: string, at: number): { run: Run; length: number } | undefined {
  linkPattern.lastIndex = at;
  const link = linkPattern.exec(text);
  if (link) return { run: { text: link[1], href: link[2] }, length: link[0].length };
  boldPattern.lastIndex = at;
  const bold = boldPattern.exec(text);
  if (bold) return { run: { text: bold[1], bold: true }, length: bold[0].length };
  italicPattern.lastIndex = at;
  const italic = italicPattern.exec(text);
  if (italic) return { run: { text: italic[1], italic: true }, length: italic[0].length };
  return undefined;
}

/** The inline runs of one line of text; empty text gives no runs. */
export function parseInline(text: string): Run[] {
  const runs: Run[] = [];
  let plainFrom = 0;
  let at = 0;
  while (at < text.length) {
    // Only "[" and "*" can open a run; skip straight to the next one.
    if (text[at] !== '[' && text[at] !== '*') {
      at++;
      continue;
    }
    const found = runAt(text, at);
    if (!found) {
      at++;
      continue;
    }
    if (at > plainFrom) runs.push({ text: text.slice(plainFrom, at) });
    runs.push(found.run);
    at += found.length;
    plainFrom = at;
  }
  if (plainFrom < text.length) runs.push({ text: text.slice(plainFrom) });
  return runs;
}

/** The blocks of an article body; an empty body gives none. */
export function parseArticle(body: string): Block[] {
  const blocks: Block[] = [];
  let paragraph: string[] = [];
  let items: string[] = [];
  const endParagraph = () => {
    if (paragraph.length) blocks.push({ kind: 'paragraph', runs: parseInline(paragraph.join(' ')) });
    paragraph = [];
  };
  const endList = () => {
    if (items.length) blocks.push({ kind: 'list', items: items.map(parseInline) });
    items = [];
  };
  for (const line of body.replace(/\r\n/g, '\n').split('\n')) {
    const trimmed = line.trim();
    if (trimmed === '') {
      // A blank line ends the block.
      endParagraph();
      endList();
    } else if (trimmed.startsWith('## ')) {
      endParagraph();
      endList();
      blocks.push({ kind: 'heading', runs: parseInline(trimmed.slice(3).trim()) });
    } else if (trimmed.startsWith('- ')) {
      endParagraph();
      items.push(trimmed.slice(2).trim());
    } else if (items.length && /^\s/.test(line)) {
      items[items.length - 1] += ' ' + trimmed;
    } else {
      endList();
      paragraph.push(trimmed);
    }
  }
  endParagraph();
  endList();
  return blocks;
}
