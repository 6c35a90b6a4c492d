// What Parse needs to know of a strings.xml text before the conversion merges into it.
#pragma once

#include <QString>

// A strings document whose root element is the empty element <resources/> (as Android's own
// tools write an empty one) has no "</resources>" for new entries to go before. Opens it in
// place: the white space just before "/>" goes, "/>" becomes ">", then CR LF and "</resources>"
// follow; attributes stay as written. Returns whether the text changed.
bool OpenEmptyResourcesElement(QString& strings);
