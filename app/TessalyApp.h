// The application object: starts the main dialog, runs it, and ends the program when it closes.
#pragma once

class CTessalyApp {
public:
    CTessalyApp();

    // Runs the main dialog until it closes. Returns false: the program then ends, with no event
    // loop of its own. Needs the QApplication to exist.
    bool InitInstance();
};

// The one application object.
extern CTessalyApp theApp;
