#include "framework/app/FileDialog.h"

#include <QFileDialog>
#include <QStringList>

#include "framework/app/FilePath.h"
#include "framework/app/WinApp.h"
#include "framework/core/QtString_p.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/ModalOwner_p.h"
#include "framework/windows/Wnd.h"
#include "framework/windows/WndHandle_p.h"

namespace {

afx::FileDialogHook& TheHook()
{
    static afx::FileDialogHook hook;
    return hook;
}

// The platform's "every file" is *.*; Qt's is *, since *.* would leave out
// names without a dot.
QString QtPattern(QString pattern)
{
    pattern = pattern.trimmed();
    return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
}

// "PNG ﾌｧｲﾙ (*.png)|*.png|すべてのﾌｧｲﾙ (*.*)|*.*||" as Qt's name filters,
// "PNG ﾌｧｲﾙ (*.png)" and "すべてのﾌｧｲﾙ (*)": the description with the
// patterns Qt matches in its parentheses.
QStringList QtNameFilters(const CString& strFilter)
{
    const QStringList parts = afx::ToQString(strFilter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        QStringList patterns;
        for (const QString& pattern :
            parts[i + 1].split(u';', Qt::SkipEmptyParts))
            patterns << QtPattern(pattern);
        QString description = parts[i];
        const qsizetype nOpen = description.lastIndexOf(u'(');
        if (nOpen >= 0 && description.endsWith(u')'))
            description.truncate(nOpen);
        filters << description.trimmed() + QStringLiteral(" (")
                + patterns.join(u' ') + u')';
    }
    return filters;
}

// The name the user gave, with the default extension where its last part
// has none, as Qt's dialog adds it.
CString WithDefaultExtension(const CString& strName, const CString& strDefExt)
{
    if (strDefExt.IsEmpty())
        return strName;
    const QString name = afx::ToQString(strName);
    const QString last = name.section(u'/', -1);
    if (last.isEmpty() || last.contains(u'.'))
        return strName;
    return strName + "." + strDefExt;
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt,
    LPCTSTR lpszFileName, DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn{dwFlags, nullptr}
    , m_bOpenFileDialog(bOpenFileDialog)
    , m_strDefExt(lpszDefExt != nullptr ? lpszDefExt : "")
    , m_strFilter(lpszFilter != nullptr ? lpszFilter : "")
    , m_strFileName(lpszFileName != nullptr ? lpszFileName : "")
    , m_pParentWnd(pParentWnd)
{
}

INT_PTR CFileDialog::DoModal()
{
    if (const afx::FileDialogHook& hook = TheHook()) {
        CString strName = m_strFileName;
        if (!hook(m_bOpenFileDialog, strName))
            return IDCANCEL;
        m_strFileName
            = afx::FullPath(WithDefaultExtension(strName, m_strDefExt));
        return IDOK;
    }

    CWnd* pParent = m_pParentWnd;
    if (pParent == nullptr && AfxGetApp() != nullptr)
        pParent = AfxGetApp()->m_pMainWnd;
    const QString title = m_ofn.lpstrTitle != nullptr
        ? QString::fromUtf8(m_ofn.lpstrTitle)
        : afx::ToQString(AfxLoadString(
            m_bOpenFileDialog ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE));
    const afx::ModalOwner owner(afx::WidgetOf(pParent));
    QFileDialog dialog(afx::WidgetOf(pParent), title);
    // The same dialog on every desktop; it also works without one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList filters = QtNameFilters(m_strFilter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // Qt's dialog adds it before it asks whether to replace a file, so the
    // question is about the file that will be written.
    dialog.setDefaultSuffix(afx::ToQString(m_strDefExt));
    if (m_bOpenFileDialog) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode((m_ofn.Flags & OFN_FILEMUSTEXIST) != 0
                ? QFileDialog::ExistingFile
                : QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite,
            (m_ofn.Flags & OFN_OVERWRITEPROMPT) == 0);
        if (!m_strFileName.IsEmpty())
            dialog.selectFile(afx::ToQString(m_strFileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    m_strFileName = afx::FullPath(WithDefaultExtension(
        dialog.selectedFiles().constFirst().toUtf8().constData(), m_strDefExt));
    return IDOK;
}

CString CFileDialog::GetPathName() const
{
    return m_strFileName;
}

CString CFileDialog::GetFileExt() const
{
    const QString last = afx::ToQString(m_strFileName).section(u'/', -1);
    const qsizetype nDot = last.lastIndexOf(u'.');
    return nDot < 0 ? CString() : afx::FromQString(last.mid(nDot + 1));
}

namespace afx {

FileDialogHook SetFileDialogHook(FileDialogHook hook)
{
    FileDialogHook previous = std::move(TheHook());
    TheHook() = std::move(hook);
    return previous;
}

BOOL PromptForFileName(
    CString& rFileName, LPCTSTR lpszTitle, BOOL bOpenFileDialog)
{
    CFileDialog dialog(bOpenFileDialog, nullptr, rFileName,
        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT
            | (bOpenFileDialog ? OFN_FILEMUSTEXIST : 0));
    dialog.m_ofn.lpstrTitle = lpszTitle;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    rFileName = dialog.GetPathName();
    return TRUE;
}

}  // namespace afx
