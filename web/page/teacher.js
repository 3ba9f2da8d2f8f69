// The page for teachers: an assignment made from the worksheet's fields,
// checked by the logic as the worksheet's dialog checks them, then given as
// a link for the browser, a SCORM package for a Moodle, and the worksheet
// command for paper. The package holds the pupils' page, which this page
// carries, so that it is made here, even from a page opened from disk.

import ZorbelinTeacher from 'zorbelin-teacher';
import wasmBinary from 'zorbelin-teacher.wasm';
import pupilPage from 'zorbelin-page';
import { Exchange } from './exchange.js';
import { IdentifierOf } from './lms.js';

// The fields, in the order the logic reads them.
const Fields = ['niveaux', 'nombre', 'graine', 'titre', 'seuil'];

// A shell's single quotes around a text, a quote inside closed and reopened.
function ShellQuoted(text) {
  return /^[\w,.\-]+$/.test(text) ? text : `'${text.replaceAll("'", "'\\''")}'`;
}

// The worksheet command that prints the assignment's exercises on paper.
function WorksheetCommand([levels, count, seed, title]) {
  return ['zorbelin fiche', '--niveaux', ShellQuoted(levels), '--nombre', count, '--graine', seed,
          '--titre', ShellQuoted(title), '--sortie', 'fiche.pdf'].join(' ');
}

// The file name of the package: "devoir-factorisation-3e-b.zip".
function PackageName(title) {
  const name = IdentifierOf(title).slice(0, 60).replace(/-$/, '');
  return name === '' ? 'devoir.zip' : `devoir-${name}.zip`;
}

async function Start() {
  const module = await ZorbelinTeacher({ wasmBinary });
  const { Answer, Bytes, Request } = Exchange(module);
  const form = document.getElementById('devoir');
  const boxes = Fields.map((field) => document.getElementById(field));
  const problem = document.getElementById('probleme');
  const result = document.getElementById('resultat');
  const link = document.getElementById('lien');
  const download = document.getElementById('paquet');
  let packageUrl = null;

  function Refuse(message, field) {
    result.hidden = true;
    problem.textContent = message;
    boxes.forEach((box, i) => box.setAttribute('aria-invalid', String(i === field)));
    boxes[field].focus();
  }

  function Make() {
    Request(Fields.map((field) => document.getElementById(field).value));
    const drawn = crypto.getRandomValues(new Uint32Array(1))[0];
    const made = Answer(module._zorbelin_teacher_assignment(drawn));
    if (made.message !== undefined) {
      Refuse(made.message, made.field);
      return;
    }
    problem.textContent = '';
    boxes.forEach((box) => box.removeAttribute('aria-invalid'));
    // The seed drawn is the assignment's from now on: written back, the same
    // fields make it again.
    document.getElementById('graine').value = made.seed;

    const title = made.title === '' ? 'Devoir' : `« ${made.title} »`;
    const passMark = made.passMark === '' ? '' : `, seuil de réussite ${made.passMark}`;
    document.getElementById('resultat-titre').textContent =
      `${title} : ${made.countText}, ${made.levelsText}, graine ${made.seed}${passMark}`;
    link.value = new URL(`index.html?${made.query}`, location.href).href;
    document.getElementById('lien-note').hidden = location.protocol !== 'file:';

    Request([...made.texts, pupilPage]);
    const bytes = Bytes(module._zorbelin_teacher_package());
    if (packageUrl) {
      URL.revokeObjectURL(packageUrl);
    }
    packageUrl = URL.createObjectURL(new Blob([bytes], { type: 'application/zip' }));
    download.href = packageUrl;
    download.download = PackageName(made.title);
    download.dataset.size = String(bytes.length);

    document.getElementById('fiche').textContent = WorksheetCommand(made.texts);
    document.getElementById('enonces').replaceChildren(...made.statements.map((statement) => {
      const item = document.createElement('li');
      item.textContent = statement;
      return item;
    }));
    result.hidden = false;
    document.getElementById('resultat-titre').focus();
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    Make();
  });
  document.getElementById('copier').addEventListener('click', async () => {
    const status = document.getElementById('etat');
    try {
      await navigator.clipboard.writeText(link.value);
      status.textContent = 'Lien copié.';
    } catch {
      // Without the clipboard (a page from disk, an older browser): the link
      // selected, for Ctrl+C.
      link.select();
      status.textContent = 'Le lien est sélectionné : copiez-le avec Ctrl+C.';
    }
  });
  form.querySelector('button[type="submit"]').disabled = false;
  document.documentElement.dataset.ready = 'true';
}

Start().catch((error) => {
  document.getElementById('etat').textContent =
    `ZORBELIN n'a pas pu démarrer dans ce navigateur (${error}).`;
  throw error;
});
