#!/usr/bin/env bash
# Checks the commits of a range against DEVELOPERS.md's rules: no merge
# commit, a subject of at most 72 characters that is no work in progress, a
# blank line after it and a body.
#   scripts/check-commits.sh [range]    main..HEAD unless told otherwise
set -euo pipefail
range=${1:-main..HEAD}
export LC_ALL=C.UTF-8
status=0
while read -r commit; do
  fault() { echo "${commit:0:12}: $1: $subject"; status=1; }
  subject=$(git log -1 --format=%s "$commit")
  if [ "$(git rev-list --no-walk --parents "$commit" | wc -w)" -gt 2 ]; then
    fault "a merge commit (rebase on main instead)"
  fi
  if [ "${#subject}" -gt 72 ]; then
    fault "subject of ${#subject} characters, over 72"
  fi
  if [[ "$subject" =~ ^(WIP|wip|fixup!|squash!|amend!)([^[:alnum:]]|$) ]]; then
    fault "work in progress"
  fi
  second=$(git log -1 --format=%B "$commit" | sed -n 2p)
  body=$(git log -1 --format=%b "$commit" | tr -d '[:space:]')
  if [ -n "$second" ]; then
    fault "no blank line after the subject"
  elif [ -z "$body" ]; then
    fault "no body saying why"
  fi
done < <(git rev-list --reverse "$range")
exit $status
