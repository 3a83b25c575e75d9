// Helpers for tests that open real dialogs on the offscreen platform: the
// Qt application, a modal run driven from inside its loop, typing, and a
// recorder that answers message boxes.
#ifndef KELPA_TESTS_SUPPORT_DIALOGTESTSUPPORT_H
#define KELPA_TESTS_SUPPORT_DIALOGTESTSUPPORT_H

#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "framework/windows/Dialog.h"
#include "tests/support/MessageBoxRecorder.h"

namespace kelpa_test {

// Creates the Qt application on first use.
void EnsureApplication();

struct ModalRun {
    INT_PTR nResult = 0;
    bool bDriven = false;    // the driver saw this dialog open
    bool bLeftOpen = false;  // the driver did not close it; it was cancelled
};

// Calls open, which runs a modal loop; once the loop runs, the driver gets
// the modal dialog (only the window of pExpected, when given). A dialog the
// driver leaves open is cancelled, so no test can hang. nResult is what open
// answers.
ModalRun DriveModal(const std::function<INT_PTR()>& open,
    const std::function<void(QDialog&)>& driver,
    const CDialog* pExpected = nullptr);

// Runs dlg.DoModal() under DriveModal.
ModalRun RunModal(CDialog& dlg, const std::function<void(QDialog&)>& driver);

// The control with this id, as the widget the test expects.
QLineEdit* Edit(QDialog& dialog, int nID);
QPushButton* Button(QDialog& dialog, int nID);

// Replaces an edit's text through the keyboard: select all, delete, type.
void TypeInto(QLineEdit* pEdit, const QString& text);
// Presses a key on the widget that has the dialog's focus.
void PressKey(QDialog& dialog, Qt::Key key);

}  // namespace kelpa_test

#endif
