/**
 * Colours of the page: the default and preset swatches, the colour
 * arithmetic, and the user variables ("--nv-u-<role>-<l|d>") that a custom
 * primary or accent colour derives. The style sheet (app.css) reads each
 * user variable in place of its own default when it is set.
 */

export type ThemeMode = 'light' | 'dark';

/** The user's colours: each a lower-case "#rrggbb" text, or "" for the default. */
export interface ThemeColors {
  primaryLight: string;
  primaryDark: string;
  accentLight: string;
  accentDark: string;
}

/** Red, green and blue, each 0-255 (not necessarily whole numbers). */
export type Rgb = [number, number, number];
/** Hue 0-360 degrees, saturation 0-1, lightness 0-1. */
export type Hsl = [number, number, number];

/** The defaults of each mode; the first swatch of each preset list. */
export const baseColors = {
  light: { bg: '#f3f1fa', primary: '#5b3fa0', accent: '#e8a33d' },
  dark: { bg: '#171d24', primary: '#cbd5e1', accent: '#f2b85b' },
} as const;

/** The swatches of the colour picker. */
export const colorPresets = {
  primary: {
    light: ['#5b3fa0', '#2e2a6b', '#1f6f78', '#23674a', '#9d2b5c', '#8a5a0b', '#334155'],
    dark: ['#cbd5e1', '#a9a4f0', '#6cc3c9', '#7fd3a8', '#c3a6f0', '#f49ac1', '#f2b85b'],
  },
  accent: {
    light: ['#e8a33d', '#2a9d8f', '#e76f51', '#7c9a3e', '#c05680', '#4f7cac'],
    dark: ['#f2b85b', '#6cc3c9', '#f4a582', '#a7c957', '#f49ac1', '#8ec5ff'],
  },
} as const;

/**
 * The neutral colours that a custom primary re-hues, in the order they are
 * derived. The light theme has no surface entry: its surface stays white.
 */
export const tintBases: Record<ThemeMode, ReadonlyArray<readonly [role: string, color: string]>> = {
  light: [['bg', '#fbf7f0'], ['surface-2', '#f3ece0'], ['border', '#e2d9c8'], ['text-muted', '#5a5873']],
  dark: [['bg', '#12112a'], ['surface', '#1c1a3a'], ['surface-2', '#26244a'], ['border', '#34315c'], ['text-muted', '#b4b0cc']],
};

/** Ink for text on a coloured ground when white does not serve. */
const darkInk = '#12112a';

/**
 * Six hexadecimal digits of either case, with or without "#", white space
 * around ignored; anything else (short forms, names) is not a colour.
 */
