// The unified diff that `tessaly convert --dry-run` prints: a patch that `git apply` and
// `patch -p1`, run from the current folder, turn into exactly the files the conversion writes.
#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly::cli {

// The patch of one file: `path` as the headers name it (forward slashes, relative to the folder
// the patch is applied from), `oldBytes` what it holds now, `newBytes` what it will hold;
// `isNew` for a file that does not exist yet. Empty when the bytes are equal.
QByteArray FilePatch(const QString& path, const QByteArray& oldBytes, const QByteArray& newBytes,
                     bool isNew);

// How a patch names `path` after "a/" and "b/": relative to the current folder, or, outside it,
// the absolute path without its leading slash (so that a patch applied from the root finds it).
QString PatchPath(const QString& path);

}  // namespace tessaly::cli
