#include "tools/ShellCompletion.h"

#include <string_view>

#include "tools/ExportOptionTable.h"

namespace {

constexpr std::string_view kBashFunction = R"(
_kelpa_export()
{
    # Bash splits "--page=a4" into "--page", "=" and "a4" where '=' is one
    # of COMP_WORDBREAKS: join them again, as the exporter reads them.
    local -a words=()
    local i w joining= split=
    for (( i = 0; i <= COMP_CWORD; i++ )); do
        w=${COMP_WORDS[i]}
        split=
        if [[ $w == = ]] && (( ${#words[@]} > 1 )) \
            && [[ ${words[-1]} == --?* && ${words[-1]} != *=* ]]; then
            words[-1]+==
            joining=1
            split=1
        elif [[ -n $joining ]]; then
            words[-1]+=$w
            joining=
            split=1
        else
            words+=("$w")
        fi
    done
    local n=$(( ${#words[@]} - 1 ))
    local cur=${words[n]} option= ended=
    for (( i = 1; i < n; i++ )); do
        w=${words[i]}
        if [[ -n $ended || $w != -?* || $w == --*=* ]]; then
            continue
        elif [[ $w == -- ]]; then
            ended=1
        elif [[ $w == --* && " $_kelpa_export_valued " == *" ${w#--} "* ]]; then
            # The next word is its value, whatever it looks like.
            if (( i + 1 == n )); then option=${w#--}; fi
            (( i += 1 ))
        fi
    done
    local prefix=
    if [[ -z $option && -z $ended && $cur == --?*=* ]]; then
        option=${cur%%=*}
        option=${option#--}
        # Where bash split the word, it completes only what follows '='.
        [[ -n $split ]] || prefix=${cur%%=*}=
        cur=${cur#*=}
        [[ " $_kelpa_export_valued " == *" $option "* ]] || option=
        if [[ -z $option ]]; then
            COMPREPLY=()
            return 0
        fi
    fi
    if [[ -n $option ]]; then
        local choices=
        _kelpa_export_choices "$option"
        COMPREPLY=()
        # The paper is read in either case.
        if [[ -n $choices ]]; then
            mapfile -t COMPREPLY < <(compgen -P "$prefix" -W "$choices" -- "${cur,,}")
        fi
        return 0
    fi
    if [[ -z $ended && $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "- $_kelpa_export_options" -- "$cur")
        return
    fi
    # OUTPUT: a file name.
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -F _kelpa_export kelpa-export
)";

// A text for a single-quoted word of a shell script.
std::string SingleQuoted(std::string_view text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

// A text for the brackets and colon-separated fields of an _arguments
// spec, inside single quotes.
std::string ZshSpecText(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '\'') {
            escaped += "'\\''";
            continue;
        }
        if (c == '[' || c == ']' || c == ':' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

std::string BashCompletionScript()
{
    std::string valued;
    std::string options;
    std::string cases;
    for (const ExportOptionSpec& spec : ExportOptionTable()) {
        options += (options.empty() ? "--" : " --") + std::string(spec.name);
        if (!spec.letter.empty())
            options += " -" + std::string(spec.letter);
        if (!spec.bTakesValue)
            continue;
        valued += (valued.empty() ? "" : " ") + std::string(spec.name);
        if (!spec.choices.empty()) {
            cases += "    " + std::string(spec.name)
                + ") choices=" + SingleQuoted(spec.choices) + " ;;\n";
        }
    }
    std::string script
        = "# bash completion for kelpa-export, from kelpa-export "
          "--completion bash\n";
    script += "_kelpa_export_options=" + SingleQuoted(options) + "\n";
    script += "_kelpa_export_valued=" + SingleQuoted(valued) + "\n";
    script += "_kelpa_export_choices()\n{\n    case $1 in\n" + cases
        + "    esac\n}\n";
    script += kBashFunction.substr(1);
    return script;
}

std::string ZshCompletionScript()
{
    std::string script = "#compdef kelpa-export\n"
                         "# zsh completion for kelpa-export, from "
                         "kelpa-export --completion zsh\n"
                         "_arguments -S \\\n";
    for (const ExportOptionSpec& spec : ExportOptionTable()) {
        const std::string strLong = "--" + std::string(spec.name);
        std::string strSpec;
        if (!spec.letter.empty()) {
            const std::string strShort = "-" + std::string(spec.letter);
            strSpec = "'(" + strShort + " " + strLong + ")'{" + strShort + ","
                + strLong + "}'";
        } else {
            strSpec = "'" + strLong;
        }
        // "--name=" takes the value in the same word after '=' or in the
        // next one, as the exporter does.
        if (spec.bTakesValue)
            strSpec += "=";
        strSpec += "[" + ZshSpecText(spec.summary) + "]";
        if (spec.bTakesValue) {
            const std::string_view value = spec.rows.front().value;
            strSpec += ":" + ZshSpecText(value) + ":";
            if (!spec.choices.empty())
                strSpec += "(" + std::string(spec.choices) + ")";
            else
                strSpec += " ";
        }
        script += "  " + strSpec + "' \\\n";
    }
    script += "  '*:output:_files'\n";
    return script;
}
