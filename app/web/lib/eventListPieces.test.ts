// The shared pieces of the event lists: link hosts, category classes and the
// cultures of origin.
import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { en } from './text/messages/en';
import { fa } from './text/messages/fa';
import { categoryClass } from './categoryClass';
import { isOpenableLink, linkHost } from './linkHost';
import { setLanguage } from './text/i18n';
import { localText } from './text/localText';
import { originChoices, originKeys, originMessageKey, originName, originOf } from './originKeys';

describe('linkHost', () => {
  test.each([
    ['https://www.example.org/a/b?c=1', 'example.org'],
    ['https://WWW.Example.ORG/', 'example.org'],
    ['https://en.wikipedia.org/wiki/Nowruz', 'en.wikipedia.org'],
    ['http://www2.example.org', 'www2.example.org'],
    ['https://www.www.example.org', 'www.example.org'],
    ['https://user:pw@www.example.org:8443/x', 'example.org'],
  ])('%s gives %s', (url, host) => {
    expect(linkHost(url)).toBe(host);
  });

  test.each(['not a link', '', '/relative/path', 'www.example.org'])('%j is no absolute URL and comes back unchanged', (text) => {
    expect(linkHost(text)).toBe(text);
  });

  test('only https addresses open', () => {
    expect(isOpenableLink('https://example.org')).toBe(true);
    for (const url of ['http://example.org', 'HTTPS://example.org', 'javascript:alert(1)', 'file:///etc/passwd', '', undefined]) {
      expect(isOpenableLink(url)).toBe(false);
    }
  });
});

describe('categoryClass', () => {
  test.each([
    ['persian_holiday', 'bg-cat-persian-holiday'],
    ['ancient_festival', 'bg-cat-ancient-festival'],
    ['historical', 'bg-cat-historical'],
    ['cultural', 'bg-cat-cultural'],
    ['international', 'bg-cat-international'],
    ['national_holiday', 'bg-cat-national-holiday'],
  ])('%s paints with %s, and both languages name it', (category, cls) => {
    expect(categoryClass(category)).toBe(cls);
    expect(en).toHaveProperty(`category.${category}`);
    expect(fa[`category.${category}` as keyof typeof fa]).toBeTruthy();
  });

  test.each(['sports', '', 'toString', undefined, null])('%j has no class', (category) => {
    expect(categoryClass(category)).toBe('');
  });
});

/** The built-in event data, as the page and the shell ship it. */
const builtInEvents: { key: string; origin?: string }[] = JSON.parse(
  readFileSync(new URL('../static/data/events.json', import.meta.url), 'utf8'),
).events;

describe('originKeys', () => {
  test('39 cultures in their fixed order, each named in both languages', () => {
    expect(originKeys).toHaveLength(39);
    expect(new Set(originKeys).size).toBe(39);
    expect([originKeys[0], originKeys[1], originKeys[5], originKeys[22], originKeys[29], originKeys[38]])
      .toEqual(['iranian', 'islamic', 'orthodox', 'yezidi', 'american', 'national']);
    for (const key of originKeys) {
      expect(en[`origin.${key}` as keyof typeof en]).toBeTruthy();
      expect(fa[`origin.${key}` as keyof typeof fa]).toBeTruthy();
    }
  });

  test('every origin of the built-in events is a catalogue culture, named in both languages', () => {
    const used = new Set(builtInEvents.map(originOf));
    expect(used.size).toBeGreaterThan(20);
    const unnamed = [...used].filter((origin) =>
      !(originKeys as readonly string[]).includes(origin) || !en[`origin.${origin}` as keyof typeof en]
      || !fa[`origin.${origin}` as keyof typeof fa]);
    expect(unnamed).toEqual([]);
    // So the culture filter offers exactly the catalogue for them, and no name is a bare key.
    expect(originChoices(builtInEvents)).toEqual([...originKeys]);
    setLanguage('fa', true);
    const persianNames = [...used].map((origin) => originName({ origin }));
    setLanguage('en', false);
    expect(persianNames.filter((name) => /[a-z]/.test(name))).toEqual([]);
  });

  test('an event without an origin counts as Iranian', () => {
    expect(originOf({})).toBe('iranian');
    expect(originOf({ origin: '' })).toBe('iranian');
    expect(originOf({ origin: 'kurdish' })).toBe('kurdish');
    expect(originMessageKey({})).toBe('origin.iranian');
    expect(originName({})).toBe('Iranian');
  });

  test('an origin the catalogue does not name shows its key, not a message key, and can still be chosen', () => {
    expect(originName({ origin: 'martian' })).toBe('martian');
    expect(originName({ origin: 'toString' })).toBe('toString');
    const events = [{ origin: 'martian' }, {}, { origin: 'islamic' }, { origin: 'lunar' }, { origin: 'martian' }];
    expect(originChoices(events)).toEqual([...originKeys, 'martian', 'lunar']);
  });
});

describe('localText', () => {
  test('Persian when the page speaks it and the text is not empty, else English', () => {
    setLanguage('fa', true);
    expect(localText({ en: 'Night', fa: 'شب' })).toBe('شب');
    expect(localText({ en: 'Night', fa: '' })).toBe('Night');
    setLanguage('en', false);
    expect(localText({ en: 'Night', fa: 'شب' })).toBe('Night');
    expect(localText(undefined)).toBe('');
  });
});
