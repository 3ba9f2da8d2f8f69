#pragma once
// What happens to the exercise of each level window, told as it happens to
// whoever keeps the pupil's record. Each window holds one exercise at a time,
// so the window names the exercise an event is about.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "help/mistakes.h"
#include "levels/catalogue.h"
#include "toolkit/verdict.h"

namespace levels {

// The training mode an exercise was drawn in.
enum class Mode : std::uint8_t { Choice, Random, Increasing };

// How an exercise left the screen.
enum class Ending : std::uint8_t {
    Solved,
    Replaced,     // "Nouvelle consigne", or another draw over it
    LeftForHome,  // "Retour à l'accueil"
    Closed,       // its window closed, or the program ended
};

// The codes a pupil's record keeps for modes and endings, in the program's
// files and in the browser's alike: never changed once written.
std::string_view CodeOf(Mode mode);
std::string_view CodeOf(Ending ending);
// The mode or ending of a code; nothing for a code this program does not know.
std::optional<Mode> ModeOfCode(std::string_view code);
std::optional<Ending> EndingOfCode(std::string_view code);

class ExerciseEvents {
  public:
    virtual ~ExerciseEvents() = default;

    // A new exercise is on the window's screen.
    virtual void Started(Window window, std::uint8_t level, Mode mode,
                         const std::string& statement) = 0;
    // A "Valider": the texts of the row's boxes, the message given, or
    // nothing when the row was accepted, and for a refused row what the help
    // said of it (null where it said nothing).
    virtual void Validated(Window window, std::size_t row, const Typed& typed,
                           const toolkit::Verdict& verdict,
                           const help::Explanation* why = nullptr) = 0;
    // The program filled the row with its accepted form for a pupil who asked;
    // the exercise counts as helped.
    virtual void RowShown(Window window, std::size_t row, const Typed& shown) = 0;
    // The window's exercise is over; nothing when it has none going on.
    virtual void Ended(Window window, Ending ending) = 0;
};

}  // namespace levels
