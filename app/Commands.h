// The command-line verbs, which run without a display: each takes the program's arguments (the
// verb at index 1) and its two output streams, and returns the exit status.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessaly::app {

// "convert" or "check" when the command line asks for one of them, else empty.
QString CommandOf(const QStringList& arguments);

int RunConvertCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunCheckCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace tessaly::app
