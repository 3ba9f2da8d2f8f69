/*
 * Builds the four-row screen for a product and two isolated terms, and checks its answers. Row 1
 * is made here and the other three come from AddTwoProductRows. A draw fills exercise_;
 * BuildStatement then rearranges row 1 to match it and returns the text, so it does more than
 * format and must follow the draw. Row 1's movable widgets are members for that reason, while the
 * rest live on in the checks' captures.
 */
#include "niv3/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/fonts.h"

namespace niv3 {
namespace {

// Row 1's lefts in each layout.
constexpr int LeftmostLeft = 79;
// With the product first, row 1 has the product at 79, the sign at 291, n at 320 and C at 376.
// Otherwise n is at 79, C at 135, the sign still at 291 and the product at 320. The sign box never
// moves: it ends at 316, just before whatever follows it.
constexpr int AfterTheSignLeft = 320;
// C's box stands this far right of n's.
constexpr int CAfterN = 56;

}  // namespace

Tfm3::Tfm3(accueil::Tfm& fm)
    : accueil::LevelScreen(fm,
                           {.name = "fm3",
                            .outer = {192, 114, 696, 480},
                            .caption = QStringLiteral("ZORBELIN Niveau 7"),
                            .consigne = {79, 152, 7, 31},
                            .newExercise = {200, 48, 121, 25},
                            .newExerciseTab = 0,
                            .home = {336, 48, 137, 25},
                            .homeTab = 15},
                           FirstLevel, LastLevel) {
    const QFont answer = ui::AnswerFont();

    // Row 1, laid out as the product first until a statement says otherwise.
    QLabel* Label9 = ui::AddRowLabel(*this, "Label9", {47, 192, 18, 31}, "=", answer);
    // Starts empty and 7 wide; BuildStatement gives it its text and its size.
    Label10 = ui::AddRowLabel(*this, "Label10", {LeftmostLeft, 192, 7, 31}, "", answer);
    Edit9 =
        ui::AddAnswerBox(*this, "Edit9", {291, 184, 25, 39}, accueil::Sign, accueil::SignHint, 1);
    Edit7 = ui::AddAnswerBox(
        *this, "Edit7", {AfterTheSignLeft, 184, 49, 39},
        QStringLiteral("facteur des termes isolés"),
        QStringLiteral("Ecrivez un facteur commun (le plus grand possible) aux deux termes isolés"),
        2);
    Edit8 = ui::AddAnswerBox(*this, "Edit8", {AfterTheSignLeft + CAfterN, 184, 121, 39},
                             accueil::CommonFactor,
                             QStringLiteral("Mettez en évidence le facteur commun"), 3);
    QPushButton* val1 = ui::AddValidateButton(*this, "val1", {552, 192, 89, 33}, 4);

    // Row 1 uses tab stops 1 to 4 and the new exercise button has 0, so these rows begin at 5.
    const accueil::TwoProductRows r = accueil::AddTwoProductRows(
        *this, {.top = 248, .sign = "Edit10", .validate = {"val2", "val3", "val4"}, .firstTab = 5});

    // The row 1 check needs only this, as its boxes are members. The later ones also copy r, whose
    // pointers would be gone once the constructor returns.
    SetRows({
        {.shows = {Label9, Label10, Edit9, Edit7, Edit8},
         .validate = val1,
         .check =
             [this] {
                 return CheckRow1(exercise_, {.Edit9 = ui::TextOf(*Edit9),
                                              .Edit7 = ui::TextOf(*Edit7),
                                              .Edit8 = ui::TextOf(*Edit8)});
             }},
        {.shows = {r.Label2, r.Edit1, r.Label4, r.Edit2, r.sign, r.Edit3, r.Label5},
         .validate = r.validate[0],
         .check =
             [=, this] {
                 return CheckRow2(exercise_, {.Edit1 = ui::TextOf(*r.Edit1),
                                              .Edit2 = ui::TextOf(*r.Edit2),
                                              .Edit10 = ui::TextOf(*r.sign),
                                              .Edit3 = ui::TextOf(*r.Edit3)});
             }},
        {.shows = {r.Label3, r.Edit4, r.Label6, r.Edit5, r.Label7},
         .validate = r.validate[1],
         .check =
             [=, this] {
                 return CheckRow3(exercise_,
                                  {.Edit4 = ui::TextOf(*r.Edit4), .Edit5 = ui::TextOf(*r.Edit5)});
             }},
        {.shows = {r.Label8, r.Edit6},
         .validate = r.validate[2],
         .check = [=, this] { return CheckRow4(exercise_, ui::TextOf(*r.Edit6)); }},
    });
}

// In random mode the caption keeps its trailing blank and names no level.
std::optional<QString> Tfm3::Caption(const accueil::TrainingState& state) const {
    return state.RandomMode ? QStringLiteral("ZORBELIN ") : LevelCaption(state.Level);
}

void Tfm3::DrawExercise(std::uint8_t level) {
    exercise_ = Draw(level);
}

// Both layouts are set in full each time, so nothing is left over from a previous exercise that
// had the other order.
std::string Tfm3::BuildStatement() {
    const bool productFirst = exercise_.ProductFirst;
    ui::SetLeft(*Label10, productFirst ? LeftmostLeft : AfterTheSignLeft);
    ui::SetLeft(*Edit7, productFirst ? AfterTheSignLeft : LeftmostLeft);
    // Reads the position Edit7 has just been given, so this must follow the line that moves it:
    // 320 + 56 = 376, or 79 + 56 = 135.
    ui::SetLeft(*Edit8, Edit7->x() + CAfterN);
    // Keeps the Tab key moving from left to right: sign, n, C when the product leads, and n, C,
    // sign when it ends the row.
    const std::array<QLineEdit*, 3> readingOrder =
        productFirst ? std::array{Edit9, Edit7, Edit8} : std::array{Edit7, Edit8, Edit9};
    // Hands out stops 1 to 3 again; the row's button keeps 4, so it still comes after the three
    // boxes.
    for (int i = 0; i < 3; ++i) {
        SetTabOrder(1 + i, readingOrder[i]);
    }
    // The product's text changes in length with the exercise, so the label is resized along with
    // it.
    ui::SetAutoSizedText(*Label10, ProductText(exercise_));
    return Statement(exercise_);
}

}  // namespace niv3
