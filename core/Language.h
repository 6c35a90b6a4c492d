// The language of the program's texts. The texts in the code are Japanese; English comes from
// the translation built into the program. Nothing is stored: the system's languages decide at
// each start.
#pragma once

#include <QStringList>

namespace tessaly::core {

enum class Language { Japanese, English };

// The language for the user's interface languages in order of preference (as
// QLocale::uiLanguages gives them): the first that is Japanese or English decides; "C", "POSIX"
// and any other language mean English.
Language ChooseLanguage(const QStringList& uiLanguages);

// Installs the program's texts and Qt's own in `language` into the running application, in place
// of any installed before: English from the translation built into the program, Japanese from
// the texts in the code and Qt's Japanese translation when the system has it. Call it before any
// text is made, the command-line parser's help included.
void InstallLanguage(Language language);

// InstallLanguage with the system's choice (QLocale::system().uiLanguages()).
Language InstallSystemLanguage();

}  // namespace tessaly::core
