# The page's own month step, for the benches that source this: a step
# started at the beginning of a frame, up to the end of that frame's paint,
# the median of 24 in milliseconds. Each step begins once what the last one
# left for the following tasks (the list under the grid, the months beside
# it made ready) is done, as between the presses of a user: only its own
# frame is timed.
#
#   page_month_step WINDOW   (needs harness.bash; the window on its month page)
page_month_step() {
  page_do "$1" 'const times = [];
    const settled = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50))));
    for (let i = 0; i < 24; i++) {
      await settled();
      times.push(await new Promise((done) => requestAnimationFrame(() => {
        const start = performance.now();
        window.dispatchEvent(new KeyboardEvent("keydown", { key: i % 2 ? "ArrowLeft" : "ArrowRight" }));
        setTimeout(() => done(performance.now() - start), 0);
      })));
    }
    times.sort((a, b) => a - b);
    return Math.round(times[12] * 10) / 10' | sed -nE 's/^\{"ok":true,"value":([0-9.]+)\}$/\1/p'
}
