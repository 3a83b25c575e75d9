#include "framework/windows/Clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <memory>
#include <string>
#include <vector>

#include "framework/windows/Wnd.h"

namespace {

// Registered formats count from here, as the system's do.
constexpr UINT kFirstRegisteredFormat = 0xC000;
const char kPngFormat[] = "PNG";

std::vector<std::string>& RegisteredNames()
{
    static std::vector<std::string> names;
    return names;
}

// What is being set while the clipboard is open; null while it is closed.
std::unique_ptr<QMimeData>& PendingData()
{
    static std::unique_ptr<QMimeData> pData;
    return pData;
}

bool g_bOpen = false;

const std::string* NameOf(UINT nFormat)
{
    const std::vector<std::string>& names = RegisteredNames();
    if (nFormat < kFirstRegisteredFormat
        || nFormat - kFirstRegisteredFormat >= names.size())
        return nullptr;
    return &names[nFormat - kFirstRegisteredFormat];
}

}  // namespace

UINT RegisterClipboardFormat(LPCTSTR lpszFormat)
{
    if (lpszFormat == nullptr || *lpszFormat == '\0')
        return 0;
    std::vector<std::string>& names = RegisteredNames();
    for (std::size_t i = 0; i < names.size(); i++) {
        if (names[i] == lpszFormat)
            return kFirstRegisteredFormat + static_cast<UINT>(i);
    }
    names.emplace_back(lpszFormat);
    return kFirstRegisteredFormat + static_cast<UINT>(names.size() - 1);
}

BOOL CWnd::OpenClipboard()
{
    if (g_bOpen)
        return FALSE;
    g_bOpen = true;
    PendingData().reset();
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!g_bOpen)
        return FALSE;
    PendingData() = std::make_unique<QMimeData>();
    return TRUE;
}

BOOL SetClipboardData(UINT nFormat, const void* pData, std::size_t nBytes)
{
    std::unique_ptr<QMimeData>& pPending = PendingData();
    if (!g_bOpen || pPending == nullptr || (pData == nullptr && nBytes != 0))
        return FALSE;
    const QByteArray bytes(
        static_cast<const char*>(pData), static_cast<qsizetype>(nBytes));
    if (nFormat == CF_TEXT) {
        pPending->setText(QString::fromUtf8(bytes));
        return TRUE;
    }
    const std::string* pName = NameOf(nFormat);
    if (pName == nullptr)
        return FALSE;
    if (*pName == kPngFormat) {
        QImage image;
        if (!image.loadFromData(bytes, "PNG"))
            return FALSE;
        pPending->setImageData(image);
        return TRUE;
    }
    pPending->setData(QString::fromStdString(*pName), bytes);
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!g_bOpen)
        return FALSE;
    g_bOpen = false;
    std::unique_ptr<QMimeData> pData = std::move(PendingData());
    if (qGuiApp == nullptr)
        return FALSE;  // no platform with a clipboard
    QClipboard* pClipboard = QGuiApplication::clipboard();
    if (pClipboard == nullptr)
        return FALSE;
    // The clipboard takes the data over.
    if (pData != nullptr)
        pClipboard->setMimeData(pData.release());
    return TRUE;
}
