// The reference for the program's start-up: a minimal Qt main window with a
// menu bar, a status bar and a central widget that paints one line of text.
// With --japanese its texts are Japanese, as the program's are, so that it
// needs a Japanese face too. With KELPA_EXIT_AFTER_FIRST_PAINT set it ends
// right after its first picture, as the program does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace {

bool g_bJapanese = false;

class PictureWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(50, 60,
            g_bJapanese ? QString::fromUtf8("移動平均フィルタの周波数特性。")
                        : QString("Frequency response of a moving average."));
        EndAfterTheFirstPicture();
    }

private:
    static void EndAfterTheFirstPicture()
    {
        static bool bDone = false;
        const QByteArray value = qgetenv("KELPA_EXIT_AFTER_FIRST_PAINT");
        if (bDone || value.isEmpty() || value == "0")
            return;
        bDone = true;
        QTimer::singleShot(0, qApp, [] { std::_Exit(EXIT_SUCCESS); });
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    g_bJapanese = argc > 1 && std::strcmp(argv[1], "--japanese") == 0;
    QMainWindow window;
    // As many menus as the program has, and its window size.
    const char* const japanese[]
        = {"ファイル(&F)", "編集(&E)", "表示(&V)", "ツール(&T)", "ヘルプ(&H)"};
    const char* const english[]
        = {"&File", "&Edit", "&View", "&Tools", "&Help"};
    for (int i = 0; i < 5; i++) {
        window.menuBar()->addMenu(
            g_bJapanese ? QString::fromUtf8(japanese[i]) : QString(english[i]));
    }
    window.statusBar()->showMessage(
        g_bJapanese ? QString::fromUtf8("レディ") : QString("Ready"));
    window.setCentralWidget(new PictureWidget);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
