#pragma once
// The shape every level window shares: a statement, "Nouvelle consigne",
// "Retour à l'accueil", a staircase of rows each closed by its "Valider", and
// what follows a solved exercise in each training mode.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "accueil/training.h"
#include "levels/catalogue.h"
#include "levels/exercise_events.h"
#include "ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace levels {

class LevelScreen : public ui::Form {
  public:
    // What the window does when it hands control back.
    struct HandOff {
        // After a success that moves the training on: the home window's launch.
        std::function<void()> launch;
        // "Retour à l'accueil": brings the home window forward.
        std::function<void()> goHome;
        // Told what happens to the window's exercise; may be null.
        ExerciseEvents* events = nullptr;
    };

    // One row of the staircase.
    struct Row {
        // What the row brings on screen when it opens, its boxes among them.
        std::vector<QWidget*> shows;
        QPushButton* validate = nullptr;
        // The row's boxes in the catalogue's order; filled by SetRows.
        std::vector<QLineEdit*> boxes = {};
    };

    // Where a window and the controls every level window has stand.
    struct Layout {
        ui::Bounds outer;
        ui::Bounds consigne;
        ui::Bounds newExercise;  // "Nouvelle consigne"
        int newExerciseTab;
        ui::Bounds home;  // "Retour à l'accueil"
        int homeTab;
    };

    LevelScreen(Window window, const Layout& layout, accueil::TrainingState& state,
                HandOff handOff);

    Window Serves() const { return window_; }
    // The rows, top to bottom.
    const std::vector<Row>& Rows() const { return rows_; }
    // The exercise on screen; nothing before the first draw.
    const std::optional<Exercise>& CurrentExercise() const { return exercise_; }

  protected:
    // Places what depends on the exercise drawn, before its statement shows.
    virtual void LayOut(const Exercise&) {}

    // A box of a row, hidden until the row opens, named and hinted as the
    // catalogue says: a screen reader reads "Ligne 2, signe".
    QLineEdit* AddBox(std::size_t row, std::size_t box, ui::Bounds at, int tabOrder);
    // Declares the rows once their controls exist.
    void SetRows(std::vector<Row> rows);

    // The three rows that end every exercise made of two products, C·P ± C·Q,
    // alike on the windows of levels 2 to 6 and of levels 7 and 8:
    //   = C [ P ± Q ]        = C ( P ± Q without inner parentheses )        = C·R
    // top: the top of the bracket row's boxes (the others follow 56 pixels
    // apart); firstRow: its place among the window's rows; the names of the
    // three "Valider"; the place of its first box in the keyboard order.
    struct TwoProductRowsPlace {
        int top;
        std::size_t firstRow;
        std::array<const char*, 3> validate;
        int firstTab;
        // The "=" of the last row shows from the second on.
        bool finalEqualsEarly;
    };
    std::array<Row, 3> AddTwoProductRows(const TwoProductRowsPlace& place);

    void OnShowing() final;
    void closeEvent(QCloseEvent* event) override;

  private:
    void NewExercise();
    void GoHome();
    void Validate(std::size_t row);
    void Clear();
    void ShowStatement(std::string_view statement);
    void OpenAfter(std::size_t accepted);
    void Open(const Row& row);
    // "Voir la ligne": the program fills the row, says so, and opens the next.
    void ShowRow(std::size_t row);
    // A box's look and what a screen reader says of it, as designed, or as
    // filled by the program.
    void Describe(std::size_t row, std::size_t box, bool filledByProgram);
    void Solved();
    Mode ModeNow() const;
    ExerciseEvents& Events();

    Window window_;
    accueil::TrainingState& state_;
    HandOff handOff_;
    std::optional<Exercise> exercise_;
    // Its rows as the catalogue gives them: what they accept and show.
    std::vector<levels::Row> shapes_;
    std::vector<Row> rows_;
    // Of the exercise on screen: the refusals of each row, and whether the
    // program showed a row.
    std::vector<int> refusals_;
    bool helped_ = false;

    QLabel* statement_;
    QPushButton* newExercise_;
};

}  // namespace levels
