// Shell completion for kelpa-export, made from its table of options.
#ifndef KELPA_TOOLS_SHELLCOMPLETION_H
#define KELPA_TOOLS_SHELLCOMPLETION_H

#include <string>

// The bash script defines _kelpa_export and binds it to kelpa-export; it
// needs bash 4.3 and nothing of the bash-completion package. It reads the
// command line as the exporter does: a value after an option that takes
// one, in the next word or after '=', however the shell splits words at
// '=', and after "--" only file names.
std::string BashCompletionScript();

// The zsh script is a #compdef function for a folder of fpath (_arguments).
std::string ZshCompletionScript();

#endif
