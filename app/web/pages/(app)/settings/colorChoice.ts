/**
 * The colour picker's rules: which colour each of the four user colours
 * shows, and the record stored when one is chosen. A colour equal to its
 * role's default for the mode is stored as the empty text, so a later change
 * of the default reaches users who never chose their own.
 */
import type { UserColors } from '$lib/settings/settingsRecord';
import { baseColors, type ThemeMode } from '$lib/settings/theme';

export type ColorRole = 'primary' | 'accent';

/** The four pickers in their order on the page: light before dark, primary before accent. */
export const colorSlots: readonly { role: ColorRole; mode: ThemeMode }[] = [
  { role: 'primary', mode: 'light' },
  { role: 'accent', mode: 'light' },
  { role: 'primary', mode: 'dark' },
  { role: 'accent', mode: 'dark' },
];

/** The field of `colors` that holds the role's colour in the mode ("primaryLight" ...). */
export function colorField(role: ColorRole, mode: ThemeMode): keyof UserColors {
  return `${role}${mode === 'light' ? 'Light' : 'Dark'}` as keyof UserColors;
}

export function defaultColor(role: ColorRole, mode: ThemeMode): string {
  return baseColors[mode][role];
}

/** The colour in force: the stored one, else the role's default. */
export function currentColor(colors: Partial<UserColors>, role: ColorRole, mode: ThemeMode): string {
  return colors[colorField(role, mode)] || defaultColor(role, mode);
}

/**
 * The record to store after choosing `value` for the role and mode: the four
 * fields empty, overlaid with the stored ones, overlaid with the chosen one,
 * lower-cased, or empty when it equals the default in any letter case.
 */
export function colorsWith(colors: Partial<UserColors>, role: ColorRole, mode: ThemeMode, value: string): UserColors {
  const chosen = value.trim().toLowerCase();
  return {
    primaryLight: '',
    primaryDark: '',
    accentLight: '',
    accentDark: '',
    ...colors,
    [colorField(role, mode)]: chosen === defaultColor(role, mode) ? '' : chosen,
  };
}
