# zsh -f zsh_complete.zsh FUNCTIONS FOLDER WORDS
# Types "kelpa-export WORDS" and a Tab into an interactive zsh whose fpath
# starts with FUNCTIONS, in FOLDER, and prints each match its completion
# offers, one a line. Each step waits for the shell's own output, not for
# time; 77 where zsh lacks its pseudo-terminal module.
zmodload zsh/zpty 2>/dev/null || exit 77
cd -- "$2" || exit 2
zpty z zsh -f -i
zpty -w z "PS1='' PROMPT_EOL_MARK=''; fpath=(${(q)1} \$fpath); autoload -U compinit; compinit -u -D"
zpty -w z 'compadd() { local -a hits; builtin compadd -O hits "$@"; (( ${#hits} )) && print -r -- "[[hits]]${(j:@@:)hits}[[end]]"; builtin compadd "$@"; }'
# The marker is split in the typed line, so that the terminal's echo of it
# cannot pass for the shell's word that its line editor is ready.
zpty -w z 'zle-line-init() { print -r -- "[[rea""dy]]"; }; zle -N zle-line-init'
zpty -w z ''
zpty -r z out '*\[\[ready\]\]*' || exit 3
zpty -w -n z "kelpa-export $3"$'\t'
zpty -w z $'\C-u'"print '[[done]]'"
zpty -r z out '*\[\[done\]\]*\[\[done\]\]*' || exit 4
zpty -d z
print -r -- "$out" | grep -ao '\[\[hits\]\].*\[\[end\]\]' \
  | sed -e 's/\[\[hits\]\]//' -e 's/\[\[end\]\]//' -e 's/@@/\n/g' | sort -u
