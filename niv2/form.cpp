/*
 * Builds the three-row answer screen for two products with a common factor and checks what is
 * typed in it. The constructor creates the widgets and gives the base class one entry per row:
 * what to show, its button and its check. DrawExercise stores the exercise that BuildStatement and
 * the row checks then read, so a draw has to come before either.
 */
#include "niv2/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"

namespace niv2 {

Tfm2::Tfm2(accueil::Tfm& fm)
    : accueil::LevelScreen(fm,
                           {.name = "fm2",
                            .outer = {192, 114, 696, 480},
                            .caption = QStringLiteral("ZORBELIN"),
                            .consigne = {79, 152, 7, 31},
                            .newExercise = {200, 48, 121, 25},
                            .newExerciseTab = 10,
                            .home = {336, 48, 137, 25},
                            .homeTab = 11},
                           FirstLevel, LastLevel) {
    const accueil::TwoProductRows r = accueil::AddTwoProductRows(
        *this, {.top = 192, .sign = "Edit7", .validate = {"val1", "val2", "val3"}, .firstTab = 0});
    // Each check copies r, a set of widget pointers local to this constructor, because it runs
    // after the constructor has returned. The exercise is reached through this instead, so a check
    // sees the latest draw and not the one present at construction.
    SetRows({
        {.shows = {r.Label2, r.Edit1, r.Label4, r.Edit2, r.sign, r.Edit3, r.Label5},
         .validate = r.validate[0],
         .check =
             [=, this] {
                 // The sign box goes by the name Edit7 here, as passed to AddTwoProductRows above.
                 return CheckRow1(exercise_, {.Edit1 = ui::TextOf(*r.Edit1),
                                              .Edit2 = ui::TextOf(*r.Edit2),
                                              .Edit7 = ui::TextOf(*r.sign),
                                              .Edit3 = ui::TextOf(*r.Edit3)});
             }},
        // The "=" of the last row shows from here on.
        {.shows = {r.Label3, r.Edit4, r.Label6, r.Edit5, r.Label7, r.Label8},
         .validate = r.validate[1],
         .check =
             [=, this] {
                 return CheckRow2(exercise_,
                                  {.Edit4 = ui::TextOf(*r.Edit4), .Edit5 = ui::TextOf(*r.Edit5)});
             }},
        {.shows = {r.Label8, r.Edit6},
         .validate = r.validate[2],
         .check = [=, this] { return CheckRow3(exercise_, ui::TextOf(*r.Edit6)); }},
    });
}

std::optional<QString> Tfm2::Caption(const accueil::TrainingState& state) const {
    return state.RandomMode ? QStringLiteral("ZORBELIN") : LevelCaption(state.Level);
}

void Tfm2::DrawExercise(std::uint8_t level) {
    exercise_ = Draw(level);
}

std::string Tfm2::BuildStatement() {
    return Statement(exercise_);
}

}  // namespace niv2
