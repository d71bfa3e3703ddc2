// What "Not saved" says in each language: the cause in the page's words for
// the usual ones, then the system's words, isolated left to right with the
// brackets around them and with the page's digits; the main window's
// sentence and the pop-over's.
import { afterEach, describe, expect, test } from 'vitest';
import { setLanguage } from '$lib/text/i18n';
import { saveProblemParts, type SaveProblem } from './saveProblem';

afterEach(() => setLanguage('en', false));

// The system's words are marked here as the page isolates them.
const LRI = '\u2066';
const PDI = '\u2069';
const saveProblemText = (problem: SaveProblem, where?: 'page' | 'tray') => {
  const { before, words, after } = saveProblemParts(problem, where);
  return `${before}${LRI}${words}${PDI}${after}`;
};
const denied = 'Permission denied (os error 13)';

describe('"Not saved" in the page\'s language', () => {
  // cause → English, Persian (Persian digits)
  test.each([
    ['no_space', 'Not saved: the disk is full ', 'ذخیره نشد: دیسک پر است '],
    ['permission', 'Not saved: Norvel is not allowed to write its file ', 'ذخیره نشد: نورول اجازهٔ نوشتن پروندهٔ خود را ندارد '],
    ['read_only', 'Not saved: the disk is read-only ', 'ذخیره نشد: دیسک فقط‌خواندنی است '],
    ['io', 'Not saved: the disk could not be written (an input/output error) ', 'ذخیره نشد: دیسک نوشته نشد (خطای ورودی/خروجی) '],
    ['in_the_way', 'Not saved: something that is not Norvel’s file stands where Norvel saves it ', 'ذخیره نشد: چیزی جز پروندهٔ نورول در جایی است که نورول در آن ذخیره می‌کند '],
  ] as const)('%s', (cause, english, persian) => {
    const problem: SaveProblem = { kind: 'notSaved', reason: denied, cause };
    expect(saveProblemText(problem)).toBe(
      `${english}${LRI}(${denied})${PDI}. Your change stays in this window and is saved as soon as it can be.`,
    );
    setLanguage('fa', true);
    expect(saveProblemText(problem)).toBe(
      `${persian}${LRI}(Permission denied (os error ۱۳))${PDI}. تغییر شما در این پنجره می‌ماند و هر وقت ممکن شود ذخیره می‌شود.`,
    );
  });

  test('no cause, or one without words of its own: the system\'s words alone', () => {
    for (const cause of [undefined, 'other'] as const) {
      expect(saveProblemText({ kind: 'notSaved', reason: denied, cause })).toBe(
        `Not saved: ${LRI}${denied}${PDI}. Your change stays in this window and is saved as soon as it can be.`,
      );
    }
  });

  test('the pop-over\'s sentence, and Latin digits where the settings ask for them', () => {
    setLanguage('fa', false);
    expect(saveProblemText({ kind: 'notSaved', reason: denied, cause: 'permission' }, 'tray')).toBe(
      `رویدادهای شما هنوز ذخیره نشده‌اند: نورول اجازهٔ نوشتن پروندهٔ خود را ندارد ${LRI}(${denied})${PDI}.`,
    );
    setLanguage('en', false);
    expect(saveProblemText({ kind: 'notSaved', reason: denied }, 'tray')).toBe(`Your events are not saved yet: ${LRI}${denied}${PDI}.`);
  });

  test('a save in the room the program keeps on a full disk: no system words, in either window and language', () => {
    const problem: SaveProblem = { kind: 'reserveUsed', reason: '' };
    expect(saveProblemParts(problem)).toEqual({
      before: 'The disk is full. Norvel saved your changes in the room it keeps for this, which is small: free some space on the disk.',
      words: '',
      after: '',
    });
    expect(saveProblemParts(problem, 'tray').before).toBe('The disk is full: Norvel saved your events in the room it keeps for this.');
    setLanguage('fa', true);
    expect(saveProblemParts(problem).before).toBe(
      'دیسک پر است. نورول تغییرات شما را در فضایی که برای همین نگه می‌دارد ذخیره کرد. این فضا کوچک است: کمی از فضای دیسک را خالی کنید.',
    );
    expect(saveProblemParts(problem, 'tray').before).toBe('دیسک پر است: نورول رویدادهای شما را در فضایی که برای همین نگه می‌دارد ذخیره کرد.');
  });

  test('a storage of the window that refused says so, whatever the cause', () => {
    expect(saveProblemText({ kind: 'storageFull', reason: 'QuotaExceededError: full' })).toBe(
      `Not saved in this window’s storage: ${LRI}QuotaExceededError: full${PDI}. Norvel itself keeps your events.`,
    );
  });
});
