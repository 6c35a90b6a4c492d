// tessaly convert and tessaly check over every res folder of the corpus, run in-process as the
// program runs them, against baselines of the same run: reading the same files and writing the
// changed ones with one sync each (for convert), reading the files (for check). Convert of one
// generated layout with 1,500 and 24,000 literals against reading that layout and writing it back
// with one sync, and convert --dry-run of generated res folders of 250 and 4,000 layouts: the
// larger case against the smaller shows whether the time per literal grows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "bench/RatioReporter.h"
#include "bench/cli/RunVerb.h"
#include "cli/Verbs.h"
#include "core/Conversion.h"
#include "core/SaveFiles.h"
#include "core/ResFolders.h"
#include "core/TextFile.h"
#include "core/UnitReading.h"

namespace {

const QString kCorpus = QStringLiteral(TESSALY_CORPUS_DIR);
constexpr int kIterations = 5;

// A fresh copy of the corpus on the real disk (a tmpfs would make every sync free).
class CorpusCopy {
public:
    CorpusCopy() : m_dir(QCoreApplication::applicationDirPath() + "/cli-bench-XXXXXX") {
        QDirIterator it(kCorpus, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = m_dir.path() + u'/' + QDir(kCorpus).relativeFilePath(path);
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(path, target);
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        ::sync();
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

bool HaveCorpus(benchmark::State& state) {
    if (QFileInfo(kCorpus).isDir()) {
        return true;
    }
    state.SkipWithError("no corpus (TESSALY_CORPUS_DIR)");
    return false;
}

// Runs a verb as main() does, through the table of verbs.
int Run(const QStringList& verbAndArguments) {
    return tessaly::bench::RunVerb(verbAndArguments);
}

int Run(const QString& verb, const QString& path) {
    return Run(QStringList{verb, path});
}

// A fresh copy of the corpus for each iteration, made before the timing starts.
std::vector<std::unique_ptr<CorpusCopy>> CopiesForEachIteration() {
    std::vector<std::unique_ptr<CorpusCopy>> copies(kIterations);
    for (auto& copy : copies) {
        copy = std::make_unique<CorpusCopy>();
    }
    return copies;
}

void BM_Convert(benchmark::State& state) {
    if (!HaveCorpus(state)) {
        return;
    }
    const std::vector<std::unique_ptr<CorpusCopy>> copies = CopiesForEachIteration();
    std::size_t next = 0;
    for (auto _ : state) {
        if (Run(QStringLiteral("convert"), copies[next++]->path()) != 0) {
            state.SkipWithError("convert failed");
        }
    }
}

// Every file convert reads: the layouts and the strings files.
QStringList FilesOf(const QString& root) {
    QStringList files;
    for (const QString& res : tessaly::core::FindResFolders(root)) {
        files += tessaly::core::FindLayoutFiles(res);
        files.append(res + QStringLiteral("/values/strings.xml"));
    }
    return files;
}

// Reads every file and writes back those with a literal (and every strings file), each with one
// sync, as the least any safe conversion must do.
void BM_ReadWriteBaseline(benchmark::State& state) {
    if (!HaveCorpus(state)) {
        return;
    }
    const std::vector<std::unique_ptr<CorpusCopy>> copies = CopiesForEachIteration();
    std::size_t next = 0;
    for (auto _ : state) {
        for (const QString& path : FilesOf(copies[next++]->path())) {
            QByteArray bytes;
            if (!tessaly::core::ReadFileBytes(path, bytes).ok()) {
                continue;
            }
            if (!path.endsWith(QLatin1String("strings.xml")) &&
                !bytes.contains("android:text=\"") && !bytes.contains("android:hint=\"") &&
                !bytes.contains("android:contentDescription")) {
                continue;
            }
            bytes.append(' ');
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC);
            if (fd < 0 || ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) < 0 ||
                ::fsync(fd) != 0 || ::close(fd) != 0) {
                state.SkipWithError("write failed");
            }
        }
    }
}

void BM_Check(benchmark::State& state) {
    if (!HaveCorpus(state)) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Run(QStringLiteral("check"), kCorpus));
    }
}

