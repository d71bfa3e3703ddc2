// The notice of a kept state file in each language: which kind of copy it
// is, and for a file read in part what was left out: events by title (by
// id where the title did not read), settings by the Settings page's names,
// any other member by its key, set apart left to right.
import { afterEach, describe, expect, test } from 'vitest';
import { setLanguage } from '$lib/text/i18n';
import { keptFileText, type LeftOut } from './keptFileText';

afterEach(() => setLanguage('en', false));

const LRI = '\u2066';
const FSI = '\u2068';
const PDI = '\u2069';
const dir = '/home/u/.local/share/norvel/';
const partly = `${dir}shell-state.json.partly-read-20270211T100000Z`;
const named = `${LRI}${partly}${PDI}`;
const leftOut = (fields: Partial<LeftOut>): LeftOut => ({ file: partly, events: [], members: [], ...fields });

describe('the kept file\'s notice', () => {
  test.each([
    ['an event by title, one by id', leftOut({ events: [{ id: 'd3', title: 'Delta' }, { id: 'x9', title: '' }] }),
      `Part of your saved file could not be read at start and was left out: the events ${FSI}Delta${PDI} · ${LRI}x9${PDI}. The rest was read. The file as it was is kept as ${named}.`,
      `بخشی از پروندهٔ ذخیره‌شدهٔ شما در آغاز خوانده نشد و کنار گذاشته شد: رویدادهای ${FSI}Delta${PDI}، ${LRI}x9${PDI}. باقی آن خوانده شد. پرونده به همان صورت با نام ${named} نگه داشته شد.`],
    ['a setting and a member of its own', leftOut({ members: ['week_start', 'later'] }),
      `Part of your saved file could not be read at start and was left out: the settings Week starts on · ${LRI}later${PDI}, back to their defaults. The rest was read. The file as it was is kept as ${named}.`,
      `بخشی از پروندهٔ ذخیره‌شدهٔ شما در آغاز خوانده نشد و کنار گذاشته شد: تنظیمات آغاز هفته، ${LRI}later${PDI}، که به حالت پیش‌فرض برگشتند. باقی آن خوانده شد. پرونده به همان صورت با نام ${named} نگه داشته شد.`],
    ['both, and an event with nothing that read', leftOut({ events: [{ id: '', title: '' }], members: ['tray'] }),
      `Part of your saved file could not be read at start and was left out: the events one whose title could not be read; the settings Tray icon, back to their defaults. The rest was read. The file as it was is kept as ${named}.`,
      `بخشی از پروندهٔ ذخیره‌شدهٔ شما در آغاز خوانده نشد و کنار گذاشته شد: رویدادهای رویدادی که عنوانش خوانده نشد؛ تنظیمات نماد سینی سیستم، که به حالت پیش‌فرض برگشتند. باقی آن خوانده شد. پرونده به همان صورت با نام ${named} نگه داشته شد.`],
  ] as const)('%s', (_name, left, english, persian) => {
    expect(keptFileText(partly, left)).toBe(english);
    setLanguage('fa', true);
    expect(keptFileText(partly, left)).toBe(persian);
  });

  test('nothing named, or named of another copy: the sentence of a file read in part as before', () => {
    const before = `Part of your saved file could not be read at start; your settings and events were read. The file as it was is kept as ${named}.`;
    expect(keptFileText(partly, null)).toBe(before);
    expect(keptFileText(partly, leftOut({}))).toBe(before);
    expect(keptFileText(partly, leftOut({ file: `${partly}-2`, members: ['era'] }))).toBe(before);
  });

  test('a copy that did not read, or another program\'s', () => {
    const unreadable = `${dir}shell-state.json.unreadable-20270211T100000Z`;
    expect(keptFileText(unreadable, leftOut({ file: unreadable, members: ['era'] }))).toBe(
      `Your saved settings and events could not be read at start. The file is kept as ${LRI}${unreadable}${PDI}.`,
    );
    const changed = `${dir}shell-state.json.changed-20270211T100000Z`;
    expect(keptFileText(changed, null)).toBe(
      `Another program changed your saved settings and events while Norvel was running. Its copy is kept as ${LRI}${changed}${PDI}, and Norvel’s own is saved.`,
    );
  });
});
