import { describe, expect, test } from 'vitest';
import {
  baseColors, colorPresets, contrastRatio, ensureContrast, hslToRgb, isLowContrast, parseHex, retint,
  rgbToHsl, textOnColor, themeVars, toHex, type ThemeColors,
} from './theme';

const noColors: ThemeColors = { primaryLight: '', primaryDark: '', accentLight: '', accentDark: '' };

describe('colour texts', () => {
  test.each([
    ['#1f6f78', [31, 111, 120]],
    ['1F6F78', [31, 111, 120]],
    ['  #ABCDEF\n', [171, 205, 239]],
    ['#abc', null],
    ['red', null],
    ['#1f6f7', null],
    ['#1f6f789', null],
    ['##1f6f78', null],
    ['#1g6f78', null],
    ['', null],
  ])('parseHex(%j)', (text, want) => expect(parseHex(text)).toEqual(want));

  test.each([
    [[0, 0, 0], '#000000'],
    [[255, 255, 255], '#ffffff'],
    [[127.5, 0.49, 15.5], '#800010'],
    [[-3, 300, 254.6], '#00ffff'],
  ] as const)('toHex(%j)', (rgb, want) => expect(toHex([...rgb])).toBe(want));

  test('HSL conversions agree with each other on every preset', () => {
    for (const color of [...Object.values(colorPresets.primary).flat(), ...Object.values(colorPresets.accent).flat()]) {
      expect(toHex(hslToRgb(rgbToHsl(parseHex(color)!)))).toBe(color);
    }
  });

  test.each([
    ['#ff0000', [0, 1, 0.5]],
    ['#00ff00', [120, 1, 0.5]],
    ['#0000ff', [240, 1, 0.5]],
    ['#ff00ff', [300, 1, 0.5]],
    ['#808080', [0, 0, 128 / 255]],
  ])('rgbToHsl(%s)', (color, want) => {
    const got = rgbToHsl(parseHex(color)!);
    got.forEach((value, i) => expect(value).toBeCloseTo(want[i], 9));
  });
});

describe('contrast', () => {
  test.each([
    ['#000000', '#ffffff', 21],
    ['#ffffff', '#ffffff', 1],
    ['#777777', '#ffffff', 4.48],
    ['#abc', '#ffffff', 1],
    ['#000000', 'black', 1],
  ])('contrastRatio(%s, %s)', (a, b, want) => expect(contrastRatio(a, b)).toBeCloseTo(want, 2));

  test.each([
    ['#5b3fa0', '#ffffff'],
    ['#cbd5e1', '#12112a'],
    ['#e8a33d', '#12112a'],
  ])('textOnColor(%s) is %s', (color, want) => expect(textOnColor(color)).toBe(want));

  test.each([
    // Already enough: the colour itself, normalised.
    ['#8EC5FF', '#171d24', 4.5, 'dark', '#8ec5ff'],
    ['#e76f51', '#f0fafb', 4.5, 'light', '#ad533d'],
    ['#e76f51', '#f0fafb', 3, 'light', '#db694d'],
    // Unreachable targets end at pure black or white.
    ['#777777', '#000000', 21, 'light', '#000000'],
    ['#777777', '#ffffff', 21, 'dark', '#ffffff'],
    ['not a colour', '#ffffff', 4.5, 'light', 'not a colour'],
  ] as const)('ensureContrast(%s on %s, %s, %s)', (color, background, target, mode, want) =>
    expect(ensureContrast(color, background, target, mode)).toBe(want));
});

describe('retint', () => {
  test.each([
    // A saturated custom colour keeps the base's saturation and lightness.
    ['#fbf7f0', '#1f6f78', '#f0fafb'],
    // A grey greys the tint completely.
    ['#e2d9c8', '#808080', '#d5d5d5'],
    ['#fbf7f0', 'teal', '#fbf7f0'],
    ['#abc', '#1f6f78', '#abc'],
  ])('retint(%s, %s)', (base, custom, want) => expect(retint(base, custom)).toBe(want));
});

describe('themeVars', () => {
  test('no custom colours: no variables', () => {
    expect(themeVars(noColors)).toEqual({});
  });

  test('custom light primary and accents give the documented family', () => {
    expect(themeVars({ primaryLight: '#1f6f78', accentLight: '#e76f51', accentDark: '#8ec5ff', primaryDark: '' })).toEqual({
      '--nv-u-primary-l': '#1f6f78',
      '--nv-u-on-primary-l': '#ffffff',
      '--nv-u-bg-l': '#f0fafb',
      '--nv-u-surface-2-l': '#e0f1f3',
      '--nv-u-border-l': '#c8dfe2',
      '--nv-u-text-muted-l': '#587073',
      '--nv-u-accent-l': '#e76f51',
      '--nv-u-accent-text-l': '#ad533d',
      '--nv-u-today-l': '#db694d',
      '--nv-u-accent-d': '#8ec5ff',
      '--nv-u-accent-text-d': '#8ec5ff',
      '--nv-u-today-d': '#8ec5ff',
    });
  });

  test('a dark primary re-hues the dark surface too and sets light ink on it', () => {
    const vars = themeVars({ ...noColors, primaryDark: '#6cc3c9' });
    expect(Object.keys(vars).sort()).toEqual(
      ['bg', 'border', 'on-primary', 'primary', 'surface', 'surface-2', 'text-muted'].map((role) => `--nv-u-${role}-d`).sort());
    expect(vars['--nv-u-on-primary-d']).toBe('#12112a');
    expect(contrastRatio(vars['--nv-u-text-muted-d'], vars['--nv-u-surface-2-d'])).toBeGreaterThanOrEqual(4.5);
  });

  test.each(['#abc', 'teal', ' ', '#12345'])('%j is ignored and leaves the defaults', (text) => {
    expect(themeVars({ primaryLight: text, primaryDark: text, accentLight: text, accentDark: text })).toEqual({});
  });

  test('an upper-case or unprefixed colour is written as a CSS colour', () => {
    const vars = themeVars({ ...noColors, primaryLight: '1F6F78', accentDark: '#8EC5FF' });
    expect(vars['--nv-u-primary-l']).toBe('#1f6f78');
    expect(vars['--nv-u-accent-d']).toBe('#8ec5ff');
  });
});

describe('isLowContrast', () => {
  test('no preset primary is low in its own mode', () => {
    for (const mode of ['light', 'dark'] as const) {
      for (const color of colorPresets.primary[mode]) expect(isLowContrast(color, mode), `${mode} ${color}`).toBe(false);
    }
  });

  test.each([
    ['#cbd5e1', 'light', true],
    ['#808080', 'light', false],
    ['#808080', 'dark', false],
    ['#12112a', 'dark', true],
    ['#abc', 'light', false],
  ] as const)('%s in %s mode: %s', (color, mode, want) => expect(isLowContrast(color, mode)).toBe(want));

  test('the defaults are the first swatches', () => {
    for (const mode of ['light', 'dark'] as const) {
      expect(colorPresets.primary[mode][0]).toBe(baseColors[mode].primary);
      expect(colorPresets.accent[mode][0]).toBe(baseColors[mode].accent);
    }
  });
});