void BM_ReadBaseline(benchmark::State& state) {
    if (!HaveCorpus(state)) {
        return;
    }
    for (auto _ : state) {
        // Found as check finds them, so that both sides do the same walk over the folders.
        for (const QString& path : FilesOf(kCorpus)) {
            QByteArray bytes;
            benchmark::DoNotOptimize(tessaly::core::ReadFileBytes(path, bytes).ok());
        }
    }
}

// The floor under check: the same files' bytes read, decoded and told well-formed or not by Qt's
// XML reader, which check must do before it may list a layout's literals.
void BM_ReadAndXmlCheckFloor(benchmark::State& state) {
    if (!HaveCorpus(state)) {
        return;
    }
    for (auto _ : state) {
        for (const QString& path : FilesOf(kCorpus)) {
            QByteArray bytes;
            QString text;
            if (tessaly::core::ReadFileBytes(path, bytes).ok() &&
                tessaly::core::DecodeFileBytes(bytes, text).ok()) {
                benchmark::DoNotOptimize(tessaly::core::WellFormedProblem(text).isEmpty());
            }
        }
    }
}

// The same files read and decoded as the window reads them (ReadTextFile).
void BM_ReadTextBaseline(benchmark::State& state) {
    if (!HaveCorpus(state)) {
        return;
    }
    for (auto _ : state) {
        for (const QString& path : FilesOf(kCorpus)) {
            QString text;
            benchmark::DoNotOptimize(tessaly::core::ReadTextFile(path, text).ok());
        }
    }
}

// A layout whose every element has a literal of the window's three attributes among other
// attributes, references and comments, each text its own (about 220 bytes a literal).
QByteArray MakeLargeLayout(int literals) {
    QByteArray out(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LinearLayout "
        "xmlns:android=\"http://schemas.android.com/apk/res/android\"\n"
        "    xmlns:tools=\"http://schemas.android.com/tools\">\n");
    const char* attributes[] = {"android:text", "android:hint", "android:contentDescription"};
    for (int i = 0; i < literals; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "    <!-- row " + n + " -->\n    <TextView android:id=\"@+id/view" + n +
               "\"\n        android:layout_width=\"match_parent\" "
               "android:layout_height=\"wrap_content\"\n        android:textSize=\"14sp\" "
               "android:background=\"@drawable/frame\" tools:text=\"sample\"\n        " +
               attributes[i % 3] + "=\"Literal text number " + n + " 日本語\" />\n";
    }
    return out + "</LinearLayout>\n";
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

// ROOT/res with an empty layout folder and a strings.xml of one entry.
void MakeResFolder(const QString& root) {
    QDir(root).mkpath(QStringLiteral("res/layout"));
    QDir(root).mkpath(QStringLiteral("res/values"));
    WriteFile(root + QStringLiteral("/res/values/strings.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
              "    <string name=\"app_name\">Bench</string>\n</resources>\n");
}

// A res folder on the real disk with the large layout and a strings.xml of one entry.
class LargeLayoutCopy {
public:
    explicit LargeLayoutCopy(int literals)
        : m_dir(QCoreApplication::applicationDirPath() + "/cli-bench-XXXXXX") {
        const QByteArray layout = MakeLargeLayout(literals);
        MakeResFolder(m_dir.path());
        WriteFile(layoutPath(), layout);
        ::sync();
    }
    QString layoutPath() const { return m_dir.path() + QStringLiteral("/res/layout/large.xml"); }
    QString resPath() const { return m_dir.path() + QStringLiteral("/res"); }

private:
    QTemporaryDir m_dir;
};

std::vector<std::unique_ptr<LargeLayoutCopy>> LargeLayoutForEachIteration(
    const benchmark::State& state) {
    std::vector<std::unique_ptr<LargeLayoutCopy>> copies(kIterations);
    for (auto& copy : copies) {
        copy = std::make_unique<LargeLayoutCopy>(static_cast<int>(state.range(0)));
    }
    return copies;
}

// convert of the one layout file: read, checked, converted, named, and saved with its strings.xml.
void BM_ConvertLargeLayout(benchmark::State& state) {
    const std::vector<std::unique_ptr<LargeLayoutCopy>> copies = LargeLayoutForEachIteration(state);
    std::size_t next = 0;
    for (auto _ : state) {
        if (Run(QStringLiteral("convert"), copies[next++]->layoutPath()) != 0) {
            state.SkipWithError("convert failed");
        }
    }
}

// The layout's bytes read, and written back over it with one sync.
void BM_ReadWriteLargeLayoutBaseline(benchmark::State& state) {
    const std::vector<std::unique_ptr<LargeLayoutCopy>> copies = LargeLayoutForEachIteration(state);
    std::size_t next = 0;
    for (auto _ : state) {
        const QString path = copies[next++]->layoutPath();
        QByteArray bytes;
        if (!tessaly::core::ReadFileBytes(path, bytes).ok()) {
            state.SkipWithError("read failed");
        }
        bytes.append(' ');
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC);
        if (fd < 0 || ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) < 0 ||
            ::fsync(fd) != 0 || ::close(fd) != 0) {
            state.SkipWithError("write failed");
        }
    }
}

