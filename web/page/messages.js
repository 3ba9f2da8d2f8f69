// The program's messages: one line and OK, captioned "ZORBELIN", in a modal
// dialog that a screen reader reads as it opens. The page waits for OK (or
// Échap) as the desktop program waits on its message box.

const dialog = document.getElementById('message');
const text = document.getElementById('message-texte');

let closed = Promise.resolve();
let shownCount = 0;

function Show(message, error) {
  const shown = closed.then(
    () =>
      new Promise((resolve) => {
        // What had the focus gets it back, unless the caller moves it.
        const back = document.activeElement;
        // What the pupil typed may be in the text: never read as markup.
        text.textContent = message;
        dialog.classList.toggle('erreur', error);
        dialog.addEventListener(
          'close',
          () => {
            if (back instanceof HTMLElement && back.isConnected && !back.closest('[hidden]')) {
              back.focus();
            }
            // The page says which message is on screen, and when what follows
            // one has run (it runs on the promise): the tests wait for that.
            const marks = document.documentElement.dataset;
            marks.message = `${shown} closing`;
            resolve();
            setTimeout(() => {
              if (marks.message === `${shown} closing`) {
                delete marks.message;
              }
            });
          },
          { once: true },
        );
        const shown = ++shownCount;
        document.documentElement.dataset.message = String(shown);
        dialog.showModal();
      }),
  );
  closed = shown;
  return shown;
}

export function ShowMessage(message) {
  return Show(message, false);
}

export function ShowError(message) {
  return Show(message, true);
}

export function MessageOpen() {
  return dialog.open;
}
