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

  // "Lancer": false, the state unchanged, when the level text is no whole number.
  ChooseLevel(levelText) {
    const { chosen, state } = this.logic.chooseLevel(this.state, levelText);
    this.state = state;
    return chosen;
  }

  // A solved exercise: {drawAgain, handBack}; helped when the program showed
  // a row of it.
  Succeed(lastOfThree, helped) {
    const { drawAgain, handBack, state } = this.logic.succeed(this.state, lastOfThree, helped);
    this.state = state;
    return { drawAgain, handBack };
  }

  get runCompleted() {
    return this.state.Level === this.texts.runCompleted;
  }
}
