/**
 * The feedback queue: every submission is kept in browser storage under
 * "nv-feedback-queue" until the feedback service has accepted it (status 202),
 * and the queue is flushed when the page starts, when the window comes back
 * online and after each submission.
 *
 * Sending one entry: a fresh challenge from the service, its proof of work
 * solved in a worker, then the submission. Only one flush works on the stored
 * queue at a time across all windows of the origin (a Web Lock), and a flush
 * removes each entry it delivered from the queue as stored right after its
 * 202, so that an entry queued meanwhile, in this window or another, is never
 * lost and no entry is sent twice.
 *
 * When storage cannot be written the new entry is sent straight from memory;
 * it then counts as sent only on a 202 for that very entry.
 */
import { apiFetch, programVersion } from '$lib/bridge';
import { challengeOf, detectOs, submissionBody, type FeedbackEntry } from '$lib/feedback/feedbackSubmission';
import { powSolve } from '$lib/feedback/powSolver';

export type { FeedbackEntry };
export { detectOs };

export const feedbackQueueKey = 'nv-feedback-queue';
export const challengePath = '/api/v1/public/feedback/challenge';
export const submitPath = '/api/v1/public/feedback';
/** The Web Lock that serialises flushes of all windows of the origin. */
export const flushLockName = 'nv-feedback-flush';
/** How long a flush keeps the lock after its last write, for other windows to see it (ms). */
const storageSettleMs = 250;

/**
 * What became of a submission: "sent" when the queue is empty afterwards,
 * "queued" when it (or an older entry) waits in storage for a later flush,
 * "unsaved" when storage failed and the service did not accept it either.
 */
export type QueueOutcome = 'sent' | 'queued' | 'unsaved';

/** The stored queue; [] for a missing key or text that is not a JSON array; null when storage cannot be read. */
function readQueue(): FeedbackEntry[] | null {
  let text: string | null;
  try {
    text = localStorage.getItem(feedbackQueueKey);
  } catch {
    return null;
  }
  if (text === null) return [];
  try {
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) ? parsed : [];
  } catch {
    return [];
  }
}

/** Replaces the stored queue; false when storage refused the write. */
function writeQueue(entries: FeedbackEntry[]): boolean {
  try {
    localStorage.setItem(feedbackQueueKey, JSON.stringify(entries));
    return true;
  } catch {
    return false;
  }
}

/**
 * The queue without the delivered entries, each removed once; entries are
 * told apart by their whole JSON text (the queuing time in milliseconds
 * makes each one distinct).
 */
export function withoutDelivered(queue: FeedbackEntry[], delivered: FeedbackEntry[]): FeedbackEntry[] {
  const left = new Map<string, number>();
  for (const entry of delivered) {
    const text = JSON.stringify(entry);
    left.set(text, (left.get(text) ?? 0) + 1);
  }
  return queue.filter((entry) => {
    const text = JSON.stringify(entry);
    const count = left.get(text) ?? 0;
    if (count === 0) return true;
    left.set(text, count - 1);
    return false;
  });
}

/** The program version to attach: the shell's, or "web" outside it (or when the shell cannot tell). */
async function appVersion(): Promise<string> {
  try {
    return (await programVersion()) || 'web';
  } catch {
    return 'web';
  }
}

/** Sends one entry with a fresh challenge; true exactly when the service answered 202. Never throws. */
export async function sendEntry(entry: FeedbackEntry): Promise<boolean> {
  try {
    const answer = await apiFetch(challengePath);
    if (!answer || answer.status < 200 || answer.status > 299) return false;
    const challenge = challengeOf(await answer.json());
    const solution = await powSolve(challenge.nonce, challenge.difficulty);
    const diagnostics = entry.diagnostics ? { appVersion: await appVersion(), os: detectOs() } : null;
    const reply = await apiFetch(submitPath, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify(submissionBody(entry, challenge, solution, diagnostics)),
    });
    return reply?.status === 202;
  } catch (failure) {
    console.warn('feedback not sent', failure);
    return false;
  }
}

/** Flushes of this window, one after the other, where the browser has no Web Locks. */
let localTurn: Promise<unknown> = Promise.resolve();

/** Runs `work` while no other flush of the origin runs (of this window only, without Web Locks). */
function exclusively<T>(work: () => Promise<T>): Promise<T> {
  const locks = globalThis.navigator?.locks;
  if (locks) return locks.request(flushLockName, work) as Promise<T>;
  const turn = localTurn.then(work, work);
  localTurn = turn.catch(() => {});
  return turn;
}

class FeedbackQueue {
  /** Entries waiting in storage after the last flush of this window. */
  pending = $state(0);

  /**
   * Tries every stored entry, oldest first, then `unsaved` (an entry that
   * storage would not take); removes the delivered ones from the queue as
   * stored now; yields the number left and whether `unsaved` was delivered.
   */
  async #flush(unsaved: FeedbackEntry | null): Promise<{ left: number; unsavedSent: boolean }> {
    return exclusively(async () => {
      // Each delivered entry leaves storage at once, not when the flush ends,
      // so a window closed or reloaded halfway resends at most the entry in
      // flight.
      let wrote = false;
      for (const entry of readQueue() ?? []) {
        if (!(await sendEntry(entry))) continue;
        const current = readQueue();
        if (current !== null) wrote = writeQueue(withoutDelivered(current, [entry])) || wrote;
      }
      // Another window's storage sees a write a moment later (it lives in
      // another process): hold the lock until it has, so that the next
      // flush does not read a delivered entry back.
      if (wrote) await new Promise((settled) => setTimeout(settled, storageSettleMs));
      const unsavedSent = unsaved !== null && (await sendEntry(unsaved));
      const left = (readQueue() ?? []).length;
      this.pending = left;
      return { left, unsavedSent };
    });
  }

  /** Sends what is stored; yields the number of entries still waiting. */
  async flush(): Promise<number> {
    return (await this.#flush(null)).left;
  }

  /** Queues an entry (stamped now) and flushes. */
  async queue(fields: Omit<FeedbackEntry, 'queuedAt'>): Promise<QueueOutcome> {
    const entry: FeedbackEntry = { ...fields, queuedAt: new Date().toISOString() };
    const stored = readQueue();
    if (stored !== null && writeQueue([...stored, entry])) {
      return (await this.#flush(null)).left === 0 ? 'sent' : 'queued';
    }
    return (await this.#flush(entry)).unsavedSent ? 'sent' : 'unsaved';
  }
}

export const feedbackQueue = new FeedbackQueue();

/** Queues an entry and flushes the queue: "sent", "queued" or "unsaved". */
export const queueFeedback = (fields: Omit<FeedbackEntry, 'queuedAt'>): Promise<QueueOutcome> => feedbackQueue.queue(fields);

/** Sends every stored entry; yields the number still waiting. */
export const flushFeedbackQueue = (): Promise<number> => feedbackQueue.flush();
