#include "framework/resources/DibImage.h"

#include <algorithm>
#include <cstdint>

#include "framework/resources/ByteReader.h"
#include "framework/resources/ResourceFile.h"

namespace afx {

namespace {

constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kBiRgb = 0;

enum class Kind { Bitmap, Icon };

bool Fail(std::string* pError, std::string reason)
{
    if (pError)
        *pError = std::move(reason);
    return false;
}

std::size_t RowBytes(std::uint64_t nWidth, unsigned nBitCount)
{
    return static_cast<std::size_t>((nWidth * nBitCount + 31) / 32 * 4);
}

// Decodes the rows, stored bottom row first unless bTopDown, as opaque
// 0xFFRRGGBB pixels.
void DecodeRows(std::span<const BYTE> bits, std::size_t nStride,
    const std::vector<DWORD>& palette, bool bTopDown, DibImage& image)
{
    const unsigned nBits = image.wBitCount;
    for (int row = 0; row < image.nHeight; ++row) {
        const int y = bTopDown ? row : image.nHeight - 1 - row;
        const BYTE* p = bits.data() + static_cast<std::size_t>(row) * nStride;
        DWORD* out
            = image.pixels.data() + static_cast<std::size_t>(y) * image.nWidth;
        for (int x = 0; x < image.nWidth; ++x) {
            DWORD rgb;
            if (nBits <= 8) {
                const std::size_t nBit = static_cast<std::size_t>(x) * nBits;
                const unsigned nShift = 8 - nBits - nBit % 8;
                const unsigned index
                    = (p[nBit / 8] >> nShift) & ((1u << nBits) - 1);
                rgb = index < palette.size() ? palette[index] : 0;
            } else {
                const BYTE* q = p + static_cast<std::size_t>(x) * (nBits / 8);
                rgb = q[0] | (q[1] << 8) | (DWORD(q[2]) << 16);
            }
            out[x] = 0xFF000000u | rgb;
        }
    }
}

bool ParseDib(
    std::span<const BYTE> data, Kind kind, DibImage& image, std::string* pError)
{
    if (kind == Kind::Icon && IsPngIconImage(data))
        return Fail(pError, "PNG icon images are not decoded here");
    ByteReader reader(data);
    const DWORD biSize = reader.Dword();
    const std::int64_t biWidth = static_cast<LONG>(reader.Dword());
    const std::int64_t biHeight = static_cast<LONG>(reader.Dword());
    const WORD biPlanes = reader.Word();
    const WORD biBitCount = reader.Word();
    const DWORD biCompression = reader.Dword();
    reader.Skip(12);  // image size and resolution
    const DWORD biClrUsed = reader.Dword();
    if (!reader.Ok())
        return Fail(pError, "image shorter than its header");
    if (biSize < kInfoHeaderSize)
        return Fail(pError,
            "image header of " + std::to_string(biSize)
                + " bytes is not a BITMAPINFOHEADER");
    reader.Seek(biSize);
    if (!reader.Ok())
        return Fail(pError, "image header size past the end");
    if (biPlanes != 1)
        return Fail(
            pError, "image with " + std::to_string(biPlanes) + " planes");
    if (biBitCount != 1 && biBitCount != 4 && biBitCount != 8
        && biBitCount != 24 && biBitCount != 32)
        return Fail(pError,
            std::to_string(biBitCount) + " bits per pixel are not supported");
    if (biCompression != kBiRgb)
        return Fail(pError, "compressed images are not supported");
    if (biWidth <= 0 || biHeight == 0)
        return Fail(pError, "image without pixels");

    bool bTopDown = false;
    std::int64_t nHeight = biHeight;
    if (kind == Kind::Icon) {
        // The height counts the colour image and the mask below it.
        if (biHeight < 0 || biHeight % 2 != 0)
            return Fail(pError, "icon image height is not doubled");
        nHeight = biHeight / 2;
    } else if (biHeight < 0) {
        bTopDown = true;
        nHeight = -biHeight;
    }

    std::vector<DWORD> palette;
    if (biBitCount <= 8) {
        const DWORD nMax = 1u << biBitCount;
        const DWORD nColors = biClrUsed ? biClrUsed : nMax;
        if (nColors > nMax)
            return Fail(pError, "colour table larger than the bit depth");
        for (DWORD i = 0; i < nColors; ++i)
            palette.push_back(reader.Dword() & 0x00FFFFFF);  // B, G, R, 0
    } else {
        // An optional colour table, for palette devices only.
        reader.Skip(std::size_t(biClrUsed) * 4);
    }
    if (!reader.Ok())
        return Fail(pError, "colour table runs past the end");

    // Check the rows against the data before allocating anything, so that a
    // header claiming a huge image costs nothing.
    const std::size_t nStride = RowBytes(biWidth, biBitCount);
    const std::size_t nMaskStride = RowBytes(biWidth, 1);
    const std::size_t nRowBytes
        = nStride + (kind == Kind::Icon ? nMaskStride : 0);
    if (static_cast<std::uint64_t>(nHeight) > reader.Remaining() / nRowBytes)
        return Fail(pError, "pixel rows run past the end");
    const std::span<const BYTE> bits
        = reader.Bytes(nStride * static_cast<std::size_t>(nHeight));
    const std::span<const BYTE> mask = kind == Kind::Icon
        ? reader.Bytes(nMaskStride * static_cast<std::size_t>(nHeight))
        : std::span<const BYTE>();

    DibImage decoded;
    decoded.nWidth = static_cast<int>(biWidth);
    decoded.nHeight = static_cast<int>(nHeight);
    decoded.wBitCount = biBitCount;
    decoded.pixels.resize(
        static_cast<std::size_t>(biWidth) * static_cast<std::size_t>(nHeight));
    DecodeRows(bits, nStride, palette, bTopDown, decoded);

    if (kind == Kind::Icon) {
        // A 32-bit image with any alpha carries its own transparency; the
        // mask is for images without.
        bool bAlpha = false;
        if (biBitCount == 32) {
            for (int row = 0; row < decoded.nHeight && !bAlpha; ++row) {
                for (int x = 0; x < decoded.nWidth && !bAlpha; ++x)
                    bAlpha = bits[row * nStride + x * 4 + 3] != 0;
            }
        }
        for (int row = 0; row < decoded.nHeight; ++row) {
            DWORD* line = decoded.pixels.data()
                + static_cast<std::size_t>(decoded.nHeight - 1 - row)
                    * decoded.nWidth;
            for (int x = 0; x < decoded.nWidth; ++x) {
                DWORD& px = line[x];
                if (bAlpha) {
                    const DWORD a = bits[row * nStride + x * 4 + 3];
                    px = (px & 0x00FFFFFF) | (a << 24);
                } else if (mask[row * nMaskStride + x / 8]
                    & (0x80 >> (x % 8))) {
                    // Masked pixels show the background; a colour there
                    // would invert it, which a picture cannot do.
                    px = 0;
                }
            }
        }
    }
    image = std::move(decoded);
    return true;
}

}  // namespace

bool IsPngIconImage(std::span<const BYTE> data)
{
    static constexpr BYTE kSignature[]
        = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data.size() >= sizeof kSignature
        && std::equal(
            std::begin(kSignature), std::end(kSignature), data.begin());
}

bool ParseBitmap(
    std::span<const BYTE> data, DibImage& image, std::string* pError)
{
    return ParseDib(data, Kind::Bitmap, image, pError);
}

bool ParseIconImage(
    std::span<const BYTE> data, DibImage& image, std::string* pError)
{
    return ParseDib(data, Kind::Icon, image, pError);
}

bool LoadBitmapImage(UINT nID, DibImage& image)
{
    const std::span<const BYTE> data = FindModuleResource(RT_BITMAP, nID);
    return !data.empty() && ParseBitmap(data, image);
}

bool LoadIconImage(UINT nIconID, DibImage& image)
{
    const std::span<const BYTE> data = FindModuleResource(RT_ICON, nIconID);
    return !data.empty() && ParseIconImage(data, image);
}

}  // namespace afx
