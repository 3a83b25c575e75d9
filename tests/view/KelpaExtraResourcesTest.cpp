// The view's own resource module: Japanese, beside the program's module and
// sharing no resource or string id with it, so that the program's resources
// stay exactly as Kelpa.rc makes them.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "framework/resources/ResourceFile.h"
#include "framework/resources/ResourceModule.h"
#include "framework/resources/StringTable.h"
#include "res/KelpaExtra.h"
#include "view/GraphHooks.h"

namespace {

using namespace afx;

// Every string of a module, by id.
std::map<UINT, std::u16string> Strings(const ResourceFile& module)
{
    std::map<UINT, std::u16string> strings;
    for (const ResourceEntry& entry : module.Entries()) {
        if (!entry.type.Is(RT_STRING))
            continue;
        std::array<std::u16string, 16> block;
        EXPECT_TRUE(ParseStringBlock(entry.data, block));
        for (UINT i = 0; i < 16; ++i) {
            if (!block[i].empty())
                strings[(entry.name.nId - 1u) * 16 + i] = block[i];
        }
    }
    return strings;
}

std::set<UINT> StringIds(const ResourceFile& module)
{
    std::set<UINT> ids;
    for (const auto& [nID, text] : Strings(module))
        ids.insert(nID);
    return ids;
}

TEST(KelpaExtraResources, AJapaneseModuleOfTheirOwnThatSharesNoId)
{
    RegisterGraphAdditions();  // as the program starts
    // The program's, the view's, the framework's.
    const std::vector<const ResourceFile*> chain = ResourceModules();
    ASSERT_EQ(chain.size(), 3u);
    const ResourceFile& program = *chain[0];
    const ResourceFile& extra = *chain[1];
    ASSERT_FALSE(extra.Entries().empty());
    for (const ResourceEntry& entry : extra.Entries()) {
        EXPECT_EQ(entry.wLanguage, 0x0411);
        ASSERT_TRUE(entry.type.bNumeric && entry.name.bNumeric);
        // String blocks may share a number; their strings may not.
        if (!entry.type.Is(RT_STRING)) {
            EXPECT_EQ(program.Find(entry.type.nId, entry.name.nId), nullptr)
                << "type " << entry.type.nId << " id " << entry.name.nId;
        }
    }
    const std::set<UINT> programStrings = StringIds(program);
    const std::set<UINT> extraStrings = StringIds(extra);
    for (UINT nID : extraStrings)
        EXPECT_EQ(programStrings.count(nID), 0u) << nID;
    // The readout's text, the menu's prompts and the messages.
    EXPECT_EQ(extraStrings,
        (std::set<UINT>{IDS_GRAPH_READOUT, IDS_GRAPH_READOUT_TRUE_PHASE,
            IDS_GRAPH_READOUT_DELAY, IDS_GRAPH_READOUT_NO_DELAY,
            IDS_GRAPH_READOUT_CUTOFF, IDS_GRAPH_READOUT_NO_CUTOFF,
            IDS_GRAPH_PICTURE_FAILED, IDS_GRAPH_CLIPBOARD_FAILED,
            IDS_GRAPH_FILTER_PNG, IDS_GRAPH_FILTER_SVG, IDS_GRAPH_FILTER_CSV,
            IDS_GRAPH_LEGEND_LIVE, IDS_GRAPH_LEGEND_KEPT,
            IDS_GRAPH_LEGEND_TRUE_PHASE, IDS_GRAPH_TAPS_STEPPED,
            IDS_GRAPH_TAPS_AT_MOST, IDS_GRAPH_TAPS_AT_LEAST,
            IDS_GRAPH_DATA_NO_FS, IDS_GRAPH_DATA_OVERFLOW,
            IDS_GRAPH_ACCESSIBLE_NAME, IDS_GRAPH_ACCESSIBLE_INTRO,
            IDS_GRAPH_ACCESSIBLE_SHOWN, IDS_GRAPH_ACCESSIBLE_TRUE_PHASE,
            IDS_GRAPH_ACCESSIBLE_KEPT, IDS_PLOT_TITLE_IMPULSE,
            IDS_PLOT_TITLE_STEP, IDS_PLOT_TITLE_ZEROS, IDS_PLOT_TITLE_DELAY,
            IDS_PLOT_READOUT_IMPULSE, IDS_PLOT_READOUT_STEP,
            IDS_PLOT_READOUT_ZERO, IDS_PLOT_READOUT_POLE,
            IDS_PLOT_READOUT_DELAY, IDS_PLOT_READOUT_NO_DELAY,
            IDS_PLOT_ACCESSIBLE_SHOWN, ID_GRAPH_SHOW_IMPULSE,
            ID_GRAPH_SHOW_STEP, ID_GRAPH_SHOW_ZEROS, ID_GRAPH_SHOW_DELAY,
            ID_PLOT_COPY_PICTURE, ID_PLOT_COPY_POINTS, ID_PLOT_SAVE_PNG,
            ID_PLOT_SAVE_SVG, ID_PLOT_SAVE_POINTS, ID_PLOT_CLOSE,
            ID_GRAPH_COPY_PICTURE, ID_GRAPH_COPY_POINTS, ID_GRAPH_SAVE_PNG,
            ID_GRAPH_SAVE_SVG, ID_GRAPH_SAVE_POINTS, ID_GRAPH_TRUE_PHASE,
            ID_GRAPH_KEEP_CURVE, ID_GRAPH_CLEAR_KEPT, ID_GRAPH_LOG_FREQUENCY,
            ID_GRAPH_LINEAR_GAIN}));
    EXPECT_NE(extra.Find(RT_MENU, IDR_GRAPH_CONTEXT), nullptr);
    EXPECT_EQ(AfxLoadString(ID_GRAPH_COPY_PICTURE),
        "ｸﾞﾗﾌを画像としてｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ\nｸﾞﾗﾌのｺﾋﾟｰ");
}

// One message, one text: no module says in its own words, or in other
// widths of the same characters, what another module's string says. And
// the framework writes katakana in the half-width form of the library
// texts of the program.
TEST(KelpaExtraResources, EachMessageHasOneText)
{
    RegisterGraphAdditions();  // as the program starts
    const std::vector<const ResourceFile*> chain = ResourceModules();
    ASSERT_EQ(chain.size(), 3u);
    // The first line of a string (a prompt's status-bar text, a message's
    // sentence before its reason), in compatibility form, and the modules
    // whose strings begin with it.
    std::map<QString, std::set<std::size_t>> firstLines;
    for (std::size_t nModule = 0; nModule < chain.size(); ++nModule) {
        for (const auto& [nID, text] : Strings(*chain[nModule])) {
            const QString line = QString::fromStdU16String(text)
                                     .section('\n', 0, 0)
                                     .normalized(QString::NormalizationForm_KC);
            firstLines[line].insert(nModule);
        }
    }
    for (const auto& [line, modules] : firstLines)
        EXPECT_EQ(modules.size(), 1u) << line.toStdString();

    for (const auto& [nID, text] : Strings(*chain.back())) {
        const bool bFullWidthKatakana = std::any_of(text.begin(), text.end(),
            [](char16_t ch) { return ch >= u'\u30A1' && ch <= u'\u30FE'; });
        EXPECT_FALSE(bFullWidthKatakana)
            << nID << ": " << QString::fromStdU16String(text).toStdString();
    }
}

}  // namespace
