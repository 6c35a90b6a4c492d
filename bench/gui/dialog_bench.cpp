// The real main dialog, offscreen, on a generated layout of about 5 MB with 20,000 literals and a
// strings.xml of 2,000 entries: Parse, the return to "変換" after renaming every entry, and Save,
// each against the plain work it cannot beat (reading, decoding and showing the same texts;
// writing the same bytes); and edits of the list, the last of 1,000 against the first.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "core/Conversion.h"
#include "core/RowsModel.h"
#include "platform/MessageBox.h"
#include "platform/ScopedOverride.h"
#include "res/Resources.h"

namespace {

constexpr int kLiterals = 20000;
constexpr int kStringEntries = 2000;
constexpr qsizetype kLayoutBytes = 5 * 1000 * 1000;

// Well-formed, as the window converts only what QXmlStreamReader reads without error.
QByteArray MakeLayout() {
    QByteArray out(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LinearLayout "
        "xmlns:android=\"http://schemas.android.com/apk/res/android\"\n"
        "    xmlns:tools=\"http://schemas.android.com/tools\">\n");
    const char* attributes[] = {"android:text", "android:hint", "android:contentDescription"};
    // Filler that the scan must read through: views without literals (other attributes,
    // references, tools:text) and a comment naming a text attribute.
    const QByteArray filler =
        "    <View android:textSize=\"14sp\" android:background=\"@drawable/f\" tools:text=\"x\"/>\n"
        "    <!-- android:text=\"no\" -->\n";
    const qsizetype perLiteral = kLayoutBytes / kLiterals;
    for (int i = 0; i < kLiterals; ++i) {
        const qsizetype start = out.size();
        out += "    <TextView android:id=\"@+id/view" + QByteArray::number(i) + "\"\n        ";
        out += attributes[i % 3];
        out += "=\"Literal text number " + QByteArray::number(i) + " 日本語\" />\n";
        while (out.size() - start + filler.size() <= perLiteral) {
            out += filler;
        }
        out += QByteArray(std::max<qsizetype>(perLiteral - (out.size() - start) - 1, 0), ' ') + "\n";
    }
    out += "</LinearLayout>\n";
    return out;
}

QByteArray MakeStrings() {
    QByteArray out("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n");
    for (int i = 0; i < kStringEntries; ++i) {
        out += "    <string name=\"existing_" + QByteArray::number(i) + "\">Existing text " +
               QByteArray::number(i) + "</string>\n";
    }
    out += "</resources>\n";
    return out;
}

struct Files {
    QTemporaryDir dir;
    QString layout = dir.filePath("layout.xml");
    QString strings = dir.filePath("strings.xml");
    QByteArray layoutBytes = MakeLayout();
    QByteArray stringsBytes = MakeStrings();

    Files() { Restore(); }
    void Restore() const {
        Write(layout, layoutBytes);
        Write(strings, stringsBytes);
    }
    static void Write(const QString& path, const QByteArray& bytes, bool synced = false) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.flush() || (synced && ::fsync(file.handle()) != 0)) {
            qFatal("cannot write %s", qPrintable(path));
        }
    }
};

const Files& TheFiles() {
    static const Files files;
    return files;
}

std::unique_ptr<CTessalyDlg> MakeDialog() {
    auto dlg = std::make_unique<CTessalyDlg>();
    dlg->PresetFiles(TheFiles().layout, TheFiles().strings);
    dlg->show();
    QApplication::processEvents();
    return dlg;
}

void Parse(CTessalyDlg& dlg) {
    dlg.FindCommand(tessaly::res::ID_FILE_PARSE)->trigger();
}

QString Decode(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(path));
    }
    return QString::fromUtf8(file.readAll());
}

void BM_ParseBaseline(benchmark::State& state) {
    auto dlg = MakeDialog();
    for (auto _ : state) {
        const QString layout = Decode(TheFiles().layout);
        const QString strings = Decode(TheFiles().strings);
        dlg->LayoutResult()->setPlainText(layout);
        dlg->StringsResult()->setPlainText(strings);
        QApplication::processEvents();
    }
    state.SetBytesProcessed(state.iterations() * TheFiles().layoutBytes.size());
}
BENCHMARK(BM_ParseBaseline)->Unit(benchmark::kMillisecond);

