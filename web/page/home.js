// The home page, as the desktop's home window: the three modes, the level box
// and "Lancer".

export class Home {
  constructor({ training, launch }) {
    this.training = training;
    this.section = document.getElementById('accueil');
    this.modes = document.getElementById('modes');
    this.launcher = document.getElementById('lancement');
    this.levelBox = document.getElementById('niveau');
    this.levelLabel = this.launcher.querySelector('label');
    this.lastFocus = null;

    const choose = {
      choix: () => this.ChooseLevelOfChoice(),
      croissant: () => this.ChooseIncreasingLevels(),
      aleatoire: () => this.ChooseRandomLevels(launch),
    };
    // Only a change of mode does anything: choosing the mode already chosen
    // changes nothing, as on the desktop.
    this.modes.addEventListener('change', (event) => choose[event.target.value]());
    // Entrée in the level box launches, as "Lancer" does.
    this.launcher.addEventListener('submit', (event) => {
      event.preventDefault();
      launch();
    });
    this.section.addEventListener('focusin', (event) => {
      this.lastFocus = event.target;
    });
  }

  // Once the logic is loaded, the modes can be chosen.
  Enable() {
    this.modes.disabled = false;
  }

  LevelText() {
    return this.levelBox.value;
  }

  ChooseLevelOfChoice() {
    this.training.Set({ RandomMode: false, IncreasingMode: false });
    this.levelLabel.textContent = 'Niveau';
    this.launcher.hidden = false;
  }

  ChooseIncreasingLevels() {
    this.training.Set({ RandomMode: false, IncreasingMode: true,
                        SuccessCount: this.training.texts.successesPerLevel, Level: 0 });
    this.levelLabel.textContent = 'Niveau de départ';
    this.launcher.hidden = false;
  }

  ChooseRandomLevels(launch) {
    this.launcher.hidden = true;
    this.training.Set({ RandomMode: true, IncreasingMode: false });
    launch();
  }

  Show() {
    this.section.hidden = false;
    document.title = 'ZORBELIN Accueil';
  }

  Hide() {
    this.section.hidden = true;
  }

  get visible() {
    return !this.section.hidden;
  }

  // Back where the pupil left the page: what had the focus, or the mode chosen.
  Focus() {
    const target =
      this.lastFocus?.isConnected && !this.lastFocus.closest('[hidden]') && !this.lastFocus.disabled
        ? this.lastFocus
        : this.modes.querySelector('input:checked') ?? this.modes.querySelector('input');
    target.focus();
  }
}
