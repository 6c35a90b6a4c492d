// What Android's resource compiler (aapt2) accepts and shows: the text to write into a <string>
// element so that it shows what a layout attribute showed, and the resource names every build
// and every code base accept. Standard library only.
#pragma once

#include <string_view>

#include "engine/Engine.h"

namespace tessaly {

// The content to write between <string name="…"> and </string> so that Android shows exactly
// the text it showed for a layout attribute whose value is attributeValue, written as it stands
// between the attribute's quotes (entities as written).
//
// The two places are not read alike: an attribute processes only backslash escapes, while the
// content of <string> also treats quotes as quoting toggles, rejects a bare apostrophe, trims and
// collapses spaces, and reads line breaks and tabs as spaces. So:
// - an apostrophe or a double quote, however written (', &apos;, &#39;, &#x27;, ", &quot;,
//   &#34;, &#x22;), gets a backslash in front of it;
// - a line break written in the value (CR LF, LF or CR) or a tab becomes one space, which is
//   what the attribute showed for it;
// - a character reference for a line feed (&#10;, &#xA;) becomes \n, one for a tab (&#9;,
//   &#x9;) becomes \t;
// - when the shown text then starts or ends with a space, holds two spaces in a row, or holds a
//   character reference for a carriage return (&#13;, &#xD;), the whole content is wrapped in
//   double quotes, inside which spaces are kept; a lone backslash at the very end, which shows
//   nothing, is then dropped so that it does not escape the closing quote;
// - otherwise a value that starts with ? or @ followed by more text gets a backslash in front,
//   so that it stays text instead of being read as a reference (a lone ? or @ is text in both
//   places and stays as it is). A layout reads such a value as a reference too when it names
//   one (?android:attr/…); a <string> cannot stand in for that, and keeps the text;
// - a backslash escape already in the value (\n, \', \", \\, \uXXXX, \@ …) is kept as written,
//   but a backslash before a line feed or tab reference becomes \n or \t, the only forms that
//   keep that character at the end of the content;
// - a \u not followed by four hexadecimal digits ends the text the attribute showed, and would
//   stop the build inside <string>: the content ends before it;
// - < and an & that does not start an entity (&lt; &gt; &amp; &quot; &apos; &#N; &#xN;) are
//   written as &lt; and &amp;, and the > of "]]>" as &gt;, so that the document stays
//   well-formed.
// A value that reads the same in both places (plain text, % formats, \n, &lt;, &amp;, \' …) is
// returned unchanged.
Text EscapeForStringResource(std::u16string_view attributeValue);

// True exactly for resource names that every Android build accepts and that code can use: ASCII
// letters, digits, '_' and '.' only, not empty, not starting with a digit or '.', and not a Java
// keyword or literal (class, new, true, null, _ …), which R.java could not declare.
bool IsValidResourceName(std::u16string_view name);

// True when aapt2, compiling without --legacy, refuses this <string> content as a format with
// several conversions of which some are not positional ("%s and %d", "70%的宽度，10%的高度"; not
// "%1$s of %2$d", "100%%" or a single "%d"), unless the element says formatted="false". A content
// whose first conversion looks like a time format (%D, %k …) is not a format to aapt2.
bool IsRejectedNonPositionalFormat(std::u16string_view content);

}  // namespace tessaly
