#pragma once
// The real program run as a teacher runs one of its commands ("zorbelin
// fiche", "devoir", "bilan"), from a terminal with no display.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testing {

struct CommandRun {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    QString out;
    QString err;
};

// A teacher's terminal with no display: Qt is asked for X11, so that a command
// that opened a window would fail, and has a runtime folder of its own, so
// that what the command prints is its own.
QProcessEnvironment TerminalWithoutDisplay();

// Starts the program in the folder, the command's name first in the arguments.
void StartCommand(QProcess& process, const QString& folder, const QStringList& arguments,
                  const QProcessEnvironment& environment = TerminalWithoutDisplay());

CommandRun FinishCommand(QProcess& process);

CommandRun RunCommand(const QString& folder, const QStringList& arguments,
                      const QProcessEnvironment& environment = TerminalWithoutDisplay());

}  // namespace testing
