// strings.xml writing: the merge of an entry list into the strings text of the last conversion.
#include "engine/StringsWriting.h"

namespace tessaly {

void MergeStringResources(const ResourceEntryList& entries, StringResourceTable& table) {
    std::size_t block = 0;
    for (const ResourceEntry& entry : entries) {
        block += detail::StringsWriter::EntryLength(entry.name.size(), entry.value.size(),
                                                    table.lineEnding.size());
    }
    // The list belongs to the caller and the source and line ending are other members, so the
    // output can be written in place and keep the storage of the previous merge.
    detail::StringsWriter writer(table.stringsSource, table.lineEnding, block, table.stringsOutput);
    for (const ResourceEntry& entry : entries) {
        writer.WriteEntry(entry.name, entry.value);
    }
    writer.Finish();
}

}  // namespace tessaly
