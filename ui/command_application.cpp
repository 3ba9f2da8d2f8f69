#include "ui/command_application.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace ui {
namespace {

// The fonts and the PDF writer need an application object; the offscreen
// platform lets a command run where there is no display. From ssh or cron
// there is no runtime folder either, and Qt would say so on stderr at each
// run: it is given one of its own, private to the user as Qt requires, for
// as long as the command runs.
std::unique_ptr<QTemporaryDir> PrepareQt() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return nullptr;
    }
    auto runtime =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zorbelin-XXXXXX"));
    if (!runtime->isValid() ||
        !QFile::setPermissions(runtime->path(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        return nullptr;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    return runtime;
}

}  // namespace

CommandApplication::CommandApplication(char* program)
    : runtime_(PrepareQt()), argv_{program, nullptr}, application_(argc_, argv_.data()) {}

CommandApplication::~CommandApplication() {
    // The folder goes with this object: nothing after it may be sent there.
    if (runtime_) {
        qunsetenv("XDG_RUNTIME_DIR");
    }
}

}  // namespace ui
