// What the page benchmarks share: a page opened in a new Chromium profile,
// with nothing cached, "Niveaux aléatoires" chosen the moment the logic is
// ready, and the frame that shows the first exercise awaited.
export const Viewport = { width: 1280, height: 800 };

// Runs in the page before its own scripts: chooses "Niveaux aléatoires" as
// soon as the logic is ready, as a pupil's first click would, which draws the
// exercise at once; then notes when the frame that shows it is drawn (a task
// queued from the next animation frame runs once that frame is drawn). The
// floor page marks the same once its statement is there.
function ChooseRandomWhenReady() {
  const notePainted = () =>
    requestAnimationFrame(() => setTimeout(() => {
      performance.mark('bench:painted');
      console.debug('bench:painted');
    }));
  document.addEventListener('zorbelin:ready', () => {
    const random = document.querySelector('input[value="aleatoire"]');
    random?.click();
    notePainted();
  });
}

// Opens the page in a new context and waits for the first exercise painted;
// around(page, load) may wrap the load (a trace, say). The caller closes
// page.context().
export async function OpenToFirstExercise(browser, url, around = (page, load) => load()) {
  const context = await browser.newContext({ viewport: Viewport });
  await context.addInitScript(ChooseRandomWhenReady);
  const page = await context.newPage();
  await around(page, async () => {
    // Told by a console message, not by polling the page: a poll runs the
    // driver's own script in the page while it loads, and would be timed with it.
    const painted = page.waitForEvent('console', { predicate: (message) => message.text() === 'bench:painted' });
    await page.goto(url, { waitUntil: 'commit' });
    await painted;
  });
  return page;
}

export function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
