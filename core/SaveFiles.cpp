/*
 * Prepares a save's outcome and refuses the save at the first file whose content on disk has
 * changed.
 */
#include "core/SaveFiles.h"

namespace tessaly::core {

SaveResult BeginSave(const std::vector<QString>& paths, const std::vector<FileIdentity>& read) {
    SaveResult result;
    result.changed.assign(paths.size(), false);
    result.saved.resize(paths.size());
    // `read` may be shorter than `paths`, even empty; files past its end go unchecked.
    for (std::size_t i = 0; i < read.size() && i < paths.size(); ++i) {
        if (read[i].valid && HasChangedSince(paths[i], read[i])) {
            result.failed = static_cast<int>(i);
            result.changedOnDisk = true;
            break;
        }
    }
    return result;
}

}  // namespace tessaly::core
