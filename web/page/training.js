// The training state of the three modes, kept by the page as the desktop's
// home window keeps it; every rule that changes it is the logic's.

export class Training {
  constructor(logic) {
    this.logic = logic;
    this.state = logic.newTrainingState();
    this.texts = logic.trainingTexts();
  }

  // The mode switches of the home page set the state as the home window does.
  Set(changes) {
    this.state = { ...this.state, ...changes };
  }

  // "Lancer", the level box holding levelText: {then, message, screen}, as
  // the logic's launch says.
  Launch(levelText) {
    const { state, ...outcome } = this.logic.launch(this.state, levelText);
    this.state = state;
    return outcome;
  }

  // A solved exercise on the level screen of that catalogue index:
  // {drawAgain, handBack}; helped when the program showed a row of it.
  Succeed(window, helped) {
    const { drawAgain, handBack, state } = this.logic.succeed(this.state, window, helped);
    this.state = state;
    return { drawAgain, handBack };
  }
}
