#pragma once
// The shape every level window shares: a statement, "Nouvelle consigne",
// "Retour à l'accueil", a staircase of rows each closed by its "Valider", and
// what follows a solved exercise in each training mode.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accueil/training.h"
#include "toolkit/verdict.h"
#include "ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace accueil {

class Tfm;

class LevelScreen : public ui::Form {
  public:
    // One row of the staircase.
    struct Row {
        // What the row brings on screen when it opens, its boxes among them.
        std::vector<QWidget*> shows;
        QPushButton* validate;
        // Reads the row's boxes and names the first error, or accepts the row.
        std::function<toolkit::Verdict()> check;

        std::vector<QLineEdit*> Boxes() const;
    };

    // Where a window and the controls every level window has stand.
    struct Layout {
        const char* name;
        ui::Bounds outer;
        QString caption;  // as stored, before the first show replaces it
        ui::Bounds consigne;
        ui::Bounds newExercise;  // "Nouvelle consigne"
        int newExerciseTab;
        ui::Bounds home;  // "Retour à l'accueil"
        int homeTab;
    };

    // The levels served run from firstLevel to lastLevel.
    LevelScreen(Tfm& fm, const Layout& layout, std::uint8_t firstLevel, std::uint8_t lastLevel,
                LastOfThree lastOfThree = LastOfThree::HandBack);

    // The rows, top to bottom.
    const std::vector<Row>& Rows() const { return rows_; }

  protected:
    // The caption a show sets in the state's mode; nothing keeps the caption.
    virtual std::optional<QString> Caption(const TrainingState& state) const = 0;
    // Draws an exercise of the level into the screen's own.
    virtual void DrawExercise(std::uint8_t level) = 0;
    // The statement of the exercise drawn; lays out what depends on it too.
    virtual std::string BuildStatement() = 0;

    // Declares the rows once their controls exist, and names each box after
    // its row: "signe" becomes "Ligne 2, signe".
    void SetRows(std::vector<Row> rows);

    // "ZORBELIN Niveau 4"
    static QString LevelCaption(std::uint8_t level);

    void FormShow() final;

  private:
    void Button1Click();
    void Button2Click();
    void Validate(std::size_t row);
    void ResetScreen();
    void ShowStatement(std::string_view statement);
    void RevealStep(std::size_t step);
    void Open(const Row& row);
    void Solved();
    std::uint8_t LevelToDraw() const;

    Tfm& fm_;
    std::uint8_t firstLevel_;
    std::uint8_t lastLevel_;
    LastOfThree lastOfThree_;
    std::uint8_t drawnLevel_ = 0;  // of the exercise on screen; 0 before the first
    std::vector<Row> rows_;

    QLabel* consigne;
    QPushButton* Button1;
    QPushButton* Button2;
};

// Places of boxes, as a screen reader says them, that more than one level
// window has.
inline const QString Sign = QStringLiteral("signe");
inline const QString CommonFactor = QStringLiteral("facteur commun");
inline const QString FinalExpression = QStringLiteral("expression finale");

// Hints that more than one level window gives.
inline const QString SignHint = QStringLiteral("Ecrivez le signe qui convient");
inline const QString CommonFactorHint =
    QStringLiteral("Ecrivez ici le facteur commun sans oublier les parenthèses");
inline const QString BracketTermHint = QStringLiteral(
    "Complétez avec l'expression qui convient, sans oublier les parenthèses éventuelles");
inline const QString WithoutParenthesesHint =
    QStringLiteral("Ecrivez l'expression obtenue une fois les parenthèses supprimées");

// The three rows that end every exercise made of two products, C·P ± C·Q,
// alike on the windows of levels 2 to 6 and of levels 7 and 8:
//   = C [ P ± Q ]        = C ( P ± Q without inner parentheses )        = C·R
struct TwoProductRows {
    QLabel* Label2;  // "=" of the bracket row
    QLineEdit* Edit1;
    QLabel* Label4;  // "["
    QLineEdit* Edit2;
    QLineEdit* sign;
    QLineEdit* Edit3;
    QLabel* Label5;  // "]"
    QLabel* Label3;  // "=" of the row without inner parentheses
    QLineEdit* Edit4;
    QLabel* Label6;  // "("
    QLineEdit* Edit5;
    QLabel* Label7;  // ")"
    QLabel* Label8;  // "=" of the final row
    QLineEdit* Edit6;
    std::array<QPushButton*, 3> validate;
};

// Where the three rows go: the top of the bracket row's boxes (the other rows
// follow 56 pixels apart), the names of the sign box and of the three
// "Valider", and the place of the first box in the keyboard order.
struct TwoProductRowsPlace {
    int top;
    const char* sign;
    std::array<const char*, 3> validate;
    int firstTab;
};

TwoProductRows AddTwoProductRows(ui::Form& form, const TwoProductRowsPlace& place);

}  // namespace accueil
