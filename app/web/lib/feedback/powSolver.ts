/**
 * Solving the feedback service's proof-of-work challenge away from the page's
 * thread. The engine's `powSolve` searches without an upper bound, so a large
 * difficulty would hold the page for minutes or for ever: a difficulty of
 * more than `maxDifficulty` bits is refused at once, and every other search
 * runs in a Web Worker of its own, which is ended when it answers. Where no
 * worker can run, a small difficulty is solved on the page's own engine,
 * a pause of well under a second.
 */
import * as kavra from '../../engine-build/kavra_wasm.js';
import moduleUrl from '../../engine-build/kavra_wasm_bg.wasm?url';
import PowWorker from './pow.worker?worker';

/**
 * The largest difficulty solved (0-255). 24 zero bits take about 17 million
 * hashes on average, a few seconds in the worker; every further bit doubles it.
 */
export const maxDifficulty = 24;

/** The largest difficulty solved on the page's thread when no worker runs: about a million hashes. */
export const pageThreadMaxDifficulty = 20;

/** The difficulty the engine works with: only the low 8 bits count (0-255; 264 counts as 8). */
export function effectiveDifficulty(difficulty: number): number {
  return difficulty & 0xff;
}

/** Thrown when a challenge asks for more work than `maxDifficulty`. */
export class DifficultyRefused extends Error {
  constructor(readonly difficulty: number) {
    super(`proof-of-work difficulty ${difficulty} is above ${maxDifficulty}`);
    this.name = 'DifficultyRefused';
  }
}

/** A worker's task: the engine module's address (the page's own asset), nonce and difficulty. */
export interface PowTask {
  moduleUrl: string;
  nonce: string;
  difficulty: number;
}

/** A worker's answer: the solution text, or the failure's message. */
export type PowAnswer = { solution: string } | { error: string };

/**
 * The engine's solution (a decimal counter text) for a nonce and a whole
 * difficulty. Rejects with `DifficultyRefused` above `maxDifficulty` bits;
 * when the worker fails, solves on the page up to `pageThreadMaxDifficulty`
 * bits (the engine loaded by the app layout) and rejects above.
 */
export async function powSolve(nonce: string, difficulty: number): Promise<string> {
  const bits = effectiveDifficulty(difficulty);
  if (bits > maxDifficulty) throw new DifficultyRefused(difficulty);
  try {
    return await solveInWorker(nonce, difficulty);
  } catch (failure) {
    if (bits > pageThreadMaxDifficulty) throw failure;
    console.warn('proof of work solved on the page', failure);
    return kavra.powSolve(nonce, difficulty);
  }
}

/** Runs one search in a worker of its own and ends the worker when it answers or fails. */
function solveInWorker(nonce: string, difficulty: number): Promise<string> {
  return new Promise((resolve, reject) => {
    const worker = new PowWorker();
    const finish = () => worker.terminate();
    worker.onmessage = ({ data }: MessageEvent<PowAnswer>) => {
      finish();
      if ('solution' in data) resolve(data.solution);
      else reject(new Error(data.error));
    };
    worker.onerror = (event: ErrorEvent) => {
      finish();
      reject(new Error(event.message || 'the proof-of-work worker stopped'));
    };
    const task: PowTask = { moduleUrl, nonce, difficulty };
    worker.postMessage(task);
  });
}
