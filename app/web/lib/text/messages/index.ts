import type { Locale } from '../language.svelte';
import { en, type MessageKey } from './en';
import { fa } from './fa';

export type { MessageKey };

/** One language's messages: dotted key to text. */
export type MessageTable = Readonly<Record<string, string>>;

/** The message catalogue: a table per language, both with the same keys in the same order. */
export type MessageTables = Readonly<Record<Locale, MessageTable>>;

export const messages: MessageTables = { en, fa };
