#pragma once
// Another program run by the tests, waited for and read once it has ended.

#include <QByteArray>
#include <QProcess>

namespace testing {

struct Finished {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    QByteArray out;
    QByteArray err;
};

// Waits for the started process and takes what it printed; one still running
// after two minutes is killed, and said to be.
Finished Finish(QProcess& process);

}  // namespace testing
