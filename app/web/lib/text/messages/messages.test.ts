import { describe, expect, it } from 'vitest';
import { en } from './en';
import enSource from './en.ts?raw';
import { fa } from './fa';
import faSource from './fa.ts?raw';

/** The catalogue's groups in their order, with the number of keys in each. */
const GROUPS: [string, number][] = [
  ['nav', 11], ['clock', 2], ['today', 11], ['month', 10], ['day', 9], ['year', 2], ['pager', 4],
  ['convert', 27], ['settings', 61], ['theme', 1], ['category', 6], ['event', 17], ['events', 24],
  ['origin', 39], ['onboarding', 14], ['data', 12], ['update', 8], ['library', 18], ['personal', 19], ['saving', 29],
  ['tray', 1], ['export', 4], ['feedback', 18], ['date', 1], ['fal', 7], ['quotes', 7], ['history', 14], ['form', 3],
];

const LRI = '\u2066';
const RLI = '\u2067';
const FSI = '\u2068';
const PDI = '\u2069';
const ZWNJ = '\u200c';

/** Keys written in the source file, in order, duplicates included (an object literal drops them silently). */
function sourceKeys(source: string): string[] {
  return [...source.matchAll(/^ {2}'([^']+)':/gm)].map((m) => m[1]);
}

/** The text with every isolated run and every placeholder removed. */
function outsideIsolatesAndPlaceholders(text: string): string {
  return text.replace(/[\u2066-\u2068][^\u2069]*\u2069/g, ' ').replace(/\{[\p{L}\p{N}_]+\}/gu, ' ');
}

function placeholders(text: string): string[] {
  return [...text.matchAll(/\{([\p{L}\p{N}_]+)\}/gu)].map((m) => m[1]).sort();
}

const persianEntries = Object.entries(fa);

describe('message tables', () => {
  it('hold the same keys, group by group in catalogue order, each once', () => {
    const keys = Object.keys(en);
    expect(Object.keys(fa)).toEqual(keys);
    expect(sourceKeys(enSource)).toEqual(keys);
    expect(sourceKeys(faSource)).toEqual(keys);
    const groups: [string, number][] = [];
    for (const key of keys) {
      const group = key.split('.')[0];
      if (groups.at(-1)?.[0] === group) groups[groups.length - 1][1]++;
      else groups.push([group, 1]);
    }
    expect(groups).toEqual(GROUPS);
    expect(keys).toHaveLength(379);
  });

  it('follow the key form: a screen or subject, then dotted segments', () => {
    expect(Object.keys(en).filter((key) => !/^[a-z]+(\.[A-Za-z0-9_-]+)+$/.test(key))).toEqual([]);
  });

  it('have no empty text but the Persian explanation of the fal', () => {
    const empty = [...Object.entries(en), ...persianEntries].filter(([, text]) => text.trim() === '');
    expect(empty).toEqual([['fal.explain', '']]);
  });

  it('are plain one-line texts', () => {
    const marked = [...Object.entries(en), ...persianEntries].filter(([, text]) => /[<>\n\r]/.test(text));
    expect(marked).toEqual([]);
  });

  it('use the same placeholders in both languages', () => {
    const differing = Object.entries(en)
      .filter(([key, text]) => placeholders(fa[key as keyof typeof fa]).join() !== placeholders(text).join())
      .map(([key]) => key);
    // The Persian introduction of the events page names the product directly.
    expect(differing).toEqual(['events.intro']);
    expect(fa['events.intro']).toContain('نورول');
  });
});

/** Keys of the Persian texts for which `fault` holds. */
function persianKeysWhere(fault: (text: string) => boolean): string[] {
  return persianEntries.filter(([, text]) => fault(text)).map(([key]) => key);
}

function unbalancedIsolates(text: string): boolean {
  let depth = 0;
  for (const ch of text) {
    if (ch === LRI || ch === RLI || ch === FSI) depth++;
    else if (ch === PDI && --depth < 0) return true;
  }
  return depth !== 0;
}

const hasPersianLetters = (text: string) => /[\u0600-\u06ff]/.test(text);

/** Words that merely begin with the letters of the verb prefix "می". */
const NOT_PREFIXED = new Set(['میلاد', 'میلادی']);

describe('Persian texts', () => {
  it('balance their bidirectional isolates', () => {
    expect(persianKeysWhere(unbalancedIsolates)).toEqual([]);
    expect(unbalancedIsolates(`a${PDI}${LRI}b`)).toBe(true);
  });

  it('isolate every left-to-right piece inside right-to-left text', () => {
    // A text without Persian letters has no mixed direction.
    const bare = persianKeysWhere((text) => hasPersianLetters(text) && /[A-Za-z]/.test(outsideIsolatesAndPlaceholders(text)));
    expect(bare).toEqual([]);
    // The parentheses go inside the isolate: left outside, they are drawn mirrored around "ics.".
    expect(fa['export.ics']).toBe('خروجی تقویم \u2066(.ics)\u2069');
  });

  it('write Persian digits, except the sample of Latin digits', () => {
    expect(persianKeysWhere((text) => /[0-9]/.test(outsideIsolatesAndPlaceholders(text)))).toEqual(['settings.digits.latin']);
    expect(fa['settings.eraHelp']).toContain('۵۵۹');
  });

  it('use Persian letters and punctuation, not Arabic or ASCII ones', () => {
    // Arabic yeh and kaf in place of Persian ی and ک.
    expect(persianKeysWhere((text) => /[\u064a\u0643]/.test(text))).toEqual([]);
    const asciiPunctuation = persianKeysWhere(
      (text) => hasPersianLetters(text) && /[,;?]/.test(outsideIsolatesAndPlaceholders(text)),
    );
    expect(asciiPunctuation).toEqual([]);
  });

  it('keep zero-width non-joiners inside words and after the verb prefix', () => {
    const strayJoiner = new RegExp(`(^|[\\s${ZWNJ}])${ZWNJ}|${ZWNJ}($|\\s)`);
    expect(persianKeysWhere((text) => strayJoiner.test(text))).toEqual([]);
    const joinedPrefix = persianKeysWhere((text) =>
      text.split(/[\s\u060c\u061b.:()]+/).some((word) => !NOT_PREFIXED.has(word) && /^ن?می[\u0600-\u06ff]/.test(word)),
    );
    expect(joinedPrefix).toEqual([]);
    expect(fa['feedback.queued']).toContain('می‌شود');
    expect(fa['feedback.notSaved']).toContain('می‌توانید');
    expect(fa['settings.dataVersion']).toContain('نسخهٔ');
  });
});