void BM_Parse(benchmark::State& state) {
    auto dlg = MakeDialog();
    for (auto _ : state) {
        Parse(*dlg);
        QApplication::processEvents();
    }
    if (dlg->List()->GetItemCount() != kLiterals) {
        state.SkipWithError("the list does not hold one row per literal");
    }
    state.SetBytesProcessed(state.iterations() * TheFiles().layoutBytes.size());
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_TabReturn(benchmark::State& state) {
    auto dlg = MakeDialog();
    Parse(*dlg);
    QAbstractItemModel* rows = dlg->List()->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        rows->setData(rows->index(row, 0), QStringLiteral("renamed_%1").arg(row));
    }
    for (auto _ : state) {
        dlg->Tabs()->setCurrentIndex(1);
        dlg->Tabs()->setCurrentIndex(0);
        QApplication::processEvents();
    }
    if (!dlg->LayoutResult()->toPlainText().contains("@string/renamed_19999\"")) {
        state.SkipWithError("the renamed entries did not reach the layout result");
    }
    state.SetBytesProcessed(state.iterations() * TheFiles().layoutBytes.size());
}
BENCHMARK(BM_TabReturn)->Unit(benchmark::kMillisecond);

// The same bytes Save writes with CR+LF, written over the two files with plain file writes, and
// with `synced` each followed by the sync that a save must wait for before it may say the file
// is safe: the floor under any save that keeps the user's file whole.
void WriteLikeSave(benchmark::State& state, bool synced) {
    auto dlg = MakeDialog();
    Parse(*dlg);
    const QByteArray layout =
        QString::fromStdU16String(dlg->CurrentConversion()->LayoutOutput(0)).toUtf8();
    const QByteArray strings =
        QString::fromStdU16String(dlg->CurrentConversion()->StringsOutput()).toUtf8();
    for (auto _ : state) {
        Files::Write(TheFiles().layout, layout, synced);
        Files::Write(TheFiles().strings, strings, synced);
    }
    TheFiles().Restore();
    state.SetBytesProcessed(state.iterations() * (layout.size() + strings.size()));
}

void BM_SaveBaseline(benchmark::State& state) {
    WriteLikeSave(state, false);
}
BENCHMARK(BM_SaveBaseline)->Unit(benchmark::kMillisecond);

void BM_SaveSyncedBaseline(benchmark::State& state) {
    WriteLikeSave(state, true);
}
BENCHMARK(BM_SaveSyncedBaseline)->Unit(benchmark::kMillisecond);

// The floor under any Save of the list: the bytes of both files made from the conversion's rows
// (every name and value escaped, the outputs built and encoded) and written over the two files
// with one sync each, as the synced baseline writes them. No question, pane or list is involved.
// Each round writes the other of two line endings, as BM_Save does: a Save whose bytes equal the
// files' writes nothing.
void BM_SaveOutputsFloor(benchmark::State& state) {
    auto dlg = MakeDialog();
    Parse(*dlg);
    bool crLf = true;
    for (auto _ : state) {
        using tessaly::core::LineEndingChoice;
        for (const auto& file : dlg->CurrentConversion()->FilesToSave(
                 crLf ? LineEndingChoice::CrLf : LineEndingChoice::Lf)) {
            Files::Write(file.path, file.bytes, true);
        }
        crLf = !crLf;
    }
    TheFiles().Restore();
}
BENCHMARK(BM_SaveOutputsFloor)->Unit(benchmark::kMillisecond);

// Answers Yes to every question (and "保存しない" when one offers to save first), so that the
// parsed rows' generated names, which Save asks about, are saved as they are; a warning would
// end the run.
class SayYes final : public tessaly::platform::MessageRunner {
public:
    void Show(QWidget*, const QString& text, const QString&,
              tessaly::platform::MessageIcon) override {
        qFatal("unexpected message: %s", qPrintable(text));
    }
    bool Ask(QWidget*, const QString&, const QString&) override { return true; }
    tessaly::platform::SaveAnswer AskSave(QWidget*, const QString&, const QString&) override {
        return tessaly::platform::SaveAnswer::DontSave;
    }
    bool AskProceed(QWidget*, const QString&, const QString&, const QString&) override {
        return true;
    }
};

