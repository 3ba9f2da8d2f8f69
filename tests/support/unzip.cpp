#include "tests/support/unzip.h"

#include <QProcess>
#include <QStandardPaths>

#include "tests/support/process.h"

namespace testing {
namespace {

Finished Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return Finish(process);
}

}  // namespace

Unzipped Unzip(const QString& archive) {
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        return {.problem = QStringLiteral("unzip is missing: ./test installs it (package unzip)")};
    }
    const Finished tested = Run(unzip, {QStringLiteral("-t"), archive});
    if (tested.exitCode != 0) {
        return {.problem = QString::fromUtf8(tested.out + tested.err)};
    }
    Unzipped read;
    const Finished listed = Run(unzip, {QStringLiteral("-Z1"), archive});
    read.names = QString::fromUtf8(listed.out).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& name : read.names) {
        // -p takes names as patterns; the tests' names hold no wildcard.
        read.bytes.append(Run(unzip, {QStringLiteral("-p"), archive, name}).out);
    }
    return read;
}

}  // namespace testing
