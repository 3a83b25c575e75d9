/* The limit for kelpa-export's PNG: the same picture drawn by hand in one
 * plain C program. The response with the engine's arithmetic, the graph's
 * layout at the exporter's defaults (a 560 x 340 canvas, the plot at 100,
 * 60), thin lines set pixel by pixel as the exporter sets them, the labels
 * in the exporter's face (IPA Gothic, a 16-pixel cell) rendered by FreeType
 * and blended onto white, and the image written by libpng as the exporter
 * writes it: indexed colour, zlib level 2. No toolkit, no font
 * configuration: the face is opened by its file name.
 *
 *     cc -O2 -ffp-contract=off -o graph_limit graph_limit.c \
 *         $(pkg-config --cflags --libs freetype2 libpng) -lm
 *     graph_limit TAPS OUTPUT.png [FACE_FILE]
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <math.h>
#include <png.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kWidth = 560, kHeight = 340, kX0 = 100, kY0 = 60, kCell = 16 };

static uint32_t g_pixels[kHeight][kWidth]; /* 0xRRGGBB */

static void SetPixel(long long x, long long y, uint32_t rgb)
{
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
        g_pixels[y][x] = rgb;
}

/* Pixel i of n lies i steps along the major axis from a, the minor offset
 * i * span / n rounded half up; b itself is left out. A dotted line inks
 * the even pixels. */
static void Line(int ax, int ay, int bx, int by, int dotted, uint32_t rgb)
{
    const long long dx = (long long)bx - ax, dy = (long long)by - ay;
    const int xMajor = llabs(dx) >= llabs(dy);
    const long long n = xMajor ? llabs(dx) : llabs(dy);
    const long long span = xMajor ? llabs(dy) : llabs(dx);
    const long long majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    for (long long i = 0; i < n; i += dotted ? 2 : 1) {
        const long long offset = (2 * i * span + n) / (2 * n);
        const long long major = (xMajor ? ax : ay) + majorStep * i;
        const long long minor = (xMajor ? ay : ax) + minorSign * offset;
        if (xMajor)
            SetPixel(major, minor, rgb);
        else
            SetPixel(minor, major, rgb);
    }
}

static FT_Face g_face;
static int g_ascent; /* pixels from the cell's top to the baseline */

/* Each glyph is rendered once. */
static struct {
    int loaded;
    int left, top, width, rows, pitch, advance;
    unsigned char* bitmap;
} g_glyphs[128];

static void Text(int x, int y, const char* text)
{
    int pen = x;
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
        const unsigned c = *p < 128 ? *p : '?';
        if (!g_glyphs[c].loaded) {
            g_glyphs[c].loaded = 1;
            if (FT_Load_Char(g_face, c, FT_LOAD_RENDER) == 0) {
                const FT_GlyphSlot slot = g_face->glyph;
                const size_t size
                    = (size_t)abs(slot->bitmap.pitch) * slot->bitmap.rows;
                g_glyphs[c].bitmap = malloc(size > 0 ? size : 1);
                memcpy(g_glyphs[c].bitmap, slot->bitmap.buffer, size);
                g_glyphs[c].left = slot->bitmap_left;
                g_glyphs[c].top = slot->bitmap_top;
                g_glyphs[c].width = (int)slot->bitmap.width;
                g_glyphs[c].rows = (int)slot->bitmap.rows;
                g_glyphs[c].pitch = slot->bitmap.pitch;
                g_glyphs[c].advance = (int)((slot->advance.x + 32) >> 6);
            }
        }
        const int baseline = y + g_ascent;
        for (int r = 0; r < g_glyphs[c].rows; r++) {
            for (int k = 0; k < g_glyphs[c].width; k++) {
                const unsigned coverage
                    = g_glyphs[c].bitmap[r * g_glyphs[c].pitch + k];
                if (coverage == 0)
                    continue;
                /* Black over white. */
                const uint32_t v = 255 - coverage;
                SetPixel(pen + g_glyphs[c].left + k,
                    baseline - g_glyphs[c].top + r, (v << 16) | (v << 8) | v);
            }
        }
        pen += g_glyphs[c].advance;
    }
}

/* T of the graph: truncation toward zero, 0 for not a number. */
static int T(double d)
{
    return isnan(d) ? 0 : (int)d;
}

static png_color g_palette[256];
static png_byte g_indices[kHeight][kWidth];

/* The colours in order of appearance, and each pixel's index; a picture of
 * lines and text on white has far fewer than 256. The count, or 0. */
static int Index(void)
{
    static uint32_t colours[256];
    int count = 0;
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            const uint32_t rgb = g_pixels[y][x];
            int k = 0;
            while (k < count && colours[k] != rgb)
                k++;
            if (k == count) {
                if (count == 256)
                    return 0;
                colours[count] = rgb;
                g_palette[count].red = (png_byte)(rgb >> 16);
                g_palette[count].green = (png_byte)(rgb >> 8);
                g_palette[count].blue = (png_byte)rgb;
                count++;
            }
            g_indices[y][x] = (png_byte)k;
        }
    }
    return count;
}

