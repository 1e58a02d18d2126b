#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page and its tests name the program's functions and the elements it
# writes as src/ui/access/page_contract.h declares them: every function the
# program binds is called by platforms/web/ships/start.js, every element it writes is in
# platforms/web/ships/index.html.in, and the page, the benchmarks and the browser tests call
# no other function and look for no other of its elements.
set -euo pipefail
cd "$1"
contract=src/ui/access/page_contract.h
mapfile -t functions < <(sed -n 's/^inline constexpr char k[A-Za-z]*\[\] = "\(zefira[A-Za-z]*\)";$/\1/p' "$contract")
mirror=$(sed -n 's/^inline constexpr char kMirrorId\[\] = "\([^"]*\)";$/\1/p' "$contract")
prefix=$(sed -n 's/^inline constexpr char kMirroredIdPrefix\[\] = "\([^"]*\)";$/\1/p' "$contract")
region=$(sed -n 's/^inline constexpr char kLiveRegionId\[\] = "\([^"]*\)";$/\1/p' "$contract")
[ "${#functions[@]}" -gt 0 ] && [ -n "$mirror" ] && [ -n "$prefix" ] && [ -n "$region" ] || {
    echo "$contract: no functions or ids found" >&2
    exit 1
}
failed=0
drift() {
    echo "$*" >&2
    failed=1
}
for f in "${functions[@]}"; do
    grep -q "\.$f\b\|\.$f?\.(" platforms/web/ships/start.js || drift "platforms/web/ships/start.js does not call $f"
done
for id in "$mirror" "$region"; do
    grep -q "id=\"$id\"" platforms/web/ships/index.html.in || drift "platforms/web/ships/index.html.in has no element $id"
done
[[ "$prefix" == "$mirror"* ]] || drift "$contract: the mirrored controls' ids do not start with $mirror"
users=(platforms/web/ships/start.js bench/*.mjs platforms/web/tests/*.mjs)
while read -r name; do
    # No pipe into grep -q: under pipefail its early exit fails the printf.
    [[ " ${functions[*]} " == *" $name "* ]] || drift "a function the program does not bind: $name"
done < <(grep -ohE '\bzefira[A-Z][A-Za-z]*' "${users[@]}" | sort -u)
# The program's elements as the page and the tests name them: the mirror, a
# mirrored control's id, and the live region.
while read -r id; do
    [ "$id" = "$mirror" ] || [[ "$id" == "$prefix"* ]] || drift "an element the program does not write: $id"
done < <(grep -ohE "['\"\`#]$mirror[^'\"\` )]*" "${users[@]}" | cut -c2- | sed 's/\$.*//' | sort -u)
grep -qE "getElementById\('$mirror'\)" platforms/web/ships/start.js || drift "platforms/web/ships/start.js does not look for the mirror $mirror"
grep -qE "getElementById\('$region'\)" platforms/web/tests/harness.mjs || drift "platforms/web/tests/harness.mjs does not read the live region $region"
[ "$failed" = 0 ] && echo "${#functions[@]} functions and the page's elements as declared"
exit "$failed"
