// The engine's proof of work, checked against Node's own SHA-256, and the
// page's solver around it: the difficulty bound and the worker's life.
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { powSolve as enginePowSolve } from '../../engine-build/kavra_wasm.js';
import { loadRealEngine } from '../../tests/unit/realEngine';
import { workers } from '../../tests/unit/fakePowWorker';
import { leadingZeroBits as zeroBits } from '../../tests/unit/leadingZeroBits.mjs';
import { DifficultyRefused, effectiveDifficulty, maxDifficulty, pageThreadMaxDifficulty, powSolve } from './powSolver';

vi.mock('./pow.worker?worker', () => import('../../tests/unit/fakePowWorker'));

beforeAll(() => loadRealEngine());

describe('the engine solution', () => {
  it('is the first counter with enough leading zero bits', () => {
    for (const [nonce, difficulty] of [['abc', 1], ['nonce-7f3a', 8], ['چالش', 10], ['', 14]] as const) {
      const solution = enginePowSolve(nonce, difficulty);
      expect(solution, nonce).toMatch(/^(0|[1-9][0-9]*)$/);
      expect(zeroBits(nonce, solution), nonce).toBeGreaterThanOrEqual(difficulty);
      // No smaller counter would do (checked where that stays quick).
      const smaller = Math.min(Number(solution), 2000);
      for (let counter = 0; counter < smaller; counter++) {
        expect(zeroBits(nonce, String(counter)) < difficulty, `${nonce} ${counter}`).toBe(true);
      }
    }
  });

  it('takes 0 bits as "0" and only the low 8 bits of the difficulty', () => {
    expect(enginePowSolve('anything', 0)).toBe('0');
    expect(enginePowSolve('wrap', 264)).toBe(enginePowSolve('wrap', 8));
  });
});

describe('the page solver', () => {
  it('solves in a worker and ends it', async () => {
    const before = { ...workers };
    const solution = await powSolve('page-nonce', 10);
    expect(zeroBits('page-nonce', solution)).toBeGreaterThanOrEqual(10);
    expect(await powSolve('wrap', 264)).toBe(enginePowSolve('wrap', 8));
    expect(workers.started - before.started).toBe(2);
    expect(workers.terminated - before.terminated).toBe(2);
  });

  it(`refuses more than ${maxDifficulty} bits at once, without starting a worker`, async () => {
    const before = workers.started;
    for (const difficulty of [25, 30, 255, -1, 256 + 30]) {
      await expect(powSolve('n', difficulty), String(difficulty)).rejects.toBeInstanceOf(DifficultyRefused);
    }
    expect(workers.started).toBe(before);
    expect([effectiveDifficulty(24), effectiveDifficulty(280), effectiveDifficulty(-1)]).toEqual([24, 24, 255]);
  });

  it(`solves on the page when no worker runs, up to ${pageThreadMaxDifficulty} bits`, async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    workers.fail = true;
    try {
      expect(await powSolve('no-worker', 10)).toBe(enginePowSolve('no-worker', 10));
      await expect(powSolve('no-worker', pageThreadMaxDifficulty + 1)).rejects.toThrow('failed to load');
    } finally {
      workers.fail = false;
      warn.mockRestore();
    }
  });
});
