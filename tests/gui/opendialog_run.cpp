// One run of the program's open-file dialog in a process of its own, as a run of the program
// shows it: "choose PATH" types PATH into the dialog and accepts it; "look" prints the folder
// the dialog opens in and cancels.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

#include "platform/OpenFileDialog.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString mode = args.value(1);
    const QString path = args.value(2);

    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        poll.stop();
        if (mode == QLatin1String("choose")) {
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
            QMetaObject::invokeMethod(dialog, "accept");
        } else {
            std::printf("%s\n", dialog->directory().absolutePath().toUtf8().constData());
            dialog->reject();
        }
    });
    poll.start();

    tessaly::platform::OpenFileRequest request;
    request.title = QStringLiteral("レイアウトXMLを選択してください");
    const QString chosen = tessaly::platform::OpenFiles().Run(request);
    if (mode == QLatin1String("choose")) {
        std::printf("%s\n", chosen.toUtf8().constData());
    }
    return 0;
}
