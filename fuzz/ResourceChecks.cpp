#include "fuzz/ResourceChecks.h"

#include <QImage>
#include <array>
#include <string>
#include <vector>

#include "framework/core/String.h"
#include "framework/resources/AcceleratorTable.h"
#include "framework/resources/DialogTemplate.h"
#include "framework/resources/DibImage.h"
#include "framework/resources/IconGroup.h"
#include "framework/resources/MenuTemplate.h"
#include "framework/resources/QtResources_p.h"
#include "framework/resources/StringTable.h"
#include "framework/resources/ToolBarResource.h"
#include "framework/resources/VersionInfo.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

namespace {

void CheckRefusal(bool bAccepted, const std::string& strError)
{
    FUZZ_CHECK(bAccepted || !strError.empty());
}

bool IsWellFormedUtf16(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xDC00 && c <= 0xDFFF)
            return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00
                || text[i + 1] > 0xDFFF)
                return false;
            ++i;
        }
    }
    return true;
}

// The loaders turn UTF-16 from the resources into CString text: always
// well-formed UTF-8, and the same characters whenever the source was
// well-formed itself.
void CheckConversion(std::u16string_view source)
{
    const CString text = CString::FromUtf16(source);
    FUZZ_CHECK(CString::IsUtf8(text.Str()));
    if (IsWellFormedUtf16(source))
        FUZZ_CHECK(text.ToUtf16() == source);
}

void CheckText(const CString& text)
{
    FUZZ_CHECK(CString::IsUtf8(text.Str()));
}

void CheckMenuItems(const std::vector<afx::MenuItemTemplate>& items)
{
    // Every level ends with the item flagged as its last, and only there.
    FUZZ_CHECK(!items.empty());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const afx::MenuItemTemplate& item = items[i];
        FUZZ_CHECK(((item.wFlags & MF_END) != 0) == (i + 1 == items.size()));
        CheckText(item.strText);
        if (item.IsPopup())
            CheckMenuItems(item.children);
        else
            FUZZ_CHECK(item.children.empty());
    }
}

enum class ImageKind { Bitmap, Icon };

void CheckImage(const afx::DibImage& image, ImageKind kind)
{
    FUZZ_CHECK(image.nWidth > 0 && image.nHeight > 0);
    FUZZ_CHECK(image.pixels.size()
        == static_cast<std::size_t>(image.nWidth) * image.nHeight);
    const WORD w = image.wBitCount;
    FUZZ_CHECK(w == 1 || w == 4 || w == 8 || w == 24 || w == 32);
    if (kind == ImageKind::Bitmap) {
        for (DWORD pixel : image.pixels)
            FUZZ_CHECK((pixel >> 24) == 0xFF);
    }
    // What the windows show: the same pixels as a Qt image.
    const QImage qimage = afx::ToQImage(image);
    FUZZ_CHECK(qimage.width() == image.nWidth);
    FUZZ_CHECK(qimage.height() == image.nHeight);
    for (int y = 0; y < image.nHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(qimage.scanLine(y));
        for (int x = 0; x < image.nWidth; ++x)
            FUZZ_CHECK(line[x] == image.Pixel(x, y));
    }
}

}  // namespace

void CheckStringBlock(std::span<const BYTE> data)
{
    std::array<std::u16string, 16> strings;
    std::string strError;
    const bool bAccepted = afx::ParseStringBlock(data, strings, &strError);
    CheckRefusal(bAccepted, strError);
    if (!bAccepted)
        return;
    std::size_t nBytes = 0;
    for (const std::u16string& s : strings) {
        nBytes += 2 + 2 * s.size();
        CheckConversion(s);
    }
    FUZZ_CHECK(nBytes <= data.size());
}

void CheckMenuTemplate(std::span<const BYTE> data)
{
    afx::MenuTemplate menu;
    std::string strError;
    const bool bAccepted = afx::ParseMenuTemplate(data, menu, &strError);
    CheckRefusal(bAccepted, strError);
    if (bAccepted && !menu.items.empty())
        CheckMenuItems(menu.items);
}

