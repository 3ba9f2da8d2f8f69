// The program's messages: its text and OK, captioned "ZORBELIN", in a modal
// dialog that a screen reader reads as it opens. The page waits for OK (or
// Échap) as the desktop program waits on its message box. A refused row's
// message may say why on a second line, and offer a second button.

const dialog = document.getElementById('message');
const text = document.getElementById('message-texte');
const offer = document.getElementById('message-offre');

let closed = Promise.resolve();
let shownCount = 0;

// Resolves once the dialog is closed: true when the offered button was
// pressed, false for OK or Échap.
function Show(lines, { error = false, offered = '' } = {}) {
  const shown = closed.then(
    () =>
      new Promise((resolve) => {
        // What had the focus gets it back, unless the caller moves it.
        const back = document.activeElement;
        // One paragraph a line. What the pupil typed may be in the text:
        // never read as markup.
        text.replaceChildren(
          ...lines.map((line) => {
            const paragraph = document.createElement('p');
            paragraph.textContent = line;
            return paragraph;
          }),
        );
        dialog.classList.toggle('erreur', error);
        offer.textContent = offered;
        offer.hidden = offered === '';
        // Échap closes the dialog without a button, keeping the value of the
        // last one pressed: start each message without one.
        dialog.returnValue = '';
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
            resolve(dialog.returnValue === offer.value && !offer.hidden);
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
        // OK, the first button, has the focus (autofocus), as the desktop's
        // default button.
        dialog.showModal();
      }),
  );
  closed = shown;
  return shown;
}

export async function ShowMessage(message) {
  await Show([message]);
}

export async function ShowError(message) {
  await Show([message], { error: true });
}

// A refused row: the program's sentence first and unchanged, then why on a
// line of its own when it is known (""), read together; when offered is not
// "", a second button with that text beside OK. True when it was pressed.
export function ShowRefusal(sentence, why, offered) {
  return Show(why === '' ? [sentence] : [sentence, why], { offered });
}

export function MessageOpen() {
  return dialog.open;
}
