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

// tessaly.exe is a window program and gets no console of its own: started from a console with
// a verb and no redirection, it writes to that console (which does not wait for it: tessaly.com
// does). Output redirected to a file or a pipe is left where it goes.
void AttachParentConsole() {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if ((out != nullptr && out != INVALID_HANDLE_VALUE) || ::GetConsoleWindow() != nullptr) {
        return;
    }
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
}

}  // namespace

void UseUtf8Console() {
    AttachParentConsole();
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
