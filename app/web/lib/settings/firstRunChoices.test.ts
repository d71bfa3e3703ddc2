import { describe, expect, it } from 'vitest';
import { countries } from './countries';
import type { Weekend } from './countries';
import {
  beginFirstRun,
  countryChoice,
  firstRunCountries,
  languageChoices,
  withCountryChosen,
  withWeekendChosen,
} from './firstRunChoices';

const at = (country: string, weekend: Weekend) => ({ country, weekend });

describe('what the first-run dialog leaves when the user answers nothing', () => {
  it.each([
    // record when the dialog opens, saved before, language, what stands
    ['Persian, no country known', at('', 'sat-sun'), false, 'fa', at('IR', 'fri')],
    ['Persian, Iran from the browser', at('IR', 'sat-sun'), false, 'fa', at('IR', 'fri')],
    ['Persian, Afghanistan from the browser', at('AF', 'sat-sun'), false, 'fa', at('AF', 'fri')],
    ['Persian living in Germany', at('DE', 'sat-sun'), false, 'fa', at('DE', 'sat-sun')],
    ['Persian, a region without a row', at('JP', 'sat-sun'), false, 'fa', at('JP', 'sat-sun')],
    ['English, no country known', at('', 'sat-sun'), false, 'en', at('', 'sat-sun')],
    ['English, Iran from the browser', at('IR', 'sat-sun'), false, 'en', at('IR', 'fri')],
    ['English in the United States', at('US', 'sat-sun'), false, 'en', at('US', 'sat-sun')],
    ['reopened after a Thursday–Friday chosen earlier', at('', 'thu-fri'), true, 'fa', at('IR', 'thu-fri')],
    ['reopened after Saturday–Sunday chosen for Iran', at('IR', 'sat-sun'), true, 'fa', at('IR', 'sat-sun')],
    ['reopened after Iran was chosen', at('IR', 'fri'), true, 'en', at('IR', 'fri')],
  ] as const)('%s', (_, record, saved, locale, want) => {
    expect(languageChoices(beginFirstRun(record, saved), locale, record)).toEqual(want);
  });
});

describe('a language chosen on the first step', () => {
  it('moves a country nobody named with it, and its weekend, both ways', () => {
    const run = beginFirstRun(at('', 'sat-sun'), false);
    const persian = languageChoices(run, 'fa', at('', 'sat-sun'));
    expect(persian).toEqual(at('IR', 'fri'));
    expect(languageChoices(run, 'en', persian)).toEqual(at('', 'sat-sun'));
  });

  it('keeps a weekend the user chose, and a country the user named', () => {
    const chosenWeekend = withWeekendChosen(beginFirstRun(at('', 'sat-sun'), false));
    expect(languageChoices(chosenWeekend, 'fa', at('', 'thu-fri'))).toEqual(at('IR', 'thu-fri'));
    const namedNone = withCountryChosen(beginFirstRun(at('', 'sat-sun'), false));
    expect(languageChoices(namedNone, 'fa', at('', 'sat-sun'))).toEqual(at('', 'sat-sun'));
  });
});

describe('a country named on the last step', () => {
  it('brings its weekend when the user chose none: Friday for Iran and Afghanistan only', () => {
    const run = beginFirstRun(at('', 'sat-sun'), false);
    const fridays = countries.filter((row) => countryChoice(run, row.code, at('', 'sat-sun')).weekend === 'fri');
    expect(fridays.map((row) => row.code)).toEqual(['IR', 'AF']);
    expect(countryChoice(run, 'US', at('IR', 'fri'))).toEqual(at('US', 'sat-sun'));
  });

  it.each(['IR', 'US', 'AF', ''])('%j never replaces a weekend the user chose', (code) => {
    const run = withWeekendChosen(beginFirstRun(at('', 'sat-sun'), false));
    expect(countryChoice(run, code, at('', 'thu-fri'))).toEqual(at(code, 'thu-fri'));
  });

  it('no country leaves the weekend as it is', () => {
    const run = beginFirstRun(at('', 'sat-sun'), false);
    expect(countryChoice(run, '', at('IR', 'fri'))).toEqual(at('', 'fri'));
  });
});

describe("the dialog's country list", () => {
  it('starts with the Persian-speaking countries, then the rest in table order, each once', () => {
    const codes = firstRunCountries().map((row) => row.code);
    expect(codes.slice(0, 3)).toEqual(['IR', 'AF', 'TJ']);
    expect(codes.slice(3)).toEqual(countries.map((row) => row.code).filter((code) => !['IR', 'AF', 'TJ'].includes(code)));
    expect(new Set(codes).size).toBe(countries.length);
  });
});
