#!/usr/bin/env bash
# scripts/check-commits.sh against a repository of its own in $1: a history
# that keeps the rules passes, and each kind of fault is named.
set -euo pipefail
command -v git >/dev/null || { echo "git is not installed"; exit 77; }
checker=$(cd "$(dirname "$0")/../../scripts" && pwd)/check-commits.sh
repo=$1
rm -rf "$repo"
mkdir -p "$repo"
cd "$repo"
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
export GIT_AUTHOR_NAME=Test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=Test GIT_COMMITTER_EMAIL=test@example.invalid
git init -q -b main .
commit() {  # message [file]
  echo "$RANDOM" >> "${2:-file}"; git add "${2:-file}"; git commit -q -m "$1"
}
commit "$(printf 'Start\n\nThe base of the checks.')"
git checkout -q -b topic
commit "$(printf 'Add a file of seventy-two characters exactly in its subject line.\n\nWhy.')"
"$checker" main..topic || { echo "a history that keeps the rules was refused"; exit 1; }

expect_fault() {  # name, pattern, then the commit is made by the caller
  if out=$("$checker" main..topic); then
    echo "$1 passed"; exit 1
  fi
  grep -q "$2" <<<"$out" || { echo "$1 said: $out"; exit 1; }
  git reset -q --hard main
}
commit "$(printf 'A subject that runs on and on, well past the seventy-two characters it may have\n\nWhy.')"
expect_fault "long subject" "over 72"
commit "WIP: half of it"
expect_fault "work in progress" "work in progress"
commit "$(printf 'Subject\nand no blank line')"
expect_fault "missing blank line" "no blank line"
commit "Subject alone"
expect_fault "missing body" "no body"
git checkout -q main
commit "$(printf 'Elsewhere\n\nWhy.')" other
git checkout -q topic
commit "$(printf 'On topic\n\nWhy.')"
git merge -q --no-edit main
expect_fault "merge commit" "merge commit"
echo "every rule holds"
