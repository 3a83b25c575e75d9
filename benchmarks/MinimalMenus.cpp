// The reference for benchmarks/interaction.sh: a plain Qt main window, no
// framework, with the program's menus (the same texts, items and mnemonics)
// and, behind the first item, a modal dialog laid out as the program's
// tap-count dialog: a label, an edit, OK and Cancel in the dialog's font.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

namespace {

class PictureWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(
            50, 60, QString::fromUtf8("移動平均フィルタの周波数特性。"));
    }
};

// Dialog units as the program converts them: x avgWidth / 4, y height / 8.
class TapDialog : public QDialog {
public:
    explicit TapDialog(QWidget* pParent)
        : QDialog(pParent)
    {
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPointSize(9);
        setFont(font);
        const QFontMetrics metrics(font);
        m_nAverage = metrics.averageCharWidth();
        m_nHeight = metrics.height();
        setWindowTitle(QString::fromUtf8("タップ数"));
        setFixedSize(X(187), Y(84));
        auto* pOk = new QPushButton(QStringLiteral("OK"), this);
        pOk->setGeometry(X(32), Y(51), X(50), Y(14));
        pOk->setDefault(true);
        connect(pOk, &QPushButton::clicked, this, &QDialog::accept);
        auto* pCancel = new QPushButton(QString::fromUtf8("ｷｬﾝｾﾙ"), this);
        pCancel->setGeometry(X(105), Y(51), X(50), Y(14));
        connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
        auto* pLabel
            = new QLabel(QString::fromUtf8("タップ数（フィルタ長） ="), this);
        pLabel->setGeometry(X(33), Y(21), X(75), Y(15));
        auto* pEdit = new QLineEdit(QStringLiteral("10"), this);
        pEdit->setGeometry(X(115), Y(20), X(30), Y(13));
        pEdit->selectAll();
        pEdit->setFocus();
    }

private:
    int X(int n) const { return n * m_nAverage / 4; }
    int Y(int n) const { return n * m_nHeight / 8; }

    int m_nAverage = 0;
    int m_nHeight = 0;
};

struct Menu {
    const char* pszTitle;
    std::initializer_list<const char*> items;  // nullptr for a separator
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    const Menu menus[] = {
        {"移動平均(&I)", {"タップ数(&T)", "サンプリング周波数(&F)"}},
        {"描画(&B)", {"レンジ(&R)"}},
        {"印刷(&P)",
            {"印刷(&P)...\tCtrl+P", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", "ﾌﾟﾘﾝﾀの設定(&R)...",
                nullptr, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}},
        {"表示(&V)", {"ﾂｰﾙ ﾊﾞｰ(&T)", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"}},
        {"ﾍﾙﾌﾟ(&H)", {"Kelpa のﾊﾞｰｼﾞｮﾝ情報(&A)..."}},
    };
    for (const Menu& menu : menus) {
        QMenu* pMenu
            = window.menuBar()->addMenu(QString::fromUtf8(menu.pszTitle));
        for (const char* pszItem : menu.items) {
            if (pszItem == nullptr)
                pMenu->addSeparator();
            else
                pMenu->addAction(QString::fromUtf8(pszItem));
        }
    }
    QAction* pTaps = window.menuBar()->actions().front()->menu()->actions()[0];
    QObject::connect(pTaps, &QAction::triggered, &window, [&window] {
        TapDialog dialog(&window);
        dialog.exec();
    });
    window.statusBar()->showMessage(QString::fromUtf8("ﾚﾃﾞｨ"));
    window.setCentralWidget(new PictureWidget);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
