#!/bin/sh
# Times `mantika` against the reference C programs in bench/ over generated input, the two
# alternately RUNS times, and prints for each subcommand the median times, the median ratio
# with its min-max spread, and the peak memory of both. Then one long line, accepted and
# rejected. Needs the release build (tools/dev.sh test builds it).
#   LINES=1000000 RUNS=5 LONG_MB=100 bench/cli.sh
set -eu
cd "$(dirname "$0")/.."
build=${BUILD:-build/release}
lines=${LINES:-1000000}
runs=${RUNS:-5}
long_mb=${LONG_MB:-100}
mantika=$build/cli/mantika
measure=$build/bench/run_measured
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

echo "generating $lines lines ..." >&2
awk -v n="$lines" 'BEGIN { srand(1)
  for (i = 0; i < n; i++) {
    s = rand() < 0.3 ? "-" : ""
    d = 1 + int(rand() * 14); m = ""
    for (k = 0; k < d; k++) m = m int(rand() * 10)
    p = 1 + int(rand() * d)
    t = s substr(m, 1, p) (p < d ? "," substr(m, p + 1) : "")
    if (rand() < 0.4) t = t "E" int(rand() * 600 - 300)
    print t } }' > "$work/decimal"
awk -v n="$lines" 'BEGIN { srand(2)
  for (i = 0; i < n; i++) { t = ""
    for (k = 0; k < 10; k++) t = t sprintf(k ? " %02X" : "%02X", int(rand() * 256))
    print t } }' > "$work/hex"
head -n $((lines / 10)) "$work/hex" > "$work/hex_tenth"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare INPUT "MANTIKA ARGS" "REFERENCE COMMAND AND ARGS": alternately, RUNS times each.
compare() {
  input=$1 mantika_args=$2 reference=$3
  : > "$work/times"
  r=0
  while [ $r -lt "$runs" ]; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    m=$("$measure" "$input" "$work/out_m" "$mantika" $mantika_args)
    # shellcheck disable=SC2086
    c=$("$measure" "$input" "$work/out_c" $reference)
    echo "$m $c" >> "$work/times"
    r=$((r + 1))
  done
}

report() {
  name=$1
  tm=$(cut -d' ' -f1 "$work/times" | median)
  tc=$(cut -d' ' -f3 "$work/times" | median)
  mm=$(cut -d' ' -f2 "$work/times" | median)
  mc=$(cut -d' ' -f4 "$work/times" | median)
  awk '{ r = $1 / $3; print r }' "$work/times" | sort -g > "$work/ratios"
  ratio=$(median < "$work/ratios")
  printf '%-28s mantika %7.3f s  C %7.3f s  ratio %5.2f (%.2f-%.2f)  peak %6d KiB vs %6d KiB\n' \
    "$name" "$tm" "$tc" "$ratio" "$(head -n1 "$work/ratios")" "$(tail -n1 "$work/ratios")" "$mm" "$mc"
}

run() {  # NAME INPUTFILE "mantika args" "reference command and args"
  compare "$2" "$3" "$4"
  report "$1"
}

run "to-hex --type extended" "$work/decimal" "to-hex --type extended --mark ," "$build/bench/ref_to_hex 10"
run "to-hex --type single" "$work/decimal" "to-hex --type single --mark ," "$build/bench/ref_to_hex 4"
run "to-dec --type extended" "$work/hex" "to-dec --type extended --mark ," "$build/bench/ref_to_dec 10"
run "analyse --json (1/10 lines)" "$work/hex_tenth" "analyse --type extended --json" \
  "$build/bench/ref_analyse 10"
# The reference prints the same JSON: a difference would make the ratio meaningless.
if ! cmp -s "$work/out_m" "$work/out_c"; then
  echo "analyse --json: mantika and ref_analyse differ; the first difference:" >&2
  cmp "$work/out_m" "$work/out_c" >&2 || true
  exit 1
fi

echo "one line of $long_mb MB ..." >&2
awk -v n="$long_mb" 'BEGIN { z = "0000000000"; while (length(z) < 1000000) z = z z
  z = substr(z, 1, 1000000); printf "0,"; for (i = 0; i < n; i++) printf "%s", z; print "1" }' \
  > "$work/long_good"
sed 's/^0,/x,/' "$work/long_good" > "$work/long_bad"
run "one long line, accepted" "$work/long_good" "to-hex --type extended --mark ," "$build/bench/ref_to_hex 10"
run "one long line, rejected" "$work/long_bad" "to-hex --type extended --mark ," "$build/bench/ref_to_hex 10"
# inspect echoes the whole line in its report: its peak memory should stay about the line's.
run "one long line, inspect --json" "$work/long_good" "inspect --type extended --json --mark ," \
  "$build/bench/ref_to_hex 10"
