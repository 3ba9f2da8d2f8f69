#pragma once
// "zorbelin bilan": the class report written from the command line, with no window.

namespace record {

// The program was started as "zorbelin bilan …".
bool IsReportCommand(int argc, char* argv[]);

// Reads the options and the class folder, writes the report and says what it
// did; run before any application object exists. Returns the exit status:
// 0 written (or the help shown), 1 the file cannot be written, 2 a wrong
// option or value, 3 nothing to report (the folder is missing or cannot be
// read, or holds no record), 4 written without the files it warns of, which
// cannot be read. A script can tell a whole class from a class with a gap.
int RunReportCommand(int argc, char* argv[]);

}  // namespace record
