// A verb of the command line run in-process, as the program runs it, its output kept.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "cli/Verbs.h"

namespace tessaly::bench {

inline int RunVerb(const QStringList& verbAndArguments) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const QStringList arguments = QStringList{QStringLiteral("tessaly")} + verbAndArguments;
    return tessaly::cli::VerbOf(arguments)->run(arguments, outStream, errStream);
}

}  // namespace tessaly::bench
