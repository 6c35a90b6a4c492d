/*
 * Answers both questions through QFileInfo, after turning an empty path away first.
 */
#include "core/PathTests.h"

#include <QFileInfo>

namespace tessaly::core {

bool PathFileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool PathIsDirectory(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

}  // namespace tessaly::core