// The floor under any safe convert of that layout: reading the two files it changes and saving the
// bytes convert writes into them (made once beforehand) as one change with SaveFiles, which
// writes and syncs a new file beside each, renames and syncs the folders. No conversion, naming
// or encoding is timed.
void BM_SaveLargeLayoutOutputsFloor(benchmark::State& state) {
    const std::vector<std::unique_ptr<LargeLayoutCopy>> copies = LargeLayoutForEachIteration(state);
    std::vector<QByteArray> outputs;
    {
        tessaly::core::UnitInputs unit;
        tessaly::core::UnitFailures failures;
        LargeLayoutCopy model(static_cast<int>(state.range(0)));
        tessaly::core::ReadResFolderUnit(model.resPath(), true, unit, failures);
        tessaly::core::Conversion conversion(std::move(unit.layouts), std::move(unit.strings), {});
        conversion.ProposeNames();
        for (auto& file : conversion.FilesToSave(tessaly::core::LineEndingChoice::OwnEach)) {
            outputs.push_back(std::move(file.bytes));
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const QString res = copies[next++]->resPath();
        const std::vector<QString> paths = {res + QStringLiteral("/values/strings.xml"),
                                            res + QStringLiteral("/layout/large.xml")};
        std::vector<tessaly::core::FileIdentity> read(paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            QString text;
            if (!tessaly::core::ReadTextFile(paths[i], text, &read[i]).ok()) {
                state.SkipWithError("read failed");
            }
        }
        if (!tessaly::core::SaveFiles(paths, outputs, read).ok()) {
            state.SkipWithError("save failed");
        }
    }
}

constexpr int kLiteralsPerLayout = 12;

// A res folder of generated layouts of 12 literals each (every text its own, among ids and other
// attributes), as a large app has them, and a strings.xml of one entry.
class GeneratedResFolder {
public:
    explicit GeneratedResFolder(int layouts)
        : m_dir(QCoreApplication::applicationDirPath() + "/cli-bench-XXXXXX") {
        MakeResFolder(m_dir.path());
        const char* attributes[] = {"android:text", "android:hint", "android:contentDescription"};
        for (int k = 0; k < layouts; ++k) {
            const QByteArray n = QByteArray::number(k);
            QByteArray layout(
                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LinearLayout "
                "xmlns:android=\"http://schemas.android.com/apk/res/android\">\n");
            for (int i = 0; i < kLiteralsPerLayout; ++i) {
                const QByteArray m = QByteArray::number(i);
                layout += "    <TextView android:id=\"@+id/view_" + n + '_' + m +
                          "\" android:layout_width=\"match_parent\"\n        " +
                          attributes[i % 3] + "=\"Text " + m + " of layout " + n + "\" />\n";
            }
            WriteFile(m_dir.path() + QStringLiteral("/res/layout/layout_") + QString::number(k) +
                      QStringLiteral(".xml"),
                  layout + "</LinearLayout>\n");
        }
    }
    QString resPath() const { return m_dir.path() + QStringLiteral("/res"); }

private:
    QTemporaryDir m_dir;
};

// convert --dry-run of the generated res folder: every layout read, checked, converted and named
// in one naming space, and the diff of every changed file made. Nothing is written, so that the
// timing shows the conversion rather than thousands of syncs, which take the same time each.
void BM_ConvertFolder(benchmark::State& state) {
    const GeneratedResFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (Run({QStringLiteral("convert"), QStringLiteral("--dry-run"), folder.resPath()}) != 0) {
            state.SkipWithError("convert failed");
        }
    }
    state.counters["literals"] = static_cast<double>(state.range(0) * kLiteralsPerLayout);
}

}  // namespace

