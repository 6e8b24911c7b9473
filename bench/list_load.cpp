// Loads a ".lst" of many files into the main window's file list (offscreen),
// as its Load file list command does, and prints the median time against
// the goal of one second.
//
// Usage: bench_list_load [entries] [rounds]
#include "bench_support.h"
#include "filelist/file_list_model.h"
#include "ui/main_window/form_main.h"
#include "ui/pages/file_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace sonwick;
using namespace sonwick::bench;
using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    // The platform has to be set before the QApplication is built, so that the window runs with no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Defaults are 50000 entries and 5 rounds; an argument that is not a number gives 0.
    const int entries = args.size() > 1 ? args[1].toInt() : 50000;
    const int rounds = args.size() > 2 ? args[2].toInt() : 5;

    QTemporaryDir dir;
    QByteArray listText;
    for (int i = 0; i < entries; ++i) {
        // Names are padded to six digits, and every third one (i = 0, 3, 6…) is an MP3: i = 4
        // gives "take 000004.wav", i = 3 gives "take 000003.mp3".
        const QString path =
            dir.filePath(u"take %1.%2"_s.arg(i, 6, 10, QLatin1Char('0')).arg(i % 3 ? u"wav"_s : u"mp3"_s));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
            return 2;
        }
        // The list holds one full path per line, in UTF-8.
        listText += path.toUtf8() + '\n';
    }
    const QString listPath = dir.filePath(u"all.lst"_s);
    QFile list(listPath);
    // A short write counts as a failure, the same as a failed open.
    if (!list.open(QIODevice::WriteOnly) || list.write(listText) != listText.size())
        return 2;
    list.close();

    TFormMain window;
    window.resize(800, 600);
    window.show();
    FileListModel &model = *window.fileList();
    const TFileListView &view = *window.fileListView();
    // Lets the window show and lay out before any round is timed.
    QApplication::processEvents();

    std::vector<double> times;
    std::vector<double> cpuTimes;
    for (int round = 0; round < rounds; ++round) {
        // Clearing is done outside the timed span, so each round loads into an empty list.
        model.clear();
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = ownCpuMs();
        window.fileList()->LoadFileList(listPath);
        QApplication::processEvents(); // the view lays out and paints the rows
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        cpuTimes.push_back(ownCpuMs() - cpuBefore);
        // Every entry must be listed and selected, both in the model and in the view's selection;
        // otherwise the program ends with 1.
        if (model.count() != entries || model.selectedCount() != entries ||
            view.selectionModel()->selectedRows().size() != entries) {
            std::fprintf(stderr, "listed %d of %d rows\n", model.count(), entries);
            return 1;
        }
    }
    const double wall = median(times);
    const double cpu = median(cpuTimes);
    std::printf("%d .lst entries into the window, %d rounds: median %.0f ms wall, %.0f ms CPU\n", entries,
                rounds, wall, cpu);
    // A median of 740 ms, for example, prints 0.74.
    std::printf("ratio to the 1 s goal: %.2f wall, %.2f CPU\n", wall / 1000.0, cpu / 1000.0);
    return 0;
}
