// The terminal the program was started from. On Linux there is nothing to do. On Windows the
// same program is built twice (app/CMakeLists.txt): tessaly.com, a console program, so that a
// console waits for `convert` and `check` and sees their exit status, and tessaly.exe, a window
// program, which writes a verb's output to the console it was started from, if any. The
// console is told to show UTF-8.
#pragma once

namespace tessaly::cli {

// For the rest of the run, standard output and standard error carry the program's UTF-8 bytes as
// they are (lines ending in LF, as on every system), and the console shows them as UTF-8 where
// it allows it. The console outlives the program: its own code page is given back at exit,
// however the program ends.
void UseUtf8Console();

// Before the window opens: a console that Windows made for this program alone (it was started
// from Explorer or a shortcut, not from a console) is closed, so that only the window shows.
void ReleaseConsoleForWindow();

}  // namespace tessaly::cli
