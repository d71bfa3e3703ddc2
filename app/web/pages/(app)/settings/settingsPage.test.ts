import { describe, expect, test } from 'vitest';
import { colorPresets } from '$lib/settings/theme';
import { colorsWith, currentColor } from './colorChoice';
import { nextTap, tapsNeeded } from './testerGesture';

const empty = { primaryLight: '', primaryDark: '', accentLight: '', accentDark: '' };

describe('choosing a colour', () => {
  test.each([
    ['a preset', 'primary', 'light', '#1f6f78', { primaryLight: '#1f6f78' }],
    ['upper case is lowered', 'accent', 'dark', '#8EC5FF', { accentDark: '#8ec5ff' }],
    ['the default in any case is stored empty', 'primary', 'light', '#5B3FA0', { primaryLight: '' }],
    ['the first swatch is the default', 'accent', 'light', colorPresets.accent.light[0], { accentLight: '' }],
  ] as const)('%s', (_, role, mode, value, changed) => {
    expect(colorsWith({ primaryDark: '#a9a4f0' }, role, mode, value)).toEqual({ ...empty, primaryDark: '#a9a4f0', ...changed });
  });

  test('the current colour is the stored one, else the default of the role and mode', () => {
    expect(currentColor({ accentDark: '#8ec5ff' }, 'accent', 'dark')).toBe('#8ec5ff');
    expect(currentColor(empty, 'primary', 'dark')).toBe('#cbd5e1');
    expect(currentColor({}, 'accent', 'light')).toBe('#e8a33d');
  });
});

describe('tester gesture', () => {
  const run = (times: number[]) => times.reduce((taps, now) => nextTap(taps, now), { count: 0, last: 0 });

  test('seven clicks under 1.5 s apart reach the count', () => {
    expect(run([5000, 6499, 7998, 9497, 10996, 12495, 13994]).count).toBe(tapsNeeded);
  });

  test('a gap of 1.5 s or more starts again at 1', () => {
    expect(run([5000, 5100, 5200, 6700]).count).toBe(1);
    expect(run([5000, 5100, 5200, 6699]).count).toBe(4);
  });
});
