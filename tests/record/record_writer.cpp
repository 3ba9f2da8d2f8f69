// A second ZORBELIN, as far as the record goes: writes exercises to a pupil's
// record through the program's own recorder, for the test of two programs
// writing one record at once.
//   record_writer FOLDER PUPIL EXERCISES LABEL

#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "record/recorder.h"

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: record_writer FOLDER PUPIL EXERCISES LABEL\n");
        return 2;
    }
    const record::Place place{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    const int exercises = std::stoi(argv[3]);
    const std::string label = argv[4];
    // This program's journal, away from the class folder and from the user's.
    const QTemporaryDir journal;
    record::Recorder recorder({.place = [place] { return place; },
                               .tell = {},
                               .retryAfter = std::chrono::milliseconds(20),
                               .machine = label,
                               .journalFolder = journal.path().toStdString()});
    recorder.Start();
    for (int i = 0; i < exercises; ++i) {
        const std::string statement = label + "-" + std::to_string(i);
        recorder.Started(levels::Window::Binomial, 1, levels::Mode::Choice, statement);
        recorder.Validated(levels::Window::Binomial, 0, {statement + "-a"}, "Message");
        recorder.Validated(levels::Window::Binomial, 0, {statement + "-b"}, std::nullopt);
        recorder.Validated(levels::Window::Binomial, 1, {statement + "-c"}, std::nullopt);
        recorder.Ended(levels::Window::Binomial, levels::Ending::Solved);
    }
    return 0;
}
