import { describe, expect, it } from 'vitest';
import { countries, countryByCode, countryName, holidayGroups, onboardingCountryUpdate } from './countries';

describe('countries', () => {
  it('has twenty rows with distinct two-letter codes, six with a holiday group', () => {
    expect(countries).toHaveLength(20);
    expect(new Set(countries.map((c) => c.code)).size).toBe(20);
    expect(countries.filter((c) => !/^[A-Z]{2}$/.test(c.code))).toEqual([]);
    expect(countries.filter((c) => c.group).map((c) => c.code)).toEqual(['US', 'CA', 'GB', 'DE', 'FR', 'AU']);
  });

  it('finds a row by its exact code only', () => {
    expect(countryByCode('TR')?.en).toBe('Türkiye');
    expect([countryByCode('tr'), countryByCode('JP'), countryByCode('')]).toEqual([undefined, undefined, undefined]);
  });

  it('names a country in the current language', () => {
    const iran = countryByCode('IR')!;
    expect([countryName(iran, 'en'), countryName(iran, 'fa')]).toEqual(['Iran', 'ایران']);
  });
});

describe('holidayGroups', () => {
  it.each([
    ['US', null, ['iran', 'united-states']],
    ['NL', null, ['iran']],
    ['IR', null, ['iran']],
    ['JP', null, ['iran']],
    ['', [], ['iran']],
    ['GB', [], ['iran', 'united-kingdom']],
    ['US', ['germany'], ['germany']],
  ])('country %j with chosen groups %j gives %j', (country, chosen, expected) => {
    expect(holidayGroups(chosen, country)).toEqual(expected);
  });
});

describe('onboardingCountryUpdate', () => {
  it('takes the weekend of the row: Friday for Iran and Afghanistan, Saturday and Sunday elsewhere', () => {
    const weekends = Object.fromEntries(countries.map((c) => [c.code, onboardingCountryUpdate(c.code).weekend]));
    const friday = Object.keys(weekends).filter((code) => weekends[code] === 'fri');
    expect(friday).toEqual(['IR', 'AF']);
    expect(Object.values(weekends).filter((w) => w !== 'fri' && w !== 'sat-sun')).toEqual([]);
    expect(onboardingCountryUpdate('AF')).toEqual({ country: 'AF', weekend: 'fri' });
  });

  it.each(['', 'JP'])('leaves the weekend alone for %j', (code) => {
    expect(onboardingCountryUpdate(code)).toEqual({ country: code });
  });
});