static int WritePng(const char* path, int count)
{
    FILE* out = fopen(path, "wb");
    if (out == NULL) {
        perror(path);
        return 0;
    }
    png_structp png
        = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        fclose(out);
        return 0;
    }
    png_init_io(png, out);
    png_set_compression_level(png, 2);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_PALETTE,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, g_palette, count);
    png_write_info(png, info);
    for (int y = 0; y < kHeight; y++)
        png_write_row(png, g_indices[y]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return fclose(out) == 0;
}

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        fprintf(stderr, "usage: %s TAPS OUTPUT.png [FACE_FILE]\n", argv[0]);
        return 2;
    }
    const int taps = atoi(argv[1]);
    if (taps < 1 || taps > 100) {
        fprintf(stderr, "%s: TAPS must be 1 to 100\n", argv[0]);
        return 2;
    }
    const char* face = argc == 4
        ? argv[3]
        : "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0
        || FT_New_Face(library, face, 0, &g_face) != 0) {
        fprintf(stderr, "%s: cannot open the face %s\n", argv[0], face);
        return 1;
    }
    /* A cell of one em, as the exporter sizes the face: the line the hhea
     * table gives. */
    const TT_HoriHeader* hhea = FT_Get_Sfnt_Table(g_face, FT_SFNT_HHEA);
    const double em = hhea != NULL
        ? kCell * (double)g_face->units_per_EM
            / (hhea->Ascender - hhea->Descender)
        : kCell;
    FT_Set_Char_Size(g_face, 0, (FT_F26Dot6)(em * 64 + 0.5), 72, 72);
    g_ascent = hhea != NULL
        ? (int)lround(em * hhea->Ascender / g_face->units_per_EM)
        : kCell * 7 / 8;

    const double pi = 3.14159, fs = 44100.0, ampRange = 100.0;
    const double freqRange = 22050.0;
    double h[100], gain[360], phase[360];
    for (int j = 0; j < taps; j++)
        h[j] = 1.0 / (double)taps;
    for (int i = 0; i < 360; i++) {
        const double w = ((double)i * pi) / 180.0 + 0.001;
        double re = 0.0, im = 0.0;
        for (int j = 0; j < taps; j++) {
            const double a = (double)j * w;
            re = re + cos(a) * h[j];
            im = im - sin(a) * h[j];
        }
        gain[i] = 10.0 * log10(re * re + im * im);
        phase[i] = atan(im / re);
    }

    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            g_pixels[y][x] = 0xFFFFFF;
    char label[16];
    const int x0 = kX0, y0 = kY0;
    Text(x0 - 50, y0 - 28, "Gain [dB]");
    snprintf(label, sizeof label, "%5.1f", ampRange / 5.0);
    Text(x0 - 50, y0 - 8, label);
    Text(x0 - 30, y0 + 32, "  0");
    snprintf(label, sizeof label, "-%5.1f", ampRange / 2.0);
    Text(x0 - 60, y0 + 132, label);
    snprintf(label, sizeof label, "-%5.1f", ampRange);
    Text(x0 - 60, y0 + 225, label);
    Text(x0 + 350, y0 - 28, "Phase [rad]");
    Text(x0 + 370, y0 + 52, "  pi ");
    Text(x0 + 370, y0 + 92, " pi/2");
    Text(x0 + 370, y0 + 132, "   0 ");
    Text(x0 + 370, y0 + 172, "-pi/2");
    Text(x0 + 370, y0 + 212, " -pi ");
    snprintf(label, sizeof label, "%10.3f", 0.0);
    Text(x0 - 50, y0 + 250, label);
    snprintf(label, sizeof label, "%10.3f", freqRange / 2.0);
    Text(x0 + 140, y0 + 250, label);
    snprintf(label, sizeof label, "%10.3f", freqRange);
    Text(x0 + 320, y0 + 250, label);
    Text(x0 + 400, y0 + 250, "[Hz]");

    for (int k = 0; k <= 12; k++)
        Line(x0, y0 + 20 * k, x0 + 360, y0 + 20 * k, 1, 0x646464);
    for (int k = 0; k <= 10; k++)
        Line(x0 + 36 * k, y0, x0 + 36 * k, y0 + 240, 1, 0x646464);
    Line(x0, y0 + 40, x0 + 360, y0 + 40, 1, 0x323232);
    Line(x0 + 180, y0, x0 + 180, y0 + 240, 1, 0x323232);
    Line(x0, y0, x0 + 360, y0, 0, 0);
    Line(x0, y0 + 240, x0 + 360, y0 + 240, 0, 0);
    Line(x0, y0, x0, y0 + 240, 0, 0);
    Line(x0 + 360, y0, x0 + 360, y0 + 240, 0, 0);

    const double dx = fs / freqRange;
    for (int k = 0; k < 179; k++) {
        if ((k + 1) * dx >= 360.0)
            continue;
        Line(x0 + T(k * dx), y0 + 140 - T(25.5 * phase[k]),
            x0 + T((k + 1) * dx), y0 + 140 - T(25.5 * phase[k + 1]), 0,
            0x00FF00);
    }
    Text(x0 + 200, y0 - 40, "Phase");
    Line(x0 + 250, y0 - 30, x0 + 270, y0 - 30, 0, 0x00FF00);
    const double g = 200.0 / ampRange;
    double v[180];
    for (int k = 0; k < 180; k++) {
        v[k] = g * gain[k];
        if (!(v[k] >= -200.0))
            v[k] = -200.0;
        if (v[k] > 40.0)
            v[k] = 40.0;
    }
    for (int k = 0; k < 179; k++) {
        if ((k + 1) * dx >= 360.0)
            continue;
        Line(x0 + T(k * dx), y0 + 40 - T(v[k]), x0 + T((k + 1) * dx),
            y0 + 40 - T(v[k + 1]), 0, 0xFF0000);
    }
    Text(x0 + 100, y0 - 40, "Gain");
    Line(x0 + 140, y0 - 30, x0 + 160, y0 - 30, 0, 0xFF0000);

    const int count = Index();
    if (count == 0) {
        fprintf(stderr, "%s: more than 256 colours\n", argv[0]);
        return 1;
    }
    if (!WritePng(argv[2], count))
        return 1;
    return 0;
}
