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

// The fields of a BITMAPINFOHEADER that decoding reads.
struct InfoHeader {
    DWORD biSize = 0;
    std::int64_t biWidth = 0;
    std::int64_t biHeight = 0;
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biClrUsed = 0;
};

// Leaves the reader at the colour table, past a header longer than the
// fields read.
bool ReadInfoHeader(ByteReader& reader, InfoHeader& header, std::string* pError)
{
    header.biSize = reader.Dword();
    header.biWidth = static_cast<LONG>(reader.Dword());
    header.biHeight = static_cast<LONG>(reader.Dword());
    header.biPlanes = reader.Word();
    header.biBitCount = reader.Word();
    header.biCompression = reader.Dword();
    reader.Skip(12);  // image size and resolution
    header.biClrUsed = reader.Dword();
    if (!reader.Ok())
        return Fail(pError, "image shorter than its header");
    if (header.biSize < kInfoHeaderSize)
        return Fail(pError,
            "image header of " + std::to_string(header.biSize)
                + " bytes is not a BITMAPINFOHEADER");
    reader.Seek(header.biSize);
    if (!reader.Ok())
        return Fail(pError, "image header size past the end");
    return true;
}

bool CheckFormat(const InfoHeader& header, std::string* pError)
{
    if (header.biPlanes != 1)
        return Fail(pError,
            "image with " + std::to_string(header.biPlanes) + " planes");
    const WORD nBits = header.biBitCount;
    if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 24 && nBits != 32)
        return Fail(pError,
            std::to_string(nBits) + " bits per pixel are not supported");
    if (header.biCompression != kBiRgb)
        return Fail(pError, "compressed images are not supported");
    if (header.biWidth <= 0 || header.biHeight == 0)
        return Fail(pError, "image without pixels");
    return true;
}

struct RowOrder {
    std::int64_t nHeight = 0;
    bool bTopDown = false;
};

bool ReadRowOrder(
    const InfoHeader& header, Kind kind, RowOrder& order, std::string* pError)
{
    order.nHeight = header.biHeight;
    if (kind == Kind::Icon) {
        // The height counts the colour image and the mask below it.
        if (header.biHeight < 0 || header.biHeight % 2 != 0)
            return Fail(pError, "icon image height is not doubled");
        order.nHeight = header.biHeight / 2;
    } else if (header.biHeight < 0) {
        order.bTopDown = true;
        order.nHeight = -header.biHeight;
    }
    return true;
}

bool ReadColourTable(ByteReader& reader, const InfoHeader& header,
    std::vector<DWORD>& palette, std::string* pError)
{
    if (header.biBitCount <= 8) {
        const DWORD nMax = 1u << header.biBitCount;
        const DWORD nColors = header.biClrUsed ? header.biClrUsed : nMax;
        if (nColors > nMax)
            return Fail(pError, "colour table larger than the bit depth");
        for (DWORD i = 0; i < nColors; ++i)
            palette.push_back(reader.Dword() & 0x00FFFFFF);  // B, G, R, 0
    } else {
        // An optional colour table, for palette devices only.
        reader.Skip(std::size_t(header.biClrUsed) * 4);
    }
    if (!reader.Ok())
        return Fail(pError, "colour table runs past the end");
    return true;
}

// The colour rows and, for an icon, the mask rows after them.
struct PixelBits {
    std::span<const BYTE> bits;
    std::size_t nStride = 0;
    std::span<const BYTE> mask;
    std::size_t nMaskStride = 0;
};

bool ReadPixelBits(ByteReader& reader, const InfoHeader& header, Kind kind,
    std::int64_t nHeight, PixelBits& pixels, std::string* pError)
{
    // Check the rows against the data before allocating anything, so that a
    // header claiming a huge image costs nothing.
    pixels.nStride = RowBytes(header.biWidth, header.biBitCount);
    pixels.nMaskStride = RowBytes(header.biWidth, 1);
    const std::size_t nRowBytes
        = pixels.nStride + (kind == Kind::Icon ? pixels.nMaskStride : 0);
    if (static_cast<std::uint64_t>(nHeight) > reader.Remaining() / nRowBytes)
        return Fail(pError, "pixel rows run past the end");
    pixels.bits
        = reader.Bytes(pixels.nStride * static_cast<std::size_t>(nHeight));
    if (kind == Kind::Icon)
        pixels.mask = reader.Bytes(
            pixels.nMaskStride * static_cast<std::size_t>(nHeight));
    return true;
}

// Gives an icon's decoded image its transparency: a 32-bit image with any
// alpha carries its own; the mask is for images without.
void ApplyIconTransparency(const PixelBits& pixels, DibImage& image)
{
    const std::span<const BYTE> bits = pixels.bits;
    const std::size_t nStride = pixels.nStride;
    bool bAlpha = false;
    if (image.wBitCount == 32) {
        for (int row = 0; row < image.nHeight && !bAlpha; ++row) {
            for (int x = 0; x < image.nWidth && !bAlpha; ++x)
                bAlpha = bits[row * nStride + x * 4 + 3] != 0;
        }
    }
    for (int row = 0; row < image.nHeight; ++row) {
        DWORD* line = image.pixels.data()
            + static_cast<std::size_t>(image.nHeight - 1 - row) * image.nWidth;
        for (int x = 0; x < image.nWidth; ++x) {
            DWORD& px = line[x];
            if (bAlpha) {
                const DWORD a = bits[row * nStride + x * 4 + 3];
                px = (px & 0x00FFFFFF) | (a << 24);
            } else if (pixels.mask[row * pixels.nMaskStride + x / 8]
                & (0x80 >> (x % 8))) {
                // Masked pixels show the background; a colour there would
                // invert it, which a picture cannot do.
                px = 0;
            }
        }
    }
}

bool ParseDib(
    std::span<const BYTE> data, Kind kind, DibImage& image, std::string* pError)
{
    if (kind == Kind::Icon && IsPngIconImage(data))
        return Fail(pError, "PNG icon images are not decoded here");
    ByteReader reader(data);
    InfoHeader header;
    RowOrder order;
    std::vector<DWORD> palette;
    PixelBits pixels;
    if (!ReadInfoHeader(reader, header, pError) || !CheckFormat(header, pError)
        || !ReadRowOrder(header, kind, order, pError)
        || !ReadColourTable(reader, header, palette, pError)
        || !ReadPixelBits(reader, header, kind, order.nHeight, pixels, pError))
        return false;

    DibImage decoded;
    decoded.nWidth = static_cast<int>(header.biWidth);
    decoded.nHeight = static_cast<int>(order.nHeight);
    decoded.wBitCount = header.biBitCount;
    decoded.pixels.resize(static_cast<std::size_t>(header.biWidth)
        * static_cast<std::size_t>(order.nHeight));
    DecodeRows(pixels.bits, pixels.nStride, palette, order.bTopDown, decoded);
    if (kind == Kind::Icon)
        ApplyIconTransparency(pixels, decoded);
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
