#include "tests/support/DialogTestSupport.h"

#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "framework/windows/DialogBuilder_p.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/support/TestApplication.h"

namespace kelpa_test {

namespace {

// The application lives from before the first test to after the last, and
// is gone before static destruction, which Qt's own statics need.
class QtEnvironment : public testing::Environment {
public:
    void SetUp() override { EnsureApplication(); }
    void TearDown() override { m_pApp.reset(); }

    void Create()
    {
        if (QApplication::instance() == nullptr)
            m_pApp = MakeTestApplication("test_dialogs");
    }

private:
    std::unique_ptr<QApplication> m_pApp;
};

QtEnvironment* const g_pEnvironment = static_cast<QtEnvironment*>(
    testing::AddGlobalTestEnvironment(new QtEnvironment));

}  // namespace

void EnsureApplication()
{
    g_pEnvironment->Create();
}

ModalRun DriveModal(const std::function<INT_PTR()>& open,
    const std::function<void(QDialog&)>& driver, const CDialog* pExpected)
{
    EnsureApplication();
    ModalRun run;
    // A timer object rather than a static single shot: if the dialog never
    // opens, the timer dies with this frame instead of firing later.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* pDialog
            = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (pDialog == nullptr
            || (pExpected != nullptr && afx::WndOf(pDialog) != pExpected))
            return;
        run.bDriven = true;
        const QPointer<QDialog> pAlive(pDialog);
        driver(*pDialog);
        if (pAlive && pDialog->isVisible()) {
            run.bLeftOpen = true;
            pDialog->reject();
            if (pDialog->isVisible())
                static_cast<afx::DialogWidget*>(pDialog)->Finish(IDCANCEL);
        }
    });
    timer.start(0);
    run.nResult = open();
    return run;
}

ModalRun RunModal(CDialog& dlg, const std::function<void(QDialog&)>& driver)
{
    return DriveModal([&dlg] { return dlg.DoModal(); }, driver, &dlg);
}

QLineEdit* Edit(QDialog& dialog, int nID)
{
    return qobject_cast<QLineEdit*>(afx::FindDlgItem(&dialog, nID));
}

QPushButton* Button(QDialog& dialog, int nID)
{
    return qobject_cast<QPushButton*>(afx::FindDlgItem(&dialog, nID));
}

void TypeInto(QLineEdit* pEdit, const QString& text)
{
    if (pEdit == nullptr)
        return;
    pEdit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pEdit, Qt::Key_Delete);
    QTest::keyClicks(pEdit, text);
}

void PressKey(QDialog& dialog, Qt::Key key)
{
    QWidget* pTarget = dialog.focusWidget();
    QTest::keyClick(pTarget ? pTarget : &dialog, key);
}

}  // namespace kelpa_test
