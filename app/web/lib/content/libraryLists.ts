/**
 * What the library pages show: the searched article and reading lists, the
 * reading list's types, an item's line of facts, and an article in the
 * language the reader chose.
 */
import { parseArticle, type Block } from '$lib/content/articleMarkup';
import { anyContains, searchNeedle } from '$lib/text/bilingual';
import { language, sep, t } from '$lib/text/i18n';
import type { LibraryArticle, ReadingItem } from '$lib/stores/library.svelte';

export type ArticleLanguage = 'en' | 'fa';

/** Articles whose title or body (either language) contains the search text. */
export function filterArticles(articles: readonly LibraryArticle[], search: string): LibraryArticle[] {
  const needle = searchNeedle(search);
  return articles.filter((article) =>
    anyContains(needle, [article.title?.en, article.title?.fa, article.body?.en, article.body?.fa]));
}

/** Reading items of the type (empty: any type) whose title, creator or description contains the search text. */
export function filterReading(items: readonly ReadingItem[], search: string, type: string): ReadingItem[] {
  const needle = searchNeedle(search);
  return items.filter((item) =>
    (type === '' || item.type === type) &&
    anyContains(needle, [item.title?.en, item.title?.fa, item.creator, item.description?.en, item.description?.fa]));
}

/** The distinct types of the reading list, in the order they first appear. */
export function readingTypes(items: readonly ReadingItem[]): string[] {
  return [...new Set(items.map((item) => item.type))];
}

/** Type, creator, publisher (when asked for) and year, the absent ones left out, joined by the list separator. */
export function itemLine(item: ReadingItem, withPublisher: boolean): string {
  const parts = [
    t(`library.type.${item.type}`),
    item.creator,
    withPublisher ? item.publisher : undefined,
    typeof item.year === 'number' ? String(item.year) : undefined,
  ];
  return parts.filter((part) => typeof part === 'string' && part !== '').join(sep());
}

/** An article as read: its language, title and blocks, and the other language offered (if any). */
export interface ArticleView {
  language: ArticleLanguage;
  title: string;
  blocks: Block[];
  other: ArticleLanguage | undefined;
}

/**
 * The reader's choice when made; else Persian for a Persian page when the
 * article has a Persian body; else English. A missing body or title falls
 * back to the English one.
 */
export function articleView(article: LibraryArticle, chosen: ArticleLanguage | undefined): ArticleView {
  const hasPersian = Boolean(article.body?.fa);
  const lang: ArticleLanguage = chosen ?? (language.locale === 'fa' && hasPersian ? 'fa' : 'en');
  return {
    language: lang,
    title: article.title?.[lang] || article.title?.en || '',
    blocks: parseArticle(article.body?.[lang] || article.body?.en || ''),
    other: lang === 'fa' ? 'en' : hasPersian ? 'fa' : undefined,
  };
}
