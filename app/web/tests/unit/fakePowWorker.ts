// Stands in for the proof-of-work Web Worker under Node: it solves with the
// real engine module (loaded by loadRealEngine) on the next turn of the event
// loop and answers like the worker does. `started` counts the workers made;
// with `fail` set each worker stops with an error instead.
import { powSolve } from '../../engine-build/kavra_wasm.js';
import type { PowAnswer, PowTask } from '../../lib/feedback/powSolver';

export const workers = { started: 0, terminated: 0, fail: false };

export default class FakePowWorker {
  onmessage: ((event: { data: PowAnswer }) => void) | null = null;
  onerror: ((event: { message: string }) => void) | null = null;

  constructor() {
    workers.started++;
  }

  postMessage(task: PowTask): void {
    setTimeout(() => {
      if (workers.fail) return this.onerror?.({ message: 'worker script failed to load' });
      let answer: PowAnswer;
      try {
        answer = { solution: powSolve(task.nonce, task.difficulty) };
      } catch (failure) {
        answer = { error: String(failure) };
      }
      this.onmessage?.({ data: answer });
    }, 0);
  }

  terminate(): void {
    workers.terminated++;
  }
}
