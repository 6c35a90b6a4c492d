// Android's resource compiler as the judge of what a build accepts and shows. Debian's aapt
// package installs aapt2 (which the Android build runs) and the old aapt (whose dump prints the
// compiled texts). There is no SDK here, so a stand-in "android" package declaring text, hint
// and contentDescription with their real ids is built once from the files in tests/engine/aapt.
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace tessaly::testing {

// Empty when aapt and aapt2 can be run; otherwise why not.
std::string AaptMissingReason();

// What one batch compiled to: the text each attribute and each <string> shows, in the order
// given. Something that is not plain text (a reference) reads as "<not text: …>".
struct CompiledTexts {
    bool built = false;
    std::string log;  // everything aapt2 said
    std::vector<Text> attributes;
    std::vector<Text> strings;
};

// Compiles, with aapt2 compile strict (without --legacy) and then with --legacy and aapt2 link
// --java as a build does, one layout with an element per attribute value (android:text="value",
// the value written as given) and one strings file with a <string> per content (written as given,
// in the entry lines the program writes).
CompiledTexts CompileTexts(const std::vector<Text>& attributeValues,
                           const std::vector<Text>& stringContents);

// Whether a strings file declaring each of names (with the content "x") builds, R.java included.
CompiledTexts CompileNames(const std::vector<Text>& names);

std::string ToUtf8(const Text& text);

}  // namespace tessaly::testing
