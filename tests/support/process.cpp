#include "tests/support/process.h"

namespace testing {
namespace {

// Far beyond any run's time, even under the sanitizers: only a program that
// hangs reaches it.
constexpr int Patience = 120000;  // ms

}  // namespace

Finished Finish(QProcess& process) {
    if (!process.waitForFinished(Patience)) {
        process.kill();
        process.waitForFinished();
        qWarning("%s did not end", qPrintable(process.program()));
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace testing