constexpr int kSmallLayout = 1500;
constexpr int kLargeLayout = 24000;
constexpr int kSmallFolder = 250;
constexpr int kLargeFolder = 4000;

BENCHMARK(BM_ConvertFolder)
    ->Arg(kSmallFolder)
    ->Arg(kLargeFolder)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);
BENCHMARK(BM_SaveLargeLayoutOutputsFloor)
    ->Arg(kSmallLayout)
    ->Arg(kLargeLayout)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations)
    ->UseRealTime();
BENCHMARK(BM_ConvertLargeLayout)
    ->Arg(kSmallLayout)
    ->Arg(kLargeLayout)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations)
    ->UseRealTime();
BENCHMARK(BM_ReadWriteLargeLayoutBaseline)
    ->Arg(kSmallLayout)
    ->Arg(kLargeLayout)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations)
    ->UseRealTime();
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->UseRealTime();
BENCHMARK(BM_ReadWriteBaseline)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations)
    ->UseRealTime();
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndXmlCheckFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextBaseline)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    tessaly::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Real time where the work waits for the disk's syncs, processor time for check.
    // The growth of the time per literal from the small case to the large one is told in real
    // time and in processor time alike.
    const std::string large = "/" + std::to_string(kLargeLayout);
    const std::string small = "/" + std::to_string(kSmallLayout);
    const double layoutGrowth = static_cast<double>(kLargeLayout) / kSmallLayout;
    const double folderGrowth = static_cast<double>(kLargeFolder) / kSmallFolder;
    reporter.PrintTargets(
        {{"BM_ConvertFolder/" + std::to_string(kLargeFolder),
          "BM_ConvertFolder/" + std::to_string(kSmallFolder), 2.0, false, folderGrowth},
         {"BM_ConvertFolder/" + std::to_string(kLargeFolder),
          "BM_ConvertFolder/" + std::to_string(kSmallFolder), 2.0, true, folderGrowth},
         {"BM_ConvertLargeLayout" + large, "BM_ConvertLargeLayout" + small, 2.0, true,
          layoutGrowth},
         {"BM_ConvertLargeLayout" + large, "BM_ConvertLargeLayout" + small, 2.0, false,
          layoutGrowth},
         {"BM_ConvertLargeLayout" + large, "BM_ReadWriteLargeLayoutBaseline" + large, 2.0, true},
         {"BM_SaveLargeLayoutOutputsFloor" + large, "BM_ReadWriteLargeLayoutBaseline" + large, 2.0,
          true},
         {"BM_ConvertLargeLayout" + large, "BM_SaveLargeLayoutOutputsFloor" + large, 2.0, true},
         {"BM_Convert", "BM_ReadWriteBaseline", 2.0, true},
         {"BM_Check", "BM_ReadBaseline", 2.0, false},
         {"BM_ReadAndXmlCheckFloor", "BM_ReadBaseline", 2.0, false},
         {"BM_Check", "BM_ReadAndXmlCheckFloor", 2.0, false}});
    benchmark::Shutdown();
    return 0;
}
