/**
 * The page's icons: each name maps to the ligature of its glyph in the
 * Material Symbols Outlined font. The page carries only these glyphs
 * (static/fonts/material-symbols-outlined.ttf); a page that needs another
 * icon adds it here and makes the font again with tools/subset-icons.py.
 * A test checks that every icon name that the sources hand to Icon is listed and
 * that the font forms every ligature below.
 */
export const iconGlyphs = {
  today: 'today',
  month: 'calendar_month',
  year: 'grid_view',
  convert: 'swap_horiz',
  library: 'menu_book',
  quotes: 'format_quote',
  history: 'history_edu',
  settings: 'settings',
  more: 'more_horiz',
  prev: 'chevron_left',
  next: 'chevron_right',
  sun: 'light_mode',
  moon: 'dark_mode',
  close: 'close',
  holiday: 'celebration',
  international: 'public',
  warning: 'warning',
} as const;

export type IconName = keyof typeof iconGlyphs;