void BM_Save(benchmark::State& state) {
    SayYes yes;
    const tessaly::platform::ScopedOverride<tessaly::platform::MessageRunner*> answers(
        tessaly::platform::MessageRunnerSlot(), &yes);
    auto dlg = MakeDialog();
    Parse(*dlg);
    const qsizetype bytes =
        QString::fromStdU16String(dlg->CurrentConversion()->LayoutOutput(0)).toUtf8().size() +
        QString::fromStdU16String(dlg->CurrentConversion()->StringsOutput()).toUtf8().size();
    // Another line ending each round, so that every Save has bytes to write (it writes nothing
    // that the files already hold).
    bool crLf = true;
    for (auto _ : state) {
        dlg->FindCommand(crLf ? tessaly::res::ID_LINEENDING_CRLF : tessaly::res::ID_LINEENDING_LF)
            ->trigger();
        dlg->FindCommand(tessaly::res::ID_FILE_SAVE)->trigger();
        crLf = !crLf;
    }
    if (!dlg->windowTitle().endsWith(QStringLiteral("保存しました"))) {
        state.SkipWithError("Save did not write the files");
    }
    TheFiles().Restore();
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// The list as an editor: 1,000 renames of the 5 MB layout's rows, as the cell editor commits
// them, each followed by what the window does after an edit (the names checked again, the title).
// Each edit is also a step of the undo history, which must hold only what the edit changed: the
// time and the memory of an edit are the same at the end as at the start. The first 100 edits of
// a fresh list are measured against the last 100 of 1,000 (the 900 before them are made without
// waiting for their checks, which the window would coalesce anyway).
constexpr int kEdits = 1000;
constexpr int kMeasuredEdits = 100;

// The bytes the program's heap holds now (0 where the C library does not tell).
double HeapInUse() {
#ifdef __GLIBC__
    return static_cast<double>(mallinfo2().uordblks);
#else
    return 0;
#endif
}

void Rename(QAbstractItemModel* rows, int row) {
    rows->setData(rows->index(row, 0), QStringLiteral("edited_%1").arg(row));
}

void MeasureEdits(benchmark::State& state, int before) {
    // A Parse over unsaved edits asks first: they are dropped.
    SayYes yes;
    const tessaly::platform::ScopedOverride<tessaly::platform::MessageRunner*> answers(
        tessaly::platform::MessageRunnerSlot(), &yes);
    auto dlg = MakeDialog();
    auto* steps = dlg->findChild<tessaly::core::RowsModel*>();
    double heldPerEdit = 0;
    double stepPerEdit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Parse(*dlg);
        QAbstractItemModel* rows = dlg->List()->model();
        for (int row = 0; row < before; ++row) {
            Rename(rows, row);
        }
        QApplication::processEvents();
        const double heap = HeapInUse();
        const double stepBytes = static_cast<double>(steps->StepBytes());
        state.ResumeTiming();
        for (int row = before; row < before + kMeasuredEdits; ++row) {
            Rename(rows, row);
            QApplication::processEvents();
        }
        state.PauseTiming();
        heldPerEdit = (HeapInUse() - heap) / kMeasuredEdits;
        stepPerEdit = (static_cast<double>(steps->StepBytes()) - stepBytes) / kMeasuredEdits;
        state.ResumeTiming();
    }
    const int last = before + kMeasuredEdits - 1;
    if (!steps->CanUndo() ||
        dlg->List()->GetItemText(last, 0) != QStringLiteral("edited_%1").arg(last)) {
        state.SkipWithError("the edits did not reach the list");
    }
    state.counters["edits"] = kMeasuredEdits;
    state.counters["heap_bytes_per_edit"] = heldPerEdit;
    state.counters["step_bytes_per_edit"] = stepPerEdit;
}

void BM_ListEditsFirst100(benchmark::State& state) {
    MeasureEdits(state, 0);
}
BENCHMARK(BM_ListEditsFirst100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ListEditsLast100(benchmark::State& state) {
    MeasureEdits(state, kEdits - kMeasuredEdits);
}
BENCHMARK(BM_ListEditsLast100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
