/*
 * Checks the view's defaults, memory layout, runtime class, command map and, above all, what it
 * draws. The fixture lets the view draw into a recording surface, and the tests compare the
 * recorded texts, lines and pens with positions worked out apart from the view. Draw goes through
 * OnDraw, which shows the introduction until m_bReady is set and afterwards computes the response
 * anew on each paint; DrawGraph skips that step and feeds hand-made gain and phase arrays straight
 * into the drawing. An assert hook counts failures into a global that SetUp clears and TearDown
 * expects to be zero, so a test that provokes an assert has to reset the count itself.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/core/Diagnostics.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/RecordingSurface.h"
#include "res/resource.h"
#include "tests/support/KelpaViewHolder.h"
#include "tests/support/MovingAverageReference.h"
#include "tests/view/DefaultCurves.h"

namespace {

using afx::RecordedOperation;
using Ops = std::vector<RecordedOperation>;

// Upper left corner of the plot area, which is 360 units wide and 240 high. DrawGraph receives it
// as an argument, while OnDraw uses its own, so the tests of OnDraw also pin these two values.
constexpr int x0 = 100;
constexpr int y0 = 60;

// The hook is a plain function without a context argument, so its count has to live outside the
// fixture.
int g_nAsserts = 0;
// Returns after counting, so the code that asserted runs on and its result can still be checked.
void CountAssert(LPCSTR, int)
{
    ++g_nAsserts;
}

// Every test here checks that nothing asserted along the way.
class KelpaViewTest : public testing::Test {
protected:
    // Clears the count before installing the hook, and keeps the earlier hook so that TearDown can
    // put it back for tests outside this fixture.
    void SetUp() override
    {
        g_nAsserts = 0;
        m_pfnPrevious = AfxSetAssertHook(CountAssert);
    }
    void TearDown() override
    {
        AfxSetAssertHook(m_pfnPrevious);
        EXPECT_EQ(g_nAsserts, 0);
    }

    // Paints the way a window would, through OnDraw. The operations are returned by value because
    // the surface ends with this call.
    Ops Draw()
    {
        afx::RecordingSurface surface;
        CDC dc(&surface);
        m_holder.view.OnDraw(&dc);
        return surface.GetOperations();
    }

    // Bypasses OnDraw, so the graph appears whatever m_bReady says and the view's own tables play
    // no part. Both arrays must hold 180 entries, one for each sweep point.
    Ops DrawGraph(const double* gain, const double* phase)
    {
        afx::RecordingSurface surface;
        CDC dc(&surface);
        m_holder.view.DrawGraph(&dc, x0, y0, gain, phase);
        return surface.GetOperations();
    }

    CKelpaView& View() { return m_holder.view; }

    KelpaViewHolder m_holder;
    AFX_ASSERT_HOOK m_pfnPrevious = nullptr;
};

// T of the drawing rules, written out independently of the view.
int Trunc(double v)
{
    // The two guards come before the cast because converting a NaN or a value outside the 64-bit
    // range to an integer is undefined in C++. Both cases count as 0.
    if (std::isnan(v))
        return 0;
    if (std::fabs(v) >= 9223372036854775808.0)
        return 0;
    // Cuts toward zero and keeps the low 32 bits: 4294967301.7 becomes 4294967301 = 2^32 + 5 and
    // then 5, and -2.9 becomes -2.
    const long long n = static_cast<long long>(std::trunc(v));
    return static_cast<int>(static_cast<std::uint32_t>(n & 0xFFFFFFFFLL));
}

// The text written at (x, y).
const RecordedOperation& TextAt(const Ops& ops, int x, int y)
{
    // Takes the first text at exactly this position. The result refers into ops, so the caller has
    // to keep that vector alive while using it.
    for (const RecordedOperation& op : ops) {
        if (op.nKind == RecordedOperation::TextOut && op.at.logical.x == x
            && op.at.logical.y == y)
            return op;
    }
    // Static, so that the returned reference stays valid after a miss. The failure is recorded
    // without ending the test, and the caller goes on with an empty operation.
    static RecordedOperation none = {};
    ADD_FAILURE() << "no text at " << x << ", " << y;
    return none;
}

// The line pairs drawn with the pen of colour cr, as (x1, y1, x2, y2).
struct Segment {
    int x1, y1, x2, y2;
};

// Keeps the drawing order and selects by colour alone, whatever the pen's style, so a curve's
// legend line is among the results; CurveIn takes it out.
std::vector<Segment> LinesIn(const Ops& ops, COLORREF cr)
{
    std::vector<Segment> lines;
    for (std::size_t i = 0; i < ops.size(); i++) {
        const RecordedOperation& op = ops[i];
        if (op.nKind != RecordedOperation::LineTo || op.pen.crColor != cr)
            continue;
        lines.push_back({op.from.logical.x, op.from.logical.y, op.at.logical.x,
            op.at.logical.y});
    }
    return lines;
}

const COLORREF kPhase = RGB(0, 255, 0);
const COLORREF kGain = RGB(255, 0, 0);

// Whether a line of colour cr is its curve's legend line.
bool IsLegend(const Segment& s, COLORREF cr)
{
    // Both legend lines are 20 units long and lie 30 units above the plot area, where the curve
    // being tested has no segment of the same ends.
    const int nLeft = cr == kPhase ? x0 + 250 : x0 + 140;
    return s.x1 == nLeft && s.x2 == nLeft + 20 && s.y1 == y0 - 30
        && s.y2 == y0 - 30;
}

// Curve segments, without the legend line.
std::vector<Segment> CurveIn(const Ops& ops, COLORREF cr)
{
    std::vector<Segment> lines = LinesIn(ops, cr);
    // Searches from the back, so if several lines matched, the one drawn last would be taken.
    const auto legend = std::find_if(lines.rbegin(), lines.rend(),
        [cr](const Segment& s) { return IsLegend(s, cr); });
    EXPECT_NE(legend, lines.rend()) << "no legend line";
    // A reverse iterator's base() is the element after the one it points to, so stepping on once
    // first gives the legend itself: for a legend at index 179 of 180 lines, base() is the end and
    // next().base() is index 179. Without a match that step would run past rend(), hence the
    // check.
    if (legend != lines.rend())
        lines.erase(std::next(legend).base());
    return lines;
}

TEST_F(KelpaViewTest, ConstructionSetsTheDefaults)
{
    CKelpaView& v = View();
    EXPECT_EQ(v.m_bReady, 0);
    EXPECT_EQ(v.m_fs, 44100.0);
    EXPECT_EQ(v.m_ampRange, 100.0);
    EXPECT_EQ(v.m_freqRange, 22050.0);
    // Compared by bits, because the sweep's frequencies depend on this exact value: it is the
    // double for 3.14159, not the one nearest to pi.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v.m_pi), 0x400921F9F01B866EULL);
    EXPECT_EQ(v.m_tapN, 10);
    // An ordinary comparison would also accept -0.0; the bit pattern accepts positive zero alone.
    for (double h : v.m_h)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(h), 0u);
}

// The view holds its nine fields and nothing else: each follows the one
// before with no more than its alignment between them, the first follows
// the base class, and the object ends with the last.
TEST_F(KelpaViewTest, FieldsAreLaidOutInDeclarationOrderAndNothingElse)
{
    // Works with byte addresses because the fields' offsets are what is being tested. A field
    // added, removed or moved in the view has to be followed in the three parallel arrays below.
    CKelpaView& v = View();
    const char* addresses[] = {reinterpret_cast<const char*>(&v.m_bReady),
        reinterpret_cast<const char*>(&v.m_fs),
        reinterpret_cast<const char*>(&v.m_ampRange),
        reinterpret_cast<const char*>(&v.m_freqRange),
        reinterpret_cast<const char*>(&v.m_pi),
        reinterpret_cast<const char*>(&v.m_tapN),
        reinterpret_cast<const char*>(&v.m_h),
        reinterpret_cast<const char*>(&v.m_gain),
        reinterpret_cast<const char*>(&v.m_phase)};
    for (std::size_t i = 1; i < std::size(addresses); i++)
        EXPECT_LT(addresses[i - 1], addresses[i]) << i;
    EXPECT_EQ(sizeof(v.m_h), 100 * sizeof(double));
    EXPECT_EQ(sizeof(v.m_gain), 400 * sizeof(double));
    EXPECT_EQ(sizeof(v.m_phase), 400 * sizeof(double));

    const std::size_t sizes[] = {sizeof(int), sizeof(double), sizeof(double),
        sizeof(double), sizeof(double), sizeof(int), sizeof(v.m_h),
        sizeof(v.m_gain), sizeof(v.m_phase)};
    const std::size_t alignments[] = {alignof(int), alignof(double),
        alignof(double), alignof(double), alignof(double), alignof(int),
        alignof(double), alignof(double), alignof(double)};
    // Rounds n up to the next multiple of nAlign: for 12 and 8, (12 + 7) / 8 * 8 = 16, while 16
    // stays 16.
    const auto roundUp = [](std::size_t n, std::size_t nAlign) {
        return (n + nAlign - 1) / nAlign * nAlign;
    };
    const char* pObject = reinterpret_cast<const char*>(&v);
    // At most, not exactly, the size of the base class: a compiler may place the first field in
    // padding at the end of CView.
    EXPECT_LE(static_cast<std::size_t>(addresses[0] - pObject), sizeof(CView));
    std::size_t nEnd = addresses[0] - pObject + sizes[0];
    // Carries the end of the previous field along. After the int m_tapN, for example, the doubles
    // of m_h must begin at the next multiple of their alignment, and a larger gap would mean
    // another field in between.
    for (std::size_t i = 1; i < std::size(addresses); i++) {
        const std::size_t nOffset = addresses[i] - pObject;
        EXPECT_EQ(nOffset, roundUp(nEnd, alignments[i])) << i;
        nEnd = nOffset + sizes[i];
    }
    // Nothing may follow m_phase except the padding that rounds the object up to its own
    // alignment.
    EXPECT_EQ(sizeof(CKelpaView), roundUp(nEnd, alignof(CKelpaView)));
}

TEST_F(KelpaViewTest, RuntimeClassCreatesAViewWithTheDefaults)
{
    const CRuntimeClass* pClass = RUNTIME_CLASS(CKelpaView);
    EXPECT_STREQ(pClass->m_lpszClassName, "CKelpaView");
    EXPECT_EQ(pClass->m_nObjectSize, static_cast<int>(sizeof(CKelpaView)));
    // 0xFFFF is the schema number MFC gives to classes that can be created at run time but not
    // serialized.
    EXPECT_EQ(pClass->m_wSchema, 0xFFFFu);
    EXPECT_EQ(pClass->m_pBaseClass, RUNTIME_CLASS(CView));
    EXPECT_EQ(pClass->m_pNextClass, nullptr);
    // CreateObject hands over a new object that the caller owns; the smart pointer deletes it
    // through CObject.
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetRuntimeClass(), pClass);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CView)));
    auto* pView = static_cast<CKelpaView*>(pObject.get());
    EXPECT_EQ(pView->m_tapN, 10);
    EXPECT_EQ(pView->m_freqRange, 22050.0);
}

TEST_F(KelpaViewTest, GetDocumentAnswersTheBoundDocument)
{
    EXPECT_EQ(View().GetDocument(), m_holder.pDocument.get());
}

TEST_F(KelpaViewTest, GetDocumentReportsAViewWithoutDocument)
{
    // A view without a document must assert exactly once and still return null rather than a stray
    // pointer.
    CTestKelpaView orphan;
    EXPECT_EQ(orphan.GetDocument(), nullptr);
    EXPECT_EQ(g_nAsserts, 1);
    // The assert was expected, so the count is cleared before TearDown demands zero.
    g_nAsserts = 0;
}

// Opens the view's protected message map and handlers to the tests by deriving from it.
class CTestMapView : public CTestKelpaView {
public:
    static const AFX_MSGMAP* Map() { return GetThisMessageMap(); }
    static auto BaseMap() { return &CView::GetThisMessageMap; }
    static void (CCmdTarget::*Handler(int n))()
    {
        // Naming the handlers through the derived class is what grants access to them; the
        // pointers still have type CKelpaView::*. The index n runs from 0 to 2, in the order of
        // the first three map entries.
        void (CKelpaView::*handlers[])() = {
            &CTestMapView::OnTapn, &CTestMapView::OnScale, &CTestMapView::OnFs};
        // The map stores its handlers as members of CCmdTarget, so the pointers are cast to that
        // type before they can be compared.
        return static_cast<void (CCmdTarget::*)()>(handlers[n]);
    }
};

TEST_F(KelpaViewTest, MessageMapHoldsTheSixCommandsInOrder)
{
    const AFX_MSGMAP* pMap = CTestMapView::Map();
    ASSERT_NE(pMap, nullptr);
    const AFX_MSGMAP_ENTRY* e = pMap->lpEntries;
    // The order matters here: the first three entries lead to the view's own handlers, the next
    // two to the same CView print handler and the last to print preview.
    const UINT ids[] = {ID_TAPN, ID_SCALE, ID_FS, ID_FILE_PRINT,
        ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW};
    EXPECT_EQ(ids[0], 32771u);
    EXPECT_EQ(ids[3], 57607u);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(e[i].nMessage, static_cast<UINT>(WM_COMMAND)) << i;
        EXPECT_EQ(e[i].nCode, static_cast<UINT>(CN_COMMAND)) << i;
        EXPECT_EQ(e[i].nID, ids[i]) << i;
        // Equal first and last numbers make an entry stand for a single command instead of a
        // range.
        EXPECT_EQ(e[i].nLastID, ids[i]) << i;
        EXPECT_EQ(e[i].nSig, static_cast<UINT>(AfxSigCmd_v)) << i;
    }
    // The map is searched entry by entry up to this end marker, so it must directly follow the six
    // commands.
    EXPECT_EQ(e[6].nSig, static_cast<UINT>(AfxSig_end));
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(e[i].pfn.pfn_v == CTestMapView::Handler(i)) << i;
    const auto print = static_cast<void (CCmdTarget::*)()>(&CView::OnFilePrint);
    const auto preview
        = static_cast<void (CCmdTarget::*)()>(&CView::OnFilePrintPreview);
    EXPECT_TRUE(e[3].pfn.pfn_v == print);
    EXPECT_TRUE(e[4].pfn.pfn_v == print);
    EXPECT_TRUE(e[5].pfn.pfn_v == preview);
    EXPECT_EQ(pMap->pfnGetBaseMap, CTestMapView::BaseMap());
}

TEST_F(KelpaViewTest, CommandsFindTheirHandlersAndOthersGoOn)
{
    CKelpaView& v = View();
    const UINT ids[] = {ID_TAPN, ID_SCALE, ID_FS, ID_FILE_PRINT,
        ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW};
    for (UINT id : ids) {
        AFX_CMDHANDLERINFO info;
        // Given an info structure, OnCmdMsg reports the handler it finds instead of calling it, so
        // no dialog opens and nothing is printed here.
        EXPECT_TRUE(v.OnCmdMsg(id, CN_COMMAND, nullptr, &info)) << id;
        EXPECT_EQ(info.pTarget, &v) << id;
    }
    AFX_CMDHANDLERINFO info;
    // Print setup is missing from the view's map, and a false result shows that the search found
    // no handler for it.
    EXPECT_FALSE(v.OnCmdMsg(ID_FILE_PRINT_SETUP, CN_COMMAND, nullptr, &info));
}

TEST_F(KelpaViewTest, NotReadyWritesTheFiveIntroductoryLinesOnly)
{
    // A marker value in the gain table: if the paint computed a response in spite of m_bReady
    // being 0, the 123 would be overwritten.
    for (double& g : View().m_gain)
        g = 123.0;
    const Ops ops = Draw();
    // The count covers operations of every kind, so it also rules out lines and pen changes.
    ASSERT_EQ(ops.size(), 5u);
    const char* texts[] = {"Kelpa.exe", "移動平均フィルタの周波数特性。",
        "振り幅特性と位相特性を描画します。",
        "「移動平均」→「タップ数」を選択してください。"};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(ops[i].nKind, RecordedOperation::TextOut) << i;
        EXPECT_EQ(ops[i].at.logical.x, 50) << i;
        EXPECT_EQ(ops[i].at.logical.y, 50 + 30 * i) << i;
        if (i < 4) {
            EXPECT_STREQ(ops[i].strText, texts[i]) << i;
        }
    }
    // The credit is one short line of its own.
    EXPECT_FALSE(ops[4].strText.IsEmpty());
    EXPECT_EQ(ops[4].strText.Find('\n'), -1);
    EXPECT_LT(ops[4].strText.GetLength(), 60);
    // Nothing was computed.
    EXPECT_EQ(View().m_h[0], 0.0);
    EXPECT_EQ(View().m_gain[0], 123.0);
}

// The graph at the defaults as a picture: what each layer holds, and the
// layers in the order they cover one another. Within a layer the order of
// drawing changes no pixel, so it is left free.
class DefaultGraph : public KelpaViewTest {
protected:
    // The enumerators stand in painting order, and the layer test compares them as numbers, so a
    // new layer has to go in at its place in that order. Other collects whatever fits no layer and
    // fails that test.
    enum Layer { Labels, Grid, Reference, Frame, PhaseCurve, GainCurve, Other };

    struct Line {
        int x1, y1, x2, y2;
        // Compares member by member, x1 first, so sorting the lines of a curve that runs to the
        // right puts them in the order of its sweep points.
        auto operator<=>(const Line&) const = default;
    };
    struct Text {
        int x, y;
        std::string text;
        auto operator<=>(const Text&) const = default;
    };

    void SetUp() override
    {
        KelpaViewTest::SetUp();
        View().m_bReady = 1;
        // Counts the live GDI objects around the paint: a pen that the drawing created and did not
        // release would leave the number higher.
        const int nLive = afx::GetLiveGdiObjectCount();
        m_ops = Draw();
        EXPECT_EQ(afx::GetLiveGdiObjectCount(), nLive);
    }

    // Sorts an operation into its layer by what it looks like: texts by position and wording,
    // lines by the width, style and colour of their pen.
    static Layer LayerOf(const RecordedOperation& op)
    {
        if (op.nKind == RecordedOperation::TextOut) {
            // The two legend words are drawn together with their curves, so they belong to the
            // curve layers and not to the scale texts.
            const Text text = TextOf(op);
            if (text == Text{x0 + 200, y0 - 40, "Phase"})
                return PhaseCurve;
            if (text == Text{x0 + 100, y0 - 40, "Gain"})
                return GainCurve;
            return Labels;
        }
        const afx::SurfacePen& pen = op.pen;
        if (pen.nWidth != 1)
            return Other;
        if (pen.nStyle == PS_DOT && pen.crColor == RGB(100, 100, 100))
            return Grid;
        if (pen.nStyle == PS_DOT && pen.crColor == RGB(50, 50, 50))
            return Reference;
        if (pen.nStyle != PS_SOLID)
            return Other;
        // The frame takes the pen the device context was given: a fresh
        // one's black pen.
        if (pen.crColor == RGB(0, 0, 0))
            return Frame;
        if (pen.crColor == kPhase)
            return PhaseCurve;
        if (pen.crColor == kGain)
            return GainCurve;
        return Other;
    }

    static Text TextOf(const RecordedOperation& op)
    {
        return {op.at.logical.x, op.at.logical.y, op.strText.Str()};
    }

    // The lines of a layer, sorted, each from where it starts to where it
    // ends: a line leaves out its end point, so its direction is part of
    // the picture.
    std::vector<Line> LinesOf(Layer layer) const
    {
        std::vector<Line> lines;
        for (const RecordedOperation& op : m_ops) {
            if (op.nKind == RecordedOperation::LineTo && LayerOf(op) == layer)
                lines.push_back({op.from.logical.x, op.from.logical.y,
                    op.at.logical.x, op.at.logical.y});
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    std::vector<Text> TextsOf(Layer layer) const
    {
        std::vector<Text> texts;
        for (const RecordedOperation& op : m_ops) {
            if (op.nKind == RecordedOperation::TextOut && LayerOf(op) == layer)
                texts.push_back(TextOf(op));
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    // A curve's segments without its legend line, by sweep point.
    std::vector<Line> CurveOf(Layer layer, const Line& legend) const
    {
        // Sorting mixes the legend in among the segments. The gain's legend starts at x0 + 140,
        // just like segment 70, and comes right before it because its y is smaller; once it is
        // erased, index k is segment k again.
        std::vector<Line> lines = LinesOf(layer);
        const auto it = std::find(lines.begin(), lines.end(), legend);
        EXPECT_NE(it, lines.end()) << "no legend line";
        if (it != lines.end())
            lines.erase(it);
        return lines;
    }

    Ops m_ops;
};

TEST_F(DefaultGraph, LayersCoverOneAnotherInTheirOrder)
{
    // Scale texts, grid, reference lines over the grid, the frame over
    // both, then the phase curve with its legend and the gain curve with
    // its legend over everything.
    int nLayer = Labels;
    for (std::size_t i = 0; i < m_ops.size(); i++) {
        const RecordedOperation& op = m_ops[i];
        // Pen selections and other changes of state put no pixels on the picture and have no
        // layer.
        if (op.nKind != RecordedOperation::TextOut
            && op.nKind != RecordedOperation::LineTo)
            continue;
        const Layer layer = LayerOf(op);
        ASSERT_NE(layer, Other) << "operation " << i;
        // The layer may stay the same or move up. A grid line after the frame, for instance, would
        // step from Frame back to Grid and fail.
        ASSERT_GE(layer, nLayer) << "operation " << i;
        nLayer = layer;
    }
    EXPECT_EQ(nLayer, GainCurve);
    // The pen the graph was entered with is the one left selected.
    ASSERT_FALSE(m_ops.empty());
    EXPECT_EQ(m_ops.back().nKind, RecordedOperation::SelectPen);
    EXPECT_EQ(m_ops.back().pen.crColor, RGB(0, 0, 0));
}

TEST_F(DefaultGraph, ScaleTextsStandWhereTheLayoutPutsThem)
{
    // The gain scale follows from the range of 100 dB: a fifth of it, 20.0, at the top, minus half
    // of it in the middle and minus all of it at the bottom. The frequency scale shows 0, half and
    // all of 22050 Hz.
    std::vector<Text> expected = {
        {x0 - 50, y0 - 28, "Gain [dB]"},
        {x0 - 50, y0 - 8, " 20.0"},
        {x0 - 30, y0 + 32, "  0"},
        {x0 - 60, y0 + 132, "- 50.0"},
        {x0 - 60, y0 + 225, "-100.0"},
        {x0 + 350, y0 - 28, "Phase [rad]"},
        {x0 + 370, y0 + 52, "  pi "},
        {x0 + 370, y0 + 92, " pi/2"},
        {x0 + 370, y0 + 132, "   0 "},
        {x0 + 370, y0 + 172, "-pi/2"},
        {x0 + 370, y0 + 212, " -pi "},
        {x0 - 50, y0 + 250, "     0.000"},
        {x0 + 140, y0 + 250, " 11025.000"},
        {x0 + 320, y0 + 250, " 22050.000"},
        {x0 + 400, y0 + 250, "[Hz]"},
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TextsOf(Labels), expected);
    EXPECT_EQ(
        TextsOf(PhaseCurve), (std::vector<Text>{{x0 + 200, y0 - 40, "Phase"}}));
    EXPECT_EQ(
        TextsOf(GainCurve), (std::vector<Text>{{x0 + 100, y0 - 40, "Gain"}}));
}

TEST_F(DefaultGraph, GridReferenceLinesAndFrameAreThoseOfTheLayout)
{
    std::vector<Line> grid;
    // Twelve rows of 20 units and ten columns of 36 units fill the area of 240 x 360; with both
    // outer edges included that makes 13 + 11 = 24 lines.
    for (int k = 0; k <= 12; k++)
        grid.push_back({x0, y0 + 20 * k, x0 + 360, y0 + 20 * k});
    for (int k = 0; k <= 10; k++)
        grid.push_back({x0 + 36 * k, y0, x0 + 36 * k, y0 + 240});
    std::sort(grid.begin(), grid.end());
    EXPECT_EQ(LinesOf(Grid), grid);

    // The horizontal line marks 0 dB, 40 units below the top; the vertical one marks the middle of
    // the frequency axis.
    std::vector<Line> reference = {
        {x0, y0 + 40, x0 + 360, y0 + 40}, {x0 + 180, y0, x0 + 180, y0 + 240}};
    std::sort(reference.begin(), reference.end());
    EXPECT_EQ(LinesOf(Reference), reference);

    std::vector<Line> frame
        = {{x0, y0, x0 + 360, y0}, {x0, y0 + 240, x0 + 360, y0 + 240},
            {x0, y0, x0, y0 + 240}, {x0 + 360, y0, x0 + 360, y0 + 240}};
    std::sort(frame.begin(), frame.end());
    EXPECT_EQ(LinesOf(Frame), frame);
}

// Where the response puts sweep point k on each curve, worked out from the
// closed form rather than the engine: the gain 2 units a dB up from
// y0 + 40, held between y0 and y0 + 240, the phase folded into +-pi/2 and
// 25.5 units a radian up from y0 + 140.
struct ReferencePoint {
    double dGainY;
    double dPhaseY;
};

ReferencePoint ReferenceAt(int k)
{
    // The frequency of sweep point k, in radians per sample. It uses the view's 3.14159 and its
    // offset of 0.001, so point 0 lies at 0.001 and not at zero.
    const long double w = k * 3.14159L / 180 + 0.001L;
    const long double dB = 10 * std::log10(reference::PowerGain(10, w));
    // The remainder to the nearest multiple of pi lies between -pi/2 and pi/2. A phase of -2.0
    // becomes -2.0 + 3.1416 = 1.1416, which is drawn 25.5 x 1.1416 = 29.1 units above y0 + 140.
    const long double folded
        = std::remainder(reference::Phase(10, w), reference::kPi);
    // Twice the gain, held between 200 units down and 40 up: -13 dB gives -26 and thus y0 + 66,
    // while -120 dB is held at -200 and lands on the lower edge, y0 + 240.
    const long double gain = std::clamp(2 * dB, -200.0L, 40.0L);
    return {static_cast<double>(y0 + 40 - gain),
        static_cast<double>(y0 + 140 - 25.5L * folded)};
}

TEST_F(DefaultGraph, CurvesJoinTheSweepPointsWhereTheResponseLies)
{
    const struct {
        Layer layer;
        Line legend;
    } curves[] = {{PhaseCurve, {x0 + 250, y0 - 30, x0 + 270, y0 - 30}},
        {GainCurve, {x0 + 140, y0 - 30, x0 + 160, y0 - 30}}};
    for (const auto& c : curves) {
        SCOPED_TRACE(c.layer == PhaseCurve ? "phase" : "gain");
        const std::vector<Line> segments = CurveOf(c.layer, c.legend);
        // Points 0 to 179, 2 units apart: every segment ends left of the
        // plot area's right edge.
        ASSERT_EQ(segments.size(), 179u);
        for (int k = 0; k < 179; k++) {
            const Line& s = segments[k];
            // The segments must start at consecutive points and join without gaps, which is what
            // lets yAt below read one y for each point.
            ASSERT_EQ(s.x1, x0 + 2 * k);
            ASSERT_EQ(s.x2, x0 + 2 * (k + 1));
            if (k > 0) {
                ASSERT_EQ(s.y1, segments[k - 1].y2) << "gap at point " << k;
            }
        }
        // 179 segments join 180 points, so the last point has no segment starting at it and is
        // read from the end of segment 178.
        auto yAt = [&](int k) {
            return k < 179 ? segments[k].y1 : segments[178].y2;
        };
        // Exactly where the independent values put them, and within the
        // unit that truncation can give everywhere else.
        for (const viewtest::CurvePoint& point : viewtest::kDefaultCurvePoints)
            EXPECT_EQ(yAt(point.k),
                c.layer == PhaseCurve ? point.nPhaseY : point.nGainY)
                << point.k;
        for (int k = 0; k < 180; k++) {
            const ReferencePoint r = ReferenceAt(k);
            EXPECT_NEAR(
                yAt(k), c.layer == PhaseCurve ? r.dPhaseY : r.dGainY, 1.0)
                << k;
        }
    }

    // The engine ran on this paint: 10 taps of 0.1.
    EXPECT_EQ(View().m_h[9], 0.1);
    // The coefficient after the last one in use keeps the zero the view was built with.
    EXPECT_EQ(View().m_h[10], 0.0);
}

// Paints with 20 taps and then with 5, and compares the second picture with that of a view that
// has known nothing but 5. Left-over coefficients may stay in the table but must not influence the
// curves.
TEST_F(KelpaViewTest, EveryPaintRecomputesFromTheCurrentTapCount)
{
    CKelpaView& v = View();
    v.m_bReady = 1;
    v.m_tapN = 20;
    const Ops twenty = Draw();
    v.m_tapN = 5;
    const Ops five = Draw();
    EXPECT_EQ(v.m_h[4], 0.2);
    // Coefficients 5 to 19 still hold 1/20 = 0.05 from the first paint, because a smaller count
    // overwrites just the ones it uses.
    EXPECT_EQ(v.m_h[5], 0.05);
    EXPECT_EQ(v.m_h[19], 0.05);

    KelpaViewHolder fresh;
    fresh.view.m_bReady = 1;
    fresh.view.m_tapN = 5;
    afx::RecordingSurface surface;
    CDC dc(&surface);
    fresh.view.OnDraw(&dc);
    for (COLORREF cr : {kGain, kPhase}) {
        const std::vector<Segment> a = CurveIn(five, cr);
        const std::vector<Segment> b = CurveIn(surface.GetOperations(), cr);
        const std::vector<Segment> c = CurveIn(twenty, cr);
        ASSERT_EQ(a.size(), 179u);
        ASSERT_EQ(b.size(), 179u);
        int nDiffering = 0;
        for (std::size_t k = 0; k < a.size(); k++) {
            EXPECT_EQ(a[k].y1, b[k].y1) << k;
            EXPECT_EQ(a[k].y2, b[k].y2) << k;
            nDiffering += a[k].y1 != c[k].y1;
        }
        // Makes sure the comparison means something: the curves for 20 and for 5 taps must really
        // differ at more than 50 of the 179 segment starts.
        EXPECT_GT(nDiffering, 50);
    }
}

TEST_F(KelpaViewTest, EntryPenDrawsTheFrameAndIsSelectedAtTheEnd)
{
    afx::RecordingSurface surface;
    CDC dc(&surface);
    // A colour found nowhere else in the graph, so the lines drawn with the pen the view was
    // entered with can be told apart.
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* pStock = dc.SelectObject(&blue);
    View().m_bReady = 1;
    View().OnDraw(&dc);
    EXPECT_EQ(dc.GetCurrentPen(), &blue);
    const Ops& ops = surface.GetOperations();
    EXPECT_EQ(LinesIn(ops, RGB(0, 0, 255)).size(), 4u);
    EXPECT_EQ(ops.back().nKind, RecordedOperation::SelectPen);
    EXPECT_EQ(ops.back().pen.crColor, RGB(0, 0, 255));
    // blue is declared after dc and therefore destroyed first, so the stock pen has to be selected
    // again before the test ends.
    dc.SelectObject(pStock);
}

// Crafted response arrays drive DrawGraph straight through its edge cases.
struct GraphCase {
    // One setting for DrawGraph and the picture it must give. Sweep points lie fs / freqRange
    // units apart, and a segment is drawn while its end lies left of 360: at 44100 / 11025 = 4
    // units, segment 88 ends at 356, and the next would end at 360 and is left out, which gives
    // 89.
    const char* name;
    double fs;
    double freqRange;
    double ampRange;
    double gain;            // every point's gain
    double phase;           // every point's phase
    int nSegments;          // per curve
    int nLastEndX;          // x of the last segment's end, relative to x0
    // The gain lies at 40 - gain x 200 / ampRange, held between 0 and 240 and cut to a whole unit:
    // -50 dB at a range of 100 gives 40 + 100 = 140. The phase lies at 140 - 25.5 x phase and is
    // not held, so a phase of 100 ends up at 140 - 2550.
    int nGainY;             // y of the gain curve, relative to y0
    int nPhaseY;            // y of the phase curve, relative to y0
    // The minus sign of the second and third text is fixed and the number follows it, so a range
    // of -100 reads "--50.0" and "--100.0".
    const char* labels[5];  // texts 2, 4, 5, 13 and 14
};

// GoogleTest finds this function by the type of its argument and uses it to show a failing case by
// name instead of as raw bytes.
void PrintTo(const GraphCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the parameter through WithParamInterface because KelpaViewTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class KelpaViewGraph : public KelpaViewTest,
                       public testing::WithParamInterface<GraphCase> { };

TEST_P(KelpaViewGraph, DrawsWhatTheRulesGive)
{
    const GraphCase& c = GetParam();
    CKelpaView& v = View();
    v.m_fs = c.fs;
    v.m_freqRange = c.freqRange;
    v.m_ampRange = c.ampRange;
    // Exactly 180 entries each: reading past them is caught by the
    // sanitizer build.
    std::vector<double> gain(180, c.gain);
    std::vector<double> phase(180, c.phase);
    const Ops ops = DrawGraph(gain.data(), phase.data());

    // Texts, grid, reference, frame and both legends (CurveIn) are always
    // there.
    int nTexts = 0;
    for (const RecordedOperation& op : ops)
        nTexts += op.nKind == RecordedOperation::TextOut;
    EXPECT_EQ(nTexts, 17);
    EXPECT_EQ(LinesIn(ops, RGB(100, 100, 100)).size(), 24u);
    EXPECT_EQ(LinesIn(ops, RGB(50, 50, 50)).size(), 2u);
    EXPECT_EQ(LinesIn(ops, RGB(0, 0, 0)).size(), 4u);

    // These five texts change with the ranges; the other scale texts and the legend words are
    // covered by the count of 17 above.
    EXPECT_STREQ(TextAt(ops, x0 - 50, y0 - 8).strText, c.labels[0]);
    EXPECT_STREQ(TextAt(ops, x0 - 60, y0 + 132).strText, c.labels[1]);
    EXPECT_STREQ(TextAt(ops, x0 - 60, y0 + 225).strText, c.labels[2]);
    EXPECT_STREQ(TextAt(ops, x0 + 140, y0 + 250).strText, c.labels[3]);
    EXPECT_STREQ(TextAt(ops, x0 + 320, y0 + 250).strText, c.labels[4]);

    for (COLORREF cr : {kPhase, kGain}) {
        std::vector<Segment> curve = CurveIn(ops, cr);
        ASSERT_EQ(static_cast<int>(curve.size()), c.nSegments);
        if (curve.empty())
            continue;
        // In the direction the curve runs, whatever order it was drawn in.
        const bool bLeftwards = c.nLastEndX < 0;
        // With a spacing of zero every segment starts at the same x and the sort has nothing to
        // decide, but the checks below hold in any order.
        std::sort(curve.begin(), curve.end(),
            [bLeftwards](const Segment& a, const Segment& b) {
                return bLeftwards ? a.x1 > b.x1 : a.x1 < b.x1;
            });
        // After the sort the last element is the end of the curve, on the left side when the
        // spacing is negative.
        EXPECT_EQ(curve.back().x2, x0 + c.nLastEndX);
        const int nY = cr == kGain ? c.nGainY : c.nPhaseY;
        for (const Segment& s : curve) {
            ASSERT_EQ(s.y1, y0 + nY);
            ASSERT_EQ(s.y2, y0 + nY);
        }
        // Each segment starts where the one before it ended.
        for (std::size_t k = 1; k < curve.size(); k++)
            ASSERT_EQ(curve[k].x1, curve[k - 1].x2) << k;
    }
}

const double kInf = std::numeric_limits<double>::infinity();
// Spacing and gain can also turn into NaN inside the drawing, as 0 / 0 does. A NaN gain is held at
// the lower edge, and a NaN offset counts as 0.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// A quarter turn is 25.5 x 1.5708 = 40.06 units, cut to 40, which puts the phase curve at 140 - 40
// = 100 or 140 + 40 = 180.
const double kHalfPi = 1.5707963267948966;

// The cases differ in how the spacing behaves. A frequency range of 0 makes it infinite, so the
// first segment already ends beyond the edge and none is drawn; with both values 0 it is NaN,
// which stops nothing, and all 179 segments are drawn at offset 0. The cut labels each end after
// 15 characters.
INSTANTIATE_TEST_SUITE_P(EdgeCases, KelpaViewGraph,
    testing::Values(
        GraphCase{"Defaults", 44100, 22050, 100, -50, 0, 179, 358, 140, 140,
            {" 20.0", "- 50.0", "-100.0", " 11025.000", " 22050.000"}},
        GraphCase{"SpacingOne", 44100, 44100, 100, -10, 0, 179, 179, 60, 140,
            {" 20.0", "- 50.0", "-100.0", " 22050.000", " 44100.000"}},
        GraphCase{"SpacingFour", 44100, 11025, 100, -10, 0, 89, 356, 60, 140,
            {" 20.0", "- 50.0", "-100.0", "  5512.500", " 11025.000"}},
        GraphCase{"SpacingNotWhole", 44100, 20000, 100, -10, 0, 163, 359, 60,
            140, {" 20.0", "- 50.0", "-100.0", " 10000.000", " 20000.000"}},
        GraphCase{"FrequencyRangeZero", 44100, 0, 100, -10, 0, 0, 0, 0, 0,
            {" 20.0", "- 50.0", "-100.0", "     0.000", "     0.000"}},
        GraphCase{"SamplingZero", 0, 22050, 100, -10, 0, 179, 0, 60, 140,
            {" 20.0", "- 50.0", "-100.0", " 11025.000", " 22050.000"}},
        GraphCase{"BothZero", 0, 0, 100, -10, 0, 179, 0, 60, 140,
            {" 20.0", "- 50.0", "-100.0", "     0.000", "     0.000"}},
        GraphCase{"SamplingNegative", -44100, 22050, 100, -10, 0, 179, -358, 60,
            140, {" 20.0", "- 50.0", "-100.0", " 11025.000", " 22050.000"}},
        GraphCase{"FrequencyRangeNegative", 44100, -22050, 100, -10, 0, 179,
            -358, 60, 140,
            {" 20.0", "- 50.0", "-100.0", "-11025.000", "-22050.000"}},
        GraphCase{"AmpRangeZeroNegativeGain", 44100, 22050, 0, -0.5, 0, 179,
            358, 240, 140,
            {"  0.0", "-  0.0", "-  0.0", " 11025.000", " 22050.000"}},
        GraphCase{"AmpRangeZeroPositiveGain", 44100, 22050, 0, 0.5, 0, 179, 358,
            0, 140, {"  0.0", "-  0.0", "-  0.0", " 11025.000", " 22050.000"}},
        GraphCase{"AmpRangeZeroZeroGain", 44100, 22050, 0, 0, 0, 179, 358, 240,
            140, {"  0.0", "-  0.0", "-  0.0", " 11025.000", " 22050.000"}},
        GraphCase{"AmpRangeNegativeMirrors", 44100, 22050, -100, -10, 0, 179,
            358, 20, 140,
            {"-20.0", "--50.0", "--100.0", " 11025.000", " 22050.000"}},
        GraphCase{"AmpRangeHuge", 44100, 22050, 1e6, -4000, 0, 179, 358, 40,
            140,
            {"200000.0", "-500000.0", "-1000000.0", " 11025.000",
                " 22050.000"}},
        GraphCase{"AmpRangeTiny", 44100, 22050, 1e-3, -0.0011, 0, 179, 358, 240,
            140, {"  0.0", "-  0.0", "-  0.0", " 11025.000", " 22050.000"}},
        GraphCase{"MinusInfinityHeldLow", 44100, 22050, 100, -kInf, 0, 179, 358,
            240, 140,
            {" 20.0", "- 50.0", "-100.0", " 11025.000", " 22050.000"}},
        GraphCase{"MinusInfinityMirroredHigh", 44100, 22050, -100, -kInf, 0,
            179, 358, 0, 140,
            {"-20.0", "--50.0", "--100.0", " 11025.000", " 22050.000"}},
        GraphCase{"GainAtLowerLimitStays", 44100, 22050, 100, -100, 0, 179, 358,
            240, 140,
            {" 20.0", "- 50.0", "-100.0", " 11025.000", " 22050.000"}},
        GraphCase{"GainAtUpperLimitStays", 44100, 22050, 100, 20, 0, 179, 358,
            0, 140, {" 20.0", "- 50.0", "-100.0", " 11025.000", " 22050.000"}},
        GraphCase{"GainAboveUpperLimitHeld", 44100, 22050, 100, 20.5, 0, 179,
            358, 0, 140,
            {" 20.0", "- 50.0", "-100.0", " 11025.000", " 22050.000"}},
        GraphCase{"GainNotANumberHeldLow", 44100, 22050, 100, kNaN, 0, 179, 358,
            240, 140,
            {" 20.0", "- 50.0", "-100.0", " 11025.000", " 22050.000"}},
        GraphCase{"PhasePlusHalfPi", 44100, 22050, 100, -10, kHalfPi, 179, 358,
            60, 100, {" 20.0", "- 50.0", "-100.0", " 11025.000", " 22050.000"}},
        GraphCase{"PhaseMinusHalfPi", 44100, 22050, 100, -10, -kHalfPi, 179,
            358, 60, 180,
            {" 20.0", "- 50.0", "-100.0", " 11025.000", " 22050.000"}},
        GraphCase{"PhaseNotANumber", 44100, 22050, 100, -10, kNaN, 179, 358, 60,
            140, {" 20.0", "- 50.0", "-100.0", " 11025.000", " 22050.000"}},
        GraphCase{"PhaseNotLimited", 44100, 22050, 100, -10, 100, 179, 358, 60,
            140 - 2550,
            {" 20.0", "- 50.0", "-100.0", " 11025.000", " 22050.000"}},
        GraphCase{"SpacingBeyondSixtyFourBits", -1e300, 1, 100, -10, 0, 179, 0,
            60, 140, {" 20.0", "- 50.0", "-100.0", "     0.500", "     1.000"}},
        // A label that would be longer than its buffer shows cut short.
        GraphCase{"LabelsCutToTheirBuffers", 44100, 1e20, 1e300, -10, 0, 179, 0,
            40, 140,
            {"200000000000000", "-50000000000000", "-10000000000000",
                "500000000000000", "100000000000000"}}),
    [](const testing::TestParamInfo<GraphCase>& info) {
        // GoogleTest builds the test's name from this, so the names must be unique and made of
        // letters, digits and underscores.
        return std::string(info.param.name);
    });

TEST_F(KelpaViewTest, HugeOffsetsKeepTheirLowThirtyTwoBits)
{
    CKelpaView& v = View();
    // The spacing becomes -10^12 units. Because it is negative, every segment ends left of the
    // right edge and all 179 are drawn, however far their offsets exceed 32 bits.
    v.m_fs = -1e12;
    v.m_freqRange = 1;
    std::vector<double> gain(180, -10.0);
    std::vector<double> phase(180, 0.0);
    const std::vector<Segment> curve
        = CurveIn(DrawGraph(gain.data(), phase.data()), kGain);
    ASSERT_EQ(curve.size(), 179u);
    EXPECT_EQ(curve[0].x1, x0);
    // -10^12 truncated to 64 bits keeps 727379968 in its low 32 bits.
    EXPECT_EQ(curve[0].x2, x0 + 727379968);
    EXPECT_EQ(curve[1].x2, x0 + 1454759936);
    for (int k = 0; k < 179; k++)
        ASSERT_EQ(curve[k].x2,
            static_cast<int>(
                x0 + static_cast<std::int64_t>(Trunc(-1e12 * (k + 1)))))
            << k;
}

}  // namespace
