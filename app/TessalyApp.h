// The application object: starts the main dialog, runs it, and ends the program when it closes.
#pragma once

#include <QString>
#include <QStringList>

class CTessalyApp {
public:
    CTessalyApp();

    // Names the program with its version and makes Qt's own texts (file dialog, context menus,
    // command-line messages) Japanese like the program's. Needs an application object, which
    // need not open a display; safe to call more than once.
    void InitApplication();

    // Whether the command line `arguments` (the program's name first), when it names no verb,
    // is answered in the terminal alone: help, the version, an unknown option or too many
    // files, each printed without a window and so without a display.
    static bool AsksOnlyForText(const QStringList& arguments);

    // Reads the command line `arguments` (the program's name first): "tessaly [LAYOUT
    // [STRINGS]]", or "tessaly FOLDER" (one existing folder: the window opens in folder mode).
    // --help and --version print their text and end the program; an unknown option or a third file
    // prints what is wrong and ends it with status 1. The files named are taken as full paths into
    // the path fields when the dialog opens; nothing is read before the user asks for it.
    void ParseCommandLine(const QStringList& arguments);

    // Gives the program its icon and desktop entry, then runs the main dialog until it closes.
    // Returns false: the program then ends, with no event loop of its own. Needs the
    // QApplication to exist.
    bool InitInstance();

    // The paths from the command line; empty when none was given. With a folder alone,
    // m_strLayoutPath is that folder and m_bFolder is set.
    QString m_strLayoutPath;
    QString m_strStringsPath;
    bool m_bFolder = false;
};

// The one application object.
extern CTessalyApp theApp;

// The name the program is installed under: its desktop entry, icon and AppStream component.
inline constexpr char kDesktopId[] = "io.github.tessaly.Tessaly";