export function parseHex(text: string): Rgb | null {
  const match = /^#?([0-9a-f]{6})$/i.exec(String(text).trim());
  if (!match) return null;
  const value = Number.parseInt(match[1], 16);
  return [(value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff];
}

/** "#rrggbb" in lower case; each channel rounded (halves upward) and kept to 0-255. */
export function toHex([r, g, b]: Rgb): string {
  const channel = (value: number) => Math.min(255, Math.max(0, Math.floor(value + 0.5))).toString(16).padStart(2, '0');
  return `#${channel(r)}${channel(g)}${channel(b)}`;
}

/** The usual RGB to HSL conversion; a grey has hue 0 and saturation 0. */
export function rgbToHsl([r255, g255, b255]: Rgb): Hsl {
  const r = r255 / 255, g = g255 / 255, b = b255 / 255;
  const max = Math.max(r, g, b), min = Math.min(r, g, b);
  const lightness = (max + min) / 2;
  if (max === min) return [0, 0, lightness];
  const range = max - min;
  const saturation = lightness > 0.5 ? range / (2 - max - min) : range / (max + min);
  let hue: number;
  if (max === r) hue = (g - b) / range + (g < b ? 6 : 0);
  else if (max === g) hue = (b - r) / range + 2;
  else hue = (r - g) / range + 4;
  return [hue * 60, saturation, lightness];
}

/** HSL to RGB as CSS Color 4 defines it; channels are not rounded here. */
export function hslToRgb([hue, saturation, lightness]: Hsl): Rgb {
  const a = saturation * Math.min(lightness, 1 - lightness);
  const channel = (n: number) => {
    const k = (n + hue / 30) % 12;
    return (lightness - a * Math.max(-1, Math.min(k - 3, 9 - k, 1))) * 255;
  };
  return [channel(0), channel(8), channel(4)];
}

/** WCAG 2 relative luminance, 0 (black) to 1 (white). */
export function relativeLuminance([r, g, b]: Rgb): number {
  const linear = (c: number) => {
    const s = c / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

/** WCAG 2 contrast ratio, 1-21; 1 when either text is not a colour. */
export function contrastRatio(first: string, second: string): number {
  const a = parseHex(first), b = parseHex(second);
  if (!a || !b) return 1;
  const la = relativeLuminance(a), lb = relativeLuminance(b);
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

/** White or the dark ink, whichever reads better on `color` (white on a tie). */
export function textOnColor(color: string): '#ffffff' | '#12112a' {
  return contrastRatio(color, '#ffffff') >= contrastRatio(color, darkInk) ? '#ffffff' : darkInk;
}

/**
 * `base` in the hue of `custom`: the base's lightness, its saturation scaled
 * by min(1, custom saturation / 0.5), so a greyish custom colour greys the
 * tint in proportion. The base unchanged when either is not a colour.
 */
export function retint(base: string, custom: string): string {
  const baseRgb = parseHex(base), customRgb = parseHex(custom);
  if (!baseRgb || !customRgb) return base;
  const [, baseSaturation, baseLightness] = rgbToHsl(baseRgb);
  const [customHue, customSaturation] = rgbToHsl(customRgb);
  return toHex(hslToRgb([customHue, baseSaturation * Math.min(1, customSaturation / 0.5), baseLightness]));
}

/**
 * The first of 21 mixes of `color` toward black (light mode) or white (dark
 * mode), shares 0, 0.05 ... 1, whose contrast with `background` reaches
 * `target`; pure black or white when none does. A text that is not a colour
 * comes back unchanged.
 */
export function ensureContrast(color: string, background: string, target: number, mode: ThemeMode): string {
  const rgb = parseHex(color);
  if (!rgb) return color;
  const goal = mode === 'light' ? 0 : 255;
  for (let step = 0; step <= 20; step++) {
    const share = step / 20;
    const candidate = toHex(rgb.map((c) => c + (goal - c) * share) as Rgb);
    if (contrastRatio(candidate, background) >= target) return candidate;
  }
  return mode === 'light' ? '#000000' : '#ffffff';
}

/** The normalised "#rrggbb" of a colour text, or null when it is not one. */
function normalized(text: string): string | null {
  const rgb = parseHex(text);
  return rgb ? toHex(rgb) : null;
}

/**
 * The user variables for the custom colours: for each mode, a primary
 * derives the on-primary ink and re-hued neutrals (muted text held to 4.5:1
 * on surface-2), an accent derives accent text (4.5:1) and the "today" mark
 * (3:1) against the mode's (re-hued) background. Roles without a custom
 * colour are absent, so the style sheet's defaults apply.
 */
export function themeVars(colors: ThemeColors): Record<string, string> {
  const vars: Record<string, string> = {};
  const modes = [
    ['light', 'l', colors.primaryLight, colors.accentLight],
    ['dark', 'd', colors.primaryDark, colors.accentDark],
  ] as const;
  for (const [mode, suffix, primaryText, accentText] of modes) {
    const set = (role: string, value: string) => { vars[`--nv-u-${role}-${suffix}`] = value; };
    let accentBackground: string = baseColors[mode].bg;
    const primary = normalized(primaryText);
    if (primary) {
      set('primary', primary);
      set('on-primary', textOnColor(primary));
      const tints = new Map(tintBases[mode].map(([role, base]) => [role, retint(base, primary)]));
      for (const [role, tint] of tints) set(role, tint);
      accentBackground = tints.get('bg')!;
      set('text-muted', ensureContrast(tints.get('text-muted')!, tints.get('surface-2')!, 4.5, mode));
    }
    const accent = normalized(accentText);
    if (accent) {
      set('accent', accent);
      set('accent-text', ensureContrast(accent, accentBackground, 4.5, mode));
      set('today', ensureContrast(accent, accentBackground, 3, mode));
    }
  }
  return vars;
}

/** True when a primary colour stands below 3:1 against its own tinted background. */
export function isLowContrast(color: string, mode: ThemeMode): boolean {
  if (!parseHex(color)) return false;
  const background = tintBases[mode].find(([role]) => role === 'bg')![1];
  return contrastRatio(color, retint(background, color)) < 3;
}
