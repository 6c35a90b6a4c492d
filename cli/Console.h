// The terminal the program was started from. On Linux there is nothing to do; on Windows
// tessaly.exe is a console program, so that a console waits for `convert` and `check` and sees
// their exit status, and the console is told to show UTF-8.
#pragma once

namespace tessaly::cli {

// Shows the program's UTF-8 output in the console as it is meant while it lives, where the
// console allows it, and gives the console back its own code page at the end: the console
// outlives the program. Output into a file or a pipe is UTF-8 in any case, with the same bytes
// as on Linux.
class ConsoleOutput {
public:
    ConsoleOutput();
    ~ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

private:
    unsigned m_previousCodePage = 0;
};

// Before the window opens: a console that Windows made for this program alone (it was started
// from Explorer or a shortcut, not from a console) is closed, so that only the window shows.
void ReleaseConsoleForWindow();

}  // namespace tessaly::cli
