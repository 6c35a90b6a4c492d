// tessaly check and convert --dry-run of a generated project whose texts are in Kotlin code
// (Compose screens and Views activities, 10 texts a file), at 125 and 2,000 files: the larger
// case against the smaller shows whether the time per file grows, and check against the floor
// under it, tree-sitter parsing the same files, shows what the rest of the work costs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <string>

#include "bench/RatioReporter.h"
#include "bench/cli/RunVerb.h"
#include "cli/Verbs.h"
#include "code/CodeScan.h"
#include "code/CodeSyntax.h"

namespace {

constexpr int kIterations = 5;
constexpr int kSmall = 125;
constexpr int kLarge = 2000;

int Run(const QStringList& verbAndArguments) {
    return tessaly::bench::RunVerb(verbAndArguments);
}

// File k: a Compose screen for even k, a Views activity for odd k, each with ten texts that the
// scan finds (texts repeat from file to file, as apps repeat "OK" and "Cancel").
QByteArray KotlinFile(int k) {
    const QByteArray n = QByteArray::number(k);
    if (k % 2 == 0) {
        QByteArray text = "package com.example.app.ui\n\n"
                          "import androidx.compose.material3.Text\n"
                          "import androidx.compose.runtime.Composable\n\n"
                          "@Composable\nfun Screen" + n + "(name: String) {\n";
        for (int t = 0; t < 9; ++t) {
            text += "    Text(\"Screen " + n + " line " + QByteArray::number(t) + "\")\n";
        }
        return text + "    Text(\"Hello $name\")\n}\n";
    }
    QByteArray text = "package com.example.app\n\n"
                      "import android.app.Activity\nimport android.widget.Toast\n\n"
                      "class Activity" + n + " : Activity() {\n    fun show() {\n";
    for (int t = 0; t < 5; ++t) {
        text += "        title.setText(\"Activity " + n + " text " + QByteArray::number(t) + "\")\n";
        text += "        Toast.makeText(this, \"Saved " + QByteArray::number(t) +
                "\", Toast.LENGTH_SHORT).show()\n";
    }
    return text + "    }\n}\n";
}

// A one-module project of `files` Kotlin files.
class GeneratedProject {
public:
    explicit GeneratedProject(int files) {
        Write("settings.gradle.kts", "include(\":app\")\n");
        Write("app/build.gradle.kts", "android {\n    namespace = \"com.example.app\"\n}\n");
        Write("app/src/main/res/values/strings.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n</resources>\n");
        for (int k = 0; k < files; ++k) {
            Write(QStringLiteral("app/src/main/java/com/example/app/File%1.kt").arg(k), KotlinFile(k));
        }
    }
    QString path() const { return m_dir.path(); }

private:
    void Write(const QString& relative, const QByteArray& bytes) {
        const QString path = m_dir.path() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            qFatal("cannot write %s", qPrintable(path));
        }
    }
    QTemporaryDir m_dir;
};

void BM_CheckCode(benchmark::State& state) {
    const GeneratedProject project(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (Run({QStringLiteral("check"), project.path()}) != 1) {
            state.SkipWithError("check found nothing");
        }
    }
}

void BM_ConvertCodeDryRun(benchmark::State& state) {
    const GeneratedProject project(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (Run({QStringLiteral("convert"), QStringLiteral("--dry-run"), project.path()}) != 0) {
            state.SkipWithError("convert failed");
        }
    }
}

// The floor under check: the same files read and parsed by tree-sitter, nothing else.
void BM_ParseCodeFloor(benchmark::State& state) {
    const GeneratedProject project(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QDirIterator it(project.path(), {QStringLiteral("*.kt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly)) {
                state.SkipWithError("cannot read");
                return;
            }
            const QByteArray bytes = file.readAll();
            benchmark::DoNotOptimize(tessaly::code::ParseSource(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                tessaly::code::SourceLanguage::Kotlin));
        }
    }
}

}  // namespace

BENCHMARK(BM_CheckCode)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_ConvertCodeDryRun)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);
BENCHMARK(BM_ParseCodeFloor)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    tessaly::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string large = "/" + std::to_string(kLarge);
    const std::string small = "/" + std::to_string(kSmall);
    const double growth = static_cast<double>(kLarge) / kSmall;
    reporter.PrintTargets(
        {{"BM_CheckCode" + large, "BM_CheckCode" + small, 2.0, false, growth},
         {"BM_ConvertCodeDryRun" + large, "BM_ConvertCodeDryRun" + small, 2.0, false, growth},
         {"BM_CheckCode" + large, "BM_ParseCodeFloor" + large, 2.0, false},
         {"BM_CheckCode" + small, "BM_ParseCodeFloor" + small, 2.0, false}});
    benchmark::Shutdown();
    return 0;
}
