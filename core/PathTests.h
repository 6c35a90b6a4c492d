// The two questions the commands ask of a typed path before they use it.
#pragma once

#include <QString>

namespace tessaly::core {

// True when something exists at the path (a file or a folder). An empty path names nothing.
bool PathFileExists(const QString& path);
// True when the path names an existing folder.
bool PathIsDirectory(const QString& path);

}  // namespace tessaly::core
