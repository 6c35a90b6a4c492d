/*
 * Shows the platform's open-file dialog for one file and hands the choice back through the
 * caller's path, after turning the flat list of filter texts into the dialog's own filter form.
 */
#include "panels/OpenDialog.h"

#include "platform/OpenFileDialog.h"

namespace {

// Windows-style patterns in the form the dialog matches: "*.*" means every file, with or without
// a dot in its name, and several patterns are separated by spaces.
QString DialogPatterns(const QString& patterns) {
    QStringList result;
    const QStringList parts = patterns.split(u';', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty()) {
            continue;
        }
        // For example, "*.xml; *.*" gives "*.xml *"; only a pattern that is exactly "*.*" is
        // rewritten.
        result.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return result.join(u' ');
}

}  // namespace

OpenDialog::~OpenDialog() = default;

QStringList OpenDialog::NameFilters(const QStringList& filters) {
    QStringList result;
    // The bound needs both halves of a pair, so three entries give one filter.
    for (qsizetype i = 0; i + 1 < filters.size(); i += 2) {
        const QString& display = filters.at(i);
        const QString patterns = DialogPatterns(filters.at(i + 1));
        // Patterns made only of semicolons and spaces come out empty as well and end the list
        // here.
        if (display.isEmpty() || patterns.isEmpty()) {
            break;
        }
        result.append(QStringLiteral("%1 (%2)").arg(display, patterns));
    }
    return result;
}

bool OpenDialog::Show(const QString& title, QString& path, QWidget* owner, QStringList filters) {
    tessaly::platform::OpenFileRequest request;
    request.owner = owner;
    request.title = title;
    request.start = path;
    request.nameFilters = NameFilters(filters);
    if (!request.nameFilters.isEmpty()) {
        request.selectedNameFilter = request.nameFilters.first();
    }
    const QString chosen = tessaly::platform::OpenFiles().Run(request);
    // An empty result means nothing was chosen, so the caller's path stays untouched.
    if (chosen.isEmpty()) {
        return false;
    }
    path = chosen;
    return true;
}
