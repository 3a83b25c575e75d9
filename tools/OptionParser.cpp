#include "tools/OptionParser.h"

#include <algorithm>
#include <utility>

namespace {

// The option as it was written. Appended rather than "-" + std::string(name),
// which GCC 12 takes for an overlapping copy when it inlines it (-Wrestrict).
std::string Written(std::string_view dashes, std::string_view name)
{
    std::string written(dashes);
    written += name;
    return written;
}

}  // namespace

OptionParser::OptionParser(std::vector<Option> options)
    : m_options(std::move(options))
    , m_found(m_options.size())
{
}

int OptionParser::Find(std::string_view name) const
{
    for (std::size_t i = 0; i < m_options.size(); i++) {
        const std::vector<std::string_view>& names = m_options[i].names;
        if (std::find(names.begin(), names.end(), name) != names.end())
            return static_cast<int>(i);
    }
    return -1;
}

void OptionParser::Fail(FailureKind kind, std::string strOption)
{
    // An unknown option is told before any other fault, wherever it stands.
    const bool bFirst = m_failure.kind == FailureKind::None;
    const bool bOutranks = kind == FailureKind::UnknownOption
        && m_failure.kind != FailureKind::UnknownOption;
    if (bFirst || bOutranks)
        m_failure = {kind, std::move(strOption)};
}

int OptionParser::ReadLongOption(
    std::string_view argument, int i, int argc, char** argv)
{
    std::string_view name = argument.substr(2);
    const std::size_t nEquals = name.find('=');
    const bool bInlineValue = nEquals != std::string_view::npos;
    const std::string_view inlineValue
        = bInlineValue ? name.substr(nEquals + 1) : std::string_view();
    if (bInlineValue)
        name = name.substr(0, nEquals);

    const int nOption = Find(name);
    const std::string strWritten = Written("--", name);
    if (nOption < 0) {
        Fail(FailureKind::UnknownOption, strWritten);
        return i;
    }
    Found& found = m_found[nOption];
    found.bSet = true;
    if (!m_options[nOption].bTakesValue) {
        if (bInlineValue)
            Fail(FailureKind::UnexpectedValue, strWritten);
        return i;
    }
    if (bInlineValue) {
        found.strValue = inlineValue;
        return i;
    }
    if (i + 1 >= argc) {
        Fail(FailureKind::MissingValue, strWritten);
        return i;
    }
    found.strValue = argv[i + 1];
    return i + 1;
}

void OptionParser::ReadSwitches(std::string_view argument)
{
    // Letters are switches up to one that is followed by '=', which is then
    // a value the switch does not take.
    int nLast = -1;
    for (std::size_t i = 1; i < argument.size(); i++) {
        const std::string_view name = argument.substr(i, 1);
        nLast = Find(name);
        if (nLast >= 0 && m_options[nLast].bTakesValue)
            nLast = -1;
        if (nLast < 0) {
            Fail(FailureKind::UnknownOption, Written("-", name));
            continue;
        }
        m_found[nLast].bSet = true;
        if (i + 1 < argument.size() && argument[i + 1] == '=')
            break;
    }
    const std::size_t nEquals = argument.find('=');
    if (nLast >= 0 && nEquals != std::string_view::npos)
        Fail(FailureKind::UnexpectedValue,
            std::string(argument.substr(0, nEquals)));
}

bool OptionParser::Parse(int argc, char** argv)
{
    bool bOptionsEnded = false;
    for (int i = 1; i < argc; i++) {
        const std::string_view argument(argv[i]);
        if (bOptionsEnded || argument.size() < 2 || argument[0] != '-')
            m_arguments.emplace_back(argument);
        else if (argument == "--")
            bOptionsEnded = true;
        else if (argument[1] == '-')
            i = ReadLongOption(argument, i, argc, argv);
        else
            ReadSwitches(argument);
    }
    return m_failure.kind == FailureKind::None;
}

bool OptionParser::IsSet(std::string_view name) const
{
    const int nOption = Find(name);
    return nOption >= 0 && m_found[nOption].bSet;
}

const std::string& OptionParser::GetValue(std::string_view name) const
{
    static const std::string s_strNone;
    const int nOption = Find(name);
    return nOption >= 0 ? m_found[nOption].strValue : s_strNone;
}
