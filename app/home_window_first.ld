/* The code the program runs before its home window shows (main.cpp, then
   program.cpp: the application set up, the home window and the four level
   windows made, the home window shown),
   placed first in the program's text and together; its cold parts
   (.text.unlikely) stay where they were. The kernel maps a program's pages
   64 KiB at a time around each one first touched: spread through the text
   among the teachers' commands, the record and the dialogs, this code
   had some 0.6 MiB of the program resident when the home window was mapped
   (smaps, median of 9 runs), under 0.4 MiB once placed here. Read with the
   default script (INSERT), for the zorbelin executable alone
   (CMakeLists.txt). A file renamed and not renamed here would only lose the
   gain, silently: the test linker_script_objects fails instead. */
SECTIONS
{
  .text.home_window_first :
  {
    /* main and the static initialisers, run once at start. */
    *(.text.startup .text.startup.*)
    *libzorbelin_program.a:program.cpp.o(.text .text.[!u]*)
    *libzorbelin_screens.a:home_window.cpp.o(.text .text.[!u]*)
    *libzorbelin_screens.a:form.cpp.o(.text .text.[!u]*)
    *libzorbelin_screens.a:controls.cpp.o(.text .text.[!u]*)
    *libzorbelin_screens.a:mocs_compilation.cpp.o(.text .text.[!u]*)
    *libzorbelin_screens.a:messages.cpp.o(.text .text.[!u]*)
    *libzorbelin_screens.a:fonts.cpp.o(.text .text.[!u]*)
    *libzorbelin_screens.a:language.cpp.o(.text .text.[!u]*)
    *libzorbelin_screens.a:icon.cpp.o(.text .text.[!u]*)
    *libzorbelin_screens.a:level_screen.cpp.o(.text .text.[!u]*)
    /* The four level windows' layouts, niv1/ to niv4/. */
    *libzorbelin_screens.a:window.cpp.o(.text .text.[!u]*)
    *libzorbelin_logic.a:draw.cpp.o(.text .text.[!u]*)
    *libzorbelin_logic.a:catalogue.cpp.o(.text .text.[!u]*)
    *libzorbelin_logic.a:screen_rules.cpp.o(.text .text.[!u]*)
  }
}
INSERT BEFORE .text;
