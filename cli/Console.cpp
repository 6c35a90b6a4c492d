#include "cli/Console.h"

#ifdef _WIN32
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace tessaly::cli {

#ifdef _WIN32

namespace {

UINT g_consoleCodePage = 0;

void GiveBackCodePage() {
    ::SetConsoleOutputCP(g_consoleCodePage);
}

}  // namespace

void UseUtf8Console() {
    // A text-mode stream would write CR LF, and CR CR LF for a line of a CR LF file in a
    // --dry-run diff.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const UINT previous = ::GetConsoleOutputCP();
    if (previous != 0 && previous != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        g_consoleCodePage = previous;
        std::atexit(GiveBackCodePage);
    }
}

void ReleaseConsoleForWindow() {
    DWORD processes[2];
    if (::GetConsoleProcessList(processes, 2) == 1) {
        ::FreeConsole();
    }
}

#else

void UseUtf8Console() {}
void ReleaseConsoleForWindow() {}

#endif

}  // namespace tessaly::cli
