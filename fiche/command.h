#pragma once
// "zorbelin fiche": a worksheet written from the command line, with no window.

namespace fiche {

// The program was started as "zorbelin fiche …".
bool IsWorksheetCommand(int argc, char* argv[]);

// Reads the options, writes the sheet and says what it did, on a platform
// that needs no display; run before any application object exists. Returns
// the exit status: 0 when the sheet is written or the help shown, 1 when the
// file cannot be written, 2 for a wrong option or value. Nothing is written
// but a whole sheet.
int RunWorksheetCommand(int argc, char* argv[]);

}  // namespace fiche
