/**
 * The proof-of-work worker: loads its own instance of the engine module (a
 * worker shares no memory with the page) from the address the page gives,
 * the page's one bundled copy, and answers one `PowTask` with `{ solution }`
 * or `{ error }`.
 */
import init, { powSolve } from '../../engine-build/kavra_wasm.js';
import type { PowAnswer, PowTask } from './powSolver';

self.onmessage = async ({ data }: MessageEvent<PowTask>) => {
  let answer: PowAnswer;
  try {
    await init(new URL(data.moduleUrl, self.location.href));
    answer = { solution: powSolve(data.nonce, data.difficulty) };
  } catch (failure) {
    answer = { error: failure instanceof Error ? failure.message : String(failure) };
  }
  self.postMessage(answer);
};
