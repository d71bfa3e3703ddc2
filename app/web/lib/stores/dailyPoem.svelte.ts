/**
 * The daily poem (fal): one ghazal of "velmar.json" drawn at random a day.
 * The draw is stored under "nv-fal" as { day, n }, so the same poem comes
 * back for the rest of that day in every window, and the next day offers a
 * new draw. The file is the page's own (never the installed package's). It
 * is read for a draw or a restore and let go once the poem is picked: the
 * page keeps the one poem it shows, not the file's hundreds (calls made
 * while a read runs share it, and a poem already shown is not read again).
 */

export const dailyPoemKey = 'nv-fal';

export interface Ghazal {
  n: number;
  url: string;
  /** each couplet a list of (normally two) half-lines */
  couplets: string[][];
}

export interface DailyPoemRecord {
  day: number;
  n: number;
}

type Fetch = (input: string) => Promise<{ ok?: boolean; status?: number; text(): Promise<string> }>;

const globalFetch: Fetch = (input) => fetch(input);

/** The ghazals of the file's text; anything but a non-empty list of poems fails. */
export function readGhazals(text: string): Ghazal[] {
  const file: unknown = JSON.parse(text);
  const list = (file as { ghazals?: unknown } | null)?.ghazals;
  if (!Array.isArray(list) || list.length === 0) throw new Error('velmar.json holds no ghazals');
  for (const item of list) {
    const poem = item as Ghazal | null;
    if (
      typeof poem !== 'object' || poem === null || !Number.isInteger(poem.n) || !Array.isArray(poem.couplets) ||
      !poem.couplets.every((couplet) => Array.isArray(couplet) && couplet.every((half) => typeof half === 'string'))
    ) throw new Error('velmar.json holds a poem that does not read');
  }
  return list as Ghazal[];
}

/** The stored draw, or null when there is none or it does not read. */
export function storedDraw(): DailyPoemRecord | null {
  try {
    const record = JSON.parse(localStorage.getItem(dailyPoemKey) ?? 'null') as DailyPoemRecord | null;
    return record !== null && Number.isInteger(record.day) && Number.isInteger(record.n) ? record : null;
  } catch {
    return null;
  }
}

/** A position 0 .. count - 1 from one unsigned 32-bit number of the cryptographic source. */
export function drawPosition(count: number): number {
  const word = new Uint32Array(1);
  crypto.getRandomValues(word);
  return word[0] % count;
}

export class DailyPoemStore {
  ghazal = $state.raw<Ghazal | null>(null);
  #file: Promise<Ghazal[]> | null = null;
  /** Counts restores and draws, so an answer that arrives late never overrides a newer one. */
  #generation = 0;

  #load(fetcher: Fetch): Promise<Ghazal[]> {
    this.#file ??= (async () => {
      const response = await fetcher('/data/velmar.json');
      if (response.ok === false) throw new Error(`velmar.json: HTTP ${response.status ?? ''}`.trim());
      return readGhazals(await response.text());
    })().finally(() => {
      this.#file = null;
    });
    return this.#file;
  }

  /** Shows the poem drawn on `day`, if any; a failed load leaves the card on its introduction. */
  async restore(day: number, fetcher: Fetch = globalFetch): Promise<void> {
    const generation = ++this.#generation;
    const record = storedDraw();
    if (record !== null && record.day === day && this.ghazal?.n === record.n) return;
    this.ghazal = null;
    if (record === null || record.day !== day) return;
    const poems = await this.#load(fetcher);
    if (generation === this.#generation) this.ghazal = poems.find((poem) => poem.n === record.n) ?? null;
  }

  /** Draws today's poem, shows it and stores the draw (a storage failure is ignored). */
  async take(day: number, fetcher: Fetch = globalFetch): Promise<void> {
    const generation = ++this.#generation;
    const poems = await this.#load(fetcher);
    const poem = poems[drawPosition(poems.length)];
    if (generation !== this.#generation) return;
    this.ghazal = poem;
    try {
      localStorage.setItem(dailyPoemKey, JSON.stringify({ day, n: poem.n } satisfies DailyPoemRecord));
    } catch {
      // Private mode or a full storage: the poem still shows for this page.
    }
  }
}

export const dailyPoem = new DailyPoemStore();