void CheckAcceleratorTable(std::span<const BYTE> data)
{
    std::vector<afx::AcceleratorEntry> entries;
    std::string strError;
    const bool bAccepted = afx::ParseAcceleratorTable(data, entries, &strError);
    CheckRefusal(bAccepted, strError);
    if (!bAccepted)
        return;
    // Eight bytes an entry, the last one (and only that one) flagged.
    FUZZ_CHECK(!entries.empty());
    FUZZ_CHECK(entries.size() * 8 <= data.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        FUZZ_CHECK(
            ((entries[i].fFlags & 0x80) != 0) == (i + 1 == entries.size()));
}

void CheckDialogTemplate(std::span<const BYTE> data)
{
    afx::DialogTemplate dialog;
    std::string strError;
    const bool bAccepted = afx::ParseDialogTemplate(data, dialog, &strError);
    CheckRefusal(bAccepted, strError);
    if (!bAccepted) {
        FUZZ_CHECK(dialog.items.empty());
        return;
    }
    CheckText(dialog.strCaption);
    CheckText(dialog.strFaceName);
    // Every control takes at least its 18-byte header.
    FUZZ_CHECK(dialog.items.size() * 18 <= data.size());
    for (const afx::DialogItemTemplate& item : dialog.items) {
        CheckText(item.TitleText());
        FUZZ_CHECK(item.nId >= -1 && item.nId < 0xFFFF);
        FUZZ_CHECK(item.creationData.size() <= data.size());
    }
}

void CheckIconGroup(std::span<const BYTE> data)
{
    afx::IconGroup group;
    std::string strError;
    const bool bAccepted = afx::ParseIconGroup(data, group, &strError);
    CheckRefusal(bAccepted, strError);
    if (!bAccepted)
        return;
    FUZZ_CHECK(!group.entries.empty());
    FUZZ_CHECK(6 + group.entries.size() * 14 <= data.size());
    for (const afx::IconGroupEntry& entry : group.entries) {
        FUZZ_CHECK(entry.Width() >= 1 && entry.Width() <= 256);
        FUZZ_CHECK(entry.Height() >= 1 && entry.Height() <= 256);
    }
}

void CheckIconImage(std::span<const BYTE> data)
{
    afx::DibImage image;
    std::string strError;
    const bool bAccepted = afx::ParseIconImage(data, image, &strError);
    CheckRefusal(bAccepted, strError);
    if (afx::IsPngIconImage(data))
        FUZZ_CHECK(!bAccepted);
    if (bAccepted)
        CheckImage(image, ImageKind::Icon);
}

void CheckBitmap(std::span<const BYTE> data)
{
    afx::DibImage image;
    std::string strError;
    const bool bAccepted = afx::ParseBitmap(data, image, &strError);
    CheckRefusal(bAccepted, strError);
    if (bAccepted)
        CheckImage(image, ImageKind::Bitmap);
}

void CheckToolBar(std::span<const BYTE> data)
{
    afx::ToolBarResource toolBar;
    std::string strError;
    const bool bAccepted = afx::ParseToolBarResource(data, toolBar, &strError);
    CheckRefusal(bAccepted, strError);
    if (!bAccepted)
        return;
    FUZZ_CHECK(toolBar.wVersion == 1);
    FUZZ_CHECK(toolBar.wWidth != 0 && toolBar.wHeight != 0);
    FUZZ_CHECK(8 + toolBar.items.size() * 2 <= data.size());
}

void CheckVersionInfo(std::span<const BYTE> data)
{
    afx::VersionInfo info;
    std::string strError;
    const bool bAccepted = afx::ParseVersionInfo(data, info, &strError);
    CheckRefusal(bAccepted, strError);
    if (!bAccepted)
        return;
    FUZZ_CHECK(info.fixed.dwSignature == 0xFEEF04BD);
    for (const afx::VersionStringTable& table : info.stringTables) {
        CheckText(table.strKey);
        for (const afx::VersionString& s : table.strings) {
            CheckText(s.strKey);
            CheckText(s.strValue);
            FUZZ_CHECK(s.strValue.Str().find('\0') == std::string::npos);
        }
    }
    FUZZ_CHECK(info.translations.size() * 4 <= data.size());
}

void CheckResourceOfType(
    const afx::ResourceName& type, std::span<const BYTE> data)
{
    if (!type.bNumeric) {
        CheckWithEveryParser(data);
        return;
    }
    switch (type.nId) {
    case RT_STRING:
        return CheckStringBlock(data);
    case RT_MENU:
        return CheckMenuTemplate(data);
    case RT_ACCELERATOR:
        return CheckAcceleratorTable(data);
    case RT_DIALOG:
        return CheckDialogTemplate(data);
    case RT_GROUP_ICON:
        return CheckIconGroup(data);
    case RT_ICON:
        return CheckIconImage(data);
    case RT_BITMAP:
        return CheckBitmap(data);
    case RT_TOOLBAR:
        return CheckToolBar(data);
    case RT_VERSION:
        return CheckVersionInfo(data);
    default:
        return CheckWithEveryParser(data);
    }
}

void CheckWithEveryParser(std::span<const BYTE> data)
{
    CheckStringBlock(data);
    CheckMenuTemplate(data);
    CheckAcceleratorTable(data);
    CheckDialogTemplate(data);
    CheckIconGroup(data);
    CheckIconImage(data);
    CheckBitmap(data);
    CheckToolBar(data);
    CheckVersionInfo(data);
}

}  // namespace fuzz
