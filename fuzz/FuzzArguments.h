// Command lines from fuzz input: the input split at its NUL bytes is
// argv[1..], so that any other byte, and an empty argument, can stand in
// one.
#ifndef KELPA_FUZZ_FUZZARGUMENTS_H
#define KELPA_FUZZ_FUZZARGUMENTS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::vector<std::string> SplitAtNul(std::string_view input)
{
    std::vector<std::string> args;
    if (input.empty())
        return args;
    for (;;) {
        const std::size_t nNul = input.find('\0');
        args.emplace_back(input.substr(0, nNul));
        if (nNul == std::string_view::npos)
            return args;
        input.remove_prefix(nNul + 1);
    }
}

// argv as main gets it: pszProgram, then args, then a null pointer. The
// strings stay those of args, which must outlive it.
inline std::vector<char*> ArgvOf(
    char* pszProgram, std::vector<std::string>& args)
{
    std::vector<char*> argv = {pszProgram};
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace fuzz

#endif
