#pragma once
// A test run once for each case of a table of cases, each with a name: the
// data function adds a row per case, and the test reads back its row's case.

#include <QTest>
#include <cstddef>

namespace testing {

template <typename Cases>
void RowPerCase(const Cases& cases) {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        QTest::newRow(cases[i].name) << static_cast<int>(i);
    }
}

template <typename Cases>
const typename Cases::value_type& CaseOfRow(const Cases& cases) {
    QFETCH(int, index);
    return cases[static_cast<std::size_t>(index)];
}

}  // namespace testing
