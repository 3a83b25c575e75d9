#!/bin/sh
# No file outside view/ names a field of CKelpaView: everything else reads
# and changes the graph through CKelpaGraph (view/KelpaGraph.h). A field is
# named where an expression that names a view (view, pView, View(), ...)
# is followed by one of the view's nine fields. Two kinds of file are let
# be: the test of the view class itself, which holds its fields, and a line
# that says it sets "the view's field itself" (or follows one that does),
# for the states no command makes.
#   CheckViewFieldsStayInView.sh SOURCE_DIR
set -eu
cd "$1"
fields='m_(bReady|fs|ampRange|freqRange|pi|tapN|h|gain|phase)'
named="[A-Za-z0-9_]*[Vv]iew(\(\))?(\.|->)${fields}([^A-Za-z0-9_]|\$)"
found=$(grep -rnE --include='*.cpp' --include='*.h' "$named" \
    analysis benchmarks dialogs document files framework fuzz res shell \
    tests tools 2>/dev/null \
  | grep -v '^tests/view/KelpaViewTest\.cpp:' || true)
failures=$(echo "$found" | while IFS=: read -r file line rest; do
  [ -n "$file" ] || continue
  if sed -n "$((line - 1))p;${line}p" "$file" \
      | grep -qi "the view's field itself"; then
    continue
  fi
  echo "$file:$line: names a field of CKelpaView:$rest"
done)
if [ -n "$failures" ]; then
  echo "$failures"
  exit 1
fi
echo "no file outside view/ names a field of CKelpaView"
