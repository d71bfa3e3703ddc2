// A turn of the event loop before every test. Vitest's worker asks its main
// process to record each test's progress and gives up on an answer 60 s after
// asking, but it reads the answer only when its event loop turns, and the
// tests of a file otherwise run one after another on awaited promises alone,
// with no turn until the file ends. On a busy machine a file of quick tests
// took longer than that, and the run ended in the worker's "Timeout calling
// onTaskUpdate" although every test had passed. With a turn before each test
// the answer waits for one test at most, which has its own time limit.
import { beforeEach } from 'vitest';

// The real one: a test may fake the global timers and not give them back.
const { setImmediate } = globalThis;

// An immediate runs after the loop has read what came in (the poll phase).
beforeEach(() => new Promise<void>((turned) => setImmediate(turned)));
