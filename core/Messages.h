// The program's own words for what happened to files and names, in one place for the window and
// the command line.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "core/FilePairSave.h"
#include "core/TextFile.h"

namespace tessaly::core {

// Why a file could not be read, or written.
QString ReadErrorReason(const FileResult& result);
QString WriteErrorReason(const FileResult& result);

// "<what>を<verb>ません" on the first line, then the path, the reason and the system's own words.
QString DescribeFailure(const QString& headline, const QString& path, const QString& reason,
                        const FileResult& result);

// What is wrong with a name (FindNameProblems' flags), one reason a line; empty when nothing.
QString DescribeNameProblems(unsigned flags);

// Why an input that could be read is still refused.
QString NotWellFormedReason(qint64 line, qint64 column);
QString MissingResourcesEndReason();
QString ChangedOnDiskReason();

// What became of each file of a failed save: which took their new content and which did not,
// and where an old content is kept when it could not be put back.
QString DescribeSaveState(const std::vector<QString>& paths, const SaveResult& result);

}  // namespace tessaly::core
