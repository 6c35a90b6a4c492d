#include "cli/Console.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tessaly::cli {

#ifdef _WIN32

ConsoleOutput::ConsoleOutput() {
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
