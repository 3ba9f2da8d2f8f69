/*
 * Builds the four-row screen for a product and two isolated terms, and rearranges its first row
 * for each exercise. The constructor makes the first row and appends the three from
 * AddTwoProductRows; LayOut later moves the first row's widgets, kept as members for this, into
 * the order of the statement.
 */
#include "niv3/window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/fonts.h"

namespace niv3 {
namespace {

// The first row's lefts in each layout.
constexpr int LeftmostLeft = 79;
// Where the part after the sign box begins: that box spans 291 to 316 in both layouts.
constexpr int AfterTheSignLeft = 320;
// C's box stands this far right of n's.
constexpr int CommonAfterNumber = 56;

}  // namespace

ProductAndTermsWindow::ProductAndTermsWindow(accueil::TrainingState& state, HandOff handOff)
    : levels::LevelScreen(levels::Window::ProductAndTerms,
                          {.outer = {192, 114, 696, 480},
                           .consigne = {79, 152, 7, 31},
                           .newExercise = {200, 48, 121, 25},
                           .newExerciseTab = 0,
                           .home = {336, 48, 137, 25},
                           .homeTab = 15},
                          state, std::move(handOff)) {
    // The first row, laid out as the product first until a statement says otherwise.
    QLabel* equals = ui::AddRowLabel(*this, "Label9", {47, 192, 18, 31}, "=", ui::AnswerFont());
    product_ = ui::AddRowLabel(*this, "Label10", {LeftmostLeft, 192, 7, 31}, "", ui::AnswerFont());
    // The first two arguments give the row and the box's place in it: row 0, places 0 to 2. The
    // places stay the same when LayOut changes the order on screen.
    sign_ = AddBox(0, 0, {291, 184, 25, 39}, 1);
    number_ = AddBox(0, 1, {AfterTheSignLeft, 184, 49, 39}, 2);
    common_ = AddBox(0, 2, {AfterTheSignLeft + CommonAfterNumber, 184, 121, 39}, 3);
    QPushButton* validateTerms = ui::AddValidateButton(*this, "val1", {552, 192, 89, 33}, 4);

    // Row 0 is taken by the boxes above, so these start at row 1, and at tab stop 5 after the four
    // used there.
    const std::array<Row, 3> rows = AddTwoProductRows({.top = 248,
                                                       .firstRow = 1,
                                                       .validate = {"val2", "val3", "val4"},
                                                       .firstTab = 5,
                                                       .finalEqualsEarly = false});
    SetRows({
        {.shows = {equals, product_, sign_, number_, common_}, .validate = validateTerms},
        rows[0],
        rows[1],
        rows[2],
    });
}

void ProductAndTermsWindow::LayOut(const levels::Exercise& exercise) {
    // std::get throws if the exercise is of another kind, so this window has to be given a niv3
    // exercise.
    const auto& e = std::get<Exercise>(exercise);
    ui::SetLeft(*product_, e.productFirst ? LeftmostLeft : AfterTheSignLeft);
    ui::SetLeft(*number_, e.productFirst ? AfterTheSignLeft : LeftmostLeft);
    // Depends on the number box having moved already: C lands at 376 after 320, or at 135 after
    // 79.
    ui::SetLeft(*common_, number_->x() + CommonAfterNumber);
    const std::array<QLineEdit*, 3> readingOrder =
        e.productFirst ? std::array{sign_, number_, common_} : std::array{number_, common_, sign_};
    // Tab stops 1 to 3 follow the new left-to-right order; without this, Tab would jump back
    // across the row.
    for (int i = 0; i < 3; ++i) {
        SetTabOrder(1 + i, readingOrder[i]);
    }
    ui::SetAutoSizedText(*product_, ProductText(e));
}

}  // namespace niv3
