// The command-line parser on arbitrary argument vectors: the input split at
// its NUL bytes is argv[1..]. The result is checked against the grammar as
// CCommandLineInfo.h documents it, modelled here on its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/app/CommandLineInfo.h"
#include "framework/app/WinApp.h"
#include "fuzz/FuzzArguments.h"
#include "fuzz/FuzzCheck.h"

namespace {

// Named, so that start-up need not look the name up in the resources.
CWinApp& App()
{
    static CWinApp app("kelpa-fuzz");
    return app;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    }
    return out;
}

bool IsGrammarFlag(std::string_view name)
{
    const std::string lower = Lower(name);
    return lower == "p" || lower == "pt" || lower == "dde"
        || lower == "embedding" || lower == "automation"
        || lower == "unregister" || lower == "unregserver";
}

struct Expected {
    int nShellCommand = CCommandLineInfo::FileNew;
    std::string strFileName;
    std::string strPrinterName;
    std::string strDriverName;
    std::string strPortName;
    bool bRunEmbedded = false;
    bool bRunAutomated = false;
};

void ApplyFlag(std::string_view name, Expected& e)
{
    const std::string lower = Lower(name);
    if (lower == "pt")
        e.nShellCommand = CCommandLineInfo::FilePrintTo;
    else if (lower == "p")
        e.nShellCommand = CCommandLineInfo::FilePrint;
    else if (lower == "unregister" || lower == "unregserver")
        e.nShellCommand = CCommandLineInfo::AppUnregister;
    else if (lower == "dde")
        e.nShellCommand = CCommandLineInfo::FileDDE;
    else if (lower == "embedding")
        e.bRunEmbedded = true;
    else if (lower == "automation")
        e.bRunAutomated = true;
}

void ApplyName(const std::string& arg, Expected& e)
{
    const bool bPrintTo = e.nShellCommand == CCommandLineInfo::FilePrintTo;
    if (e.strFileName.empty())
        e.strFileName = arg;
    else if (bPrintTo && e.strPrinterName.empty())
        e.strPrinterName = arg;
    else if (bPrintTo && e.strDriverName.empty())
        e.strDriverName = arg;
    else if (bPrintTo && e.strPortName.empty())
        e.strPortName = arg;
}

Expected ExpectedFor(const std::vector<std::string>& args)
{
    Expected e;
    for (const std::string& arg : args) {
        const std::string_view rest
            = std::string_view(arg).substr(arg.empty() ? 0 : 1);
        if (!arg.empty()
            && (arg[0] == '-' || (arg[0] == '/' && IsGrammarFlag(rest))))
            ApplyFlag(rest, e);
        else
            ApplyName(arg, e);
    }
    if (e.nShellCommand == CCommandLineInfo::FileNew && !e.strFileName.empty())
        e.nShellCommand = CCommandLineInfo::FileOpen;
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::vector<std::string> args = fuzz::SplitAtNul(
        std::string_view(reinterpret_cast<const char*>(pData), nSize));
    std::string strProgram = "kelpa";
    std::vector<char*> argv = fuzz::ArgvOf(strProgram.data(), args);

    CWinApp& app = App();
    AfxWinInit(static_cast<int>(argv.size() - 1), argv.data());
    CCommandLineInfo info;
    app.ParseCommandLine(info);

    const Expected e = ExpectedFor(args);
    FUZZ_CHECK(int(info.m_nShellCommand) == e.nShellCommand);
    // Names reach the program byte for byte, whatever their encoding.
    FUZZ_CHECK(info.m_strFileName.Str() == e.strFileName);
    FUZZ_CHECK(info.m_strPrinterName.Str() == e.strPrinterName);
    FUZZ_CHECK(info.m_strDriverName.Str() == e.strDriverName);
    FUZZ_CHECK(info.m_strPortName.Str() == e.strPortName);
    FUZZ_CHECK(bool(info.m_bRunEmbedded) == e.bRunEmbedded);
    FUZZ_CHECK(bool(info.m_bRunAutomated) == e.bRunAutomated);
    FUZZ_CHECK(
        bool(info.m_bShowSplash) == (!e.bRunEmbedded && !e.bRunAutomated));
    return 0;
}
