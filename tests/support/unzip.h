#pragma once
// A zip archive read back by Info-ZIP's unzip (package unzip), as a reader
// that is not ours reads it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace testing {

struct Unzipped {
    QString problem{};          // what unzip -t said, when it found the archive unsound
    QStringList names{};        // in the archive's order
    QList<QByteArray> bytes{};  // each entry's, in the same order
};

// Tests the archive, lists it and takes each entry out. A missing unzip is a
// problem too, named with its package.
Unzipped Unzip(const QString& archive);

}  // namespace testing
