#pragma once
// How failing comparisons print the program's own values.

#include <QString>
#include <QTest>

#include "accueil/training.h"

namespace accueil {

inline char* toString(const TrainingState& state) {
    return QTest::toString(QStringLiteral("Level %1, SuccessCount %2, RandomMode %3, "
                                          "IncreasingMode %4")
                               .arg(state.Level)
                               .arg(state.SuccessCount)
                               .arg(state.RandomMode)
                               .arg(state.IncreasingMode));
}

}  // namespace accueil
