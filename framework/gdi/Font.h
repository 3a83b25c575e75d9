// CFont: the font a device context writes text with.
#ifndef KELPA_FRAMEWORK_GDI_FONT_H
#define KELPA_FRAMEWORK_GDI_FONT_H

#include "framework/gdi/GdiObject.h"
#include "framework/gdi/LogFont.h"

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;

    // Any face name is accepted; a face this platform lacks is substituted
    // when text is drawn. Fails, leaving the object uncreated, for a null
    // record, a face name without a terminator within LF_FACESIZE bytes or
    // not valid UTF-8, or a height or width of LONG's most negative value.
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);

    int GetLogFont(LOGFONT* pLogFont) const;

protected:
    const void* GetRecord(int* pnSize) const override;
    UINT GetRecordType() const override { return OBJ_FONT; }

private:
    LOGFONT m_logFont = {};
};

namespace afx {

// The proportional face that stands in for the Japanese desktop's dialog
// and user-interface fonts, and for faces this platform lacks. Present on
// this platform as IPA P Gothic; where it is missing, the font
// configuration picks the nearest face.
inline constexpr const char* kDefaultFaceName = "IPAPGothic";

// The face every device context starts with, standing in for the system
// font of a Japanese desktop: fixed pitch, every half-width character half
// as wide as a full-width one. IPA Gothic on this platform.
inline constexpr const char* kStockFaceName = "IPAGothic";

// The default font of a device with nLogPixelsY dots per inch: the stock
// face with a character cell of 16 pixels at 96 dpi (half-width characters
// 8 pixels wide, full-width 16), scaled for the device.
LOGFONT GetDefaultLogFont(int nLogPixelsY);

// How many times in this process text was laid out in another face than
// the installed one it names, because the font system failed to load that
// face (its file could not be read, say). The text is drawn all the same,
// in the face that stands in; a program for which that picture is wrong
// checks this once it has drawn.
int GetFaceLoadFailures();

}  // namespace afx

#endif
