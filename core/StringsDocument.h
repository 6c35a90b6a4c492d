// What Parse needs to know of a strings.xml text before the conversion merges into it.
#pragma once

#include <QString>

#include "engine/Naming.h"

namespace tessaly::core {

// Whether the text has the "</resources>" tag new entries go before, outside comments and CDATA.
bool HasResourcesEndTag(const QString& strings);

// A strings document whose root element is the empty element <resources/> (as Android's own
// tools write an empty one) has no "</resources>" for new entries to go before. Opens it in
// place: the white space just before "/>" goes, "/>" becomes ">", then CR LF and "</resources>"
// follow; attributes stay as written. Returns whether the text changed.
bool OpenEmptyResourcesElement(QString& strings);

// The <string> (and <item type="string">) entries of a strings document, read with an XML reader: name -> content exactly
// as written between the start and end tags. Only the strings that are children of the root
// <resources> count; reading stops at the first error, keeping what was read before it.
tessaly::ExistingStrings ReadExistingStrings(const QString& strings);

}  // namespace tessaly::core
