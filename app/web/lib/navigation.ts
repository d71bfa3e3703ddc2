/**
 * The frame's navigation: the side column's entries, the bottom bar's and
 * the More sheet's, which path names the section in the document title, and
 * which entry is the current page.
 */
import type { IconName } from '$lib/icons';
import type { MessageKey } from '$lib/text/i18n';

export interface NavEntry {
  href: string;
  label: MessageKey;
  icon: IconName;
}

export const sideEntries: readonly NavEntry[] = [
  { href: '/', label: 'nav.today', icon: 'today' },
  { href: '/month', label: 'nav.month', icon: 'month' },
  { href: '/year', label: 'nav.year', icon: 'year' },
  { href: '/events', label: 'nav.events', icon: 'holiday' },
  { href: '/convert', label: 'nav.convert', icon: 'convert' },
  { href: '/quotes', label: 'nav.quotes', icon: 'quotes' },
  { href: '/history', label: 'nav.history', icon: 'history' },
  { href: '/library', label: 'nav.library', icon: 'library' },
  { href: '/settings', label: 'nav.settings', icon: 'settings' },
];

export const bottomEntries: readonly NavEntry[] = [
  { href: '/', label: 'nav.today', icon: 'today' },
  { href: '/month', label: 'nav.month', icon: 'month' },
  { href: '/convert', label: 'nav.convert', icon: 'convert' },
  { href: '/library', label: 'nav.library', icon: 'library' },
];

export const moreEntries: readonly NavEntry[] = [
  { href: '/year', label: 'nav.year', icon: 'year' },
  { href: '/events', label: 'nav.events', icon: 'holiday' },
  { href: '/quotes', label: 'nav.quotes', icon: 'quotes' },
  { href: '/history', label: 'nav.history', icon: 'history' },
  { href: '/settings', label: 'nav.settings', icon: 'settings' },
];

/** Path prefixes naming the section in the document title; the first match wins. */
export const sectionTitles: readonly [prefix: string, key: MessageKey][] = [
  ['/month', 'nav.month'],
  ['/year', 'nav.year'],
  ['/events', 'nav.events'],
  ['/event/', 'nav.events'],
  ['/convert', 'nav.convert'],
  ['/quotes', 'nav.quotes'],
  ['/history', 'nav.history'],
  ['/library', 'nav.library'],
  ['/settings', 'nav.settings'],
  ['/feedback', 'feedback.title'],
];

export function sectionTitleKey(path: string): MessageKey {
  return sectionTitles.find(([prefix]) => path.startsWith(prefix))?.[1] ?? 'nav.today';
}

/** "/" is current on "/" and "/today"; every other entry on the paths that begin with it. */
export function isActive(href: string, path: string): boolean {
  if (href === '/') return path === '/' || path === '/today';
  return path.startsWith(href);
}
