#include "cli/Console.h"

#ifdef _WIN32
#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace tessaly::cli {

#ifdef _WIN32

ConsoleOutput::ConsoleOutput() {
    // The bytes as the program writes them, lines ending in LF as on every system: a text-mode
    // stream would write CR LF, and CR CR LF for a line of a CR LF file in a --dry-run diff.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const UINT previous = ::GetConsoleOutputCP();
    if (previous != 0 && previous != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        m_previousCodePage = previous;
    }
}

ConsoleOutput::~ConsoleOutput() {
    if (m_previousCodePage != 0) {
        ::SetConsoleOutputCP(m_previousCodePage);
    }
}

void ReleaseConsoleForWindow() {
    DWORD processes[2];
    if (::GetConsoleProcessList(processes, 2) == 1) {
        ::FreeConsole();
    }
}

#else

ConsoleOutput::ConsoleOutput() = default;
ConsoleOutput::~ConsoleOutput() = default;
void ReleaseConsoleForWindow() {}

#endif

}  // namespace tessaly::cli
