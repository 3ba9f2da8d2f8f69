#pragma once
// "zorbelin devoir": a teacher's assignment written as a SCORM package for a
// school's Moodle, from the command line, with no window.

namespace devoir {

// The program was started as "zorbelin devoir …".
bool IsAssignmentCommand(int argc, char* argv[]);

// Reads the options, writes the package beside the browser edition's page and
// says what it did, with the page's link to the same assignment. Returns the
// exit status: 0 when the package is written or the help shown, 1 when the
// file cannot be written, 2 for a wrong option or value, 3 when the browser
// edition's page is not there to put in it. Nothing is written but a whole
// package.
int RunAssignmentCommand(int argc, char* argv[]);

}  // namespace devoir
