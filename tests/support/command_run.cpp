#include "tests/support/command_run.h"

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/process.h"

namespace testing {

QProcessEnvironment TerminalWithoutDisplay() {
    // One for the whole test, private to the user as Qt requires.
    static const QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    return environment;
}

void StartCommand(QProcess& process, const QString& folder, const QStringList& arguments,
                  const QProcessEnvironment& environment) {
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(ZORBELIN_PROGRAM), arguments);
}

CommandRun FinishCommand(QProcess& process) {
    const Finished finished = Finish(process);
    return {finished.exitCode, QString::fromUtf8(finished.out), QString::fromUtf8(finished.err)};
}

CommandRun RunCommand(const QString& folder, const QStringList& arguments,
                      const QProcessEnvironment& environment) {
    QProcess process;
    StartCommand(process, folder, arguments, environment);
    return FinishCommand(process);
}

}  // namespace testing
