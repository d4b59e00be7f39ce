#!/bin/sh
# Times `mantika` against reference programs over generated input, the two alternately RUNS
# times, and prints for each row the median processor times (user and system), the median
# ratio with its min-max spread, and the median peak memory of both. Processor time varies
# less than the wall clock on a shared machine; ratios hold better than absolute figures.
# Needs the release build (tools/dev.sh test builds it) and python3 for the inspect row.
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

# decimal FILE N EXPONENT_RANGE SEED: mixed lines as people and scripts type them: 40 %
# everyday numbers, 20 % of 17 to 25 digits, 30 % with exponents over the type's whole range,
# 10 % invalid.
decimal() {
  awk -v n="$2" -v range="$3" -v seed="$4" 'BEGIN { srand(seed)
    for (i = 0; i < n; i++) {
      r = rand(); s = rand() < 0.3 ? "-" : ""
      d = r < 0.4 ? 1 + int(rand() * 14) : r < 0.6 ? 17 + int(rand() * 9) : 1 + int(rand() * 20)
      m = 1 + int(rand() * 9)
      for (k = 1; k < d; k++) m = m int(rand() * 10)
      p = 1 + int(rand() * d)
      t = s substr(m, 1, p) (p < d ? "," substr(m, p + 1) : "")
      if (r < 0.4 && rand() < 0.4) t = t "E" int(rand() * 60 - 30)
      if (r >= 0.6 && r < 0.9) t = t "E" int(rand() * 2 * range - range)
      if (r >= 0.9) t = rand() < 0.5 ? t ",5" : "x" t
      print t } }' > "$1"
}
# decimal_kind FILE N EXPONENT_RANGE SEED KIND: one kind of decimal()'s lines alone: everyday,
# long (17 to 25 digits), exponent (over the type's range) or rejected.
decimal_kind() {
  awk -v n="$2" -v range="$3" -v seed="$4" -v kind="$5" 'BEGIN { srand(seed)
    for (i = 0; i < n; i++) {
      s = rand() < 0.3 ? "-" : ""
      d = kind == "everyday" ? 1 + int(rand() * 14) : kind == "long" ? 17 + int(rand() * 9) : 1 + int(rand() * 20)
      m = 1 + int(rand() * 9)
      for (k = 1; k < d; k++) m = m int(rand() * 10)
      p = 1 + int(rand() * d)
      t = s substr(m, 1, p) (p < d ? "," substr(m, p + 1) : "")
      if (kind == "everyday" && rand() < 0.4) t = t "E" int(rand() * 60 - 30)
      if (kind == "exponent") t = t "E" int(rand() * 2 * range - range)
      if (kind == "rejected") t = rand() < 0.5 ? t ",5" : "x" t
      print t } }' > "$1"
}
# hex FILE N BYTES SEED: random patterns.
hex() {
  awk -v n="$2" -v b="$3" -v seed="$4" 'BEGIN { srand(seed)
    for (i = 0; i < n; i++) { t = ""
      for (k = 0; k < b; k++) t = t sprintf(k ? " %02X" : "%02X", int(rand() * 256))
      print t } }' > "$1"
}

echo "generating $lines lines ..." >&2
decimal "$work/decimal_single" "$lines" 38 1
decimal "$work/decimal_double" "$lines" 308 2
decimal "$work/decimal_extended" "$lines" 4930 3
hex "$work/hex_double" "$lines" 8 4
hex "$work/hex_extended" "$lines" 10 5
tenth=$((lines / 10))
head -n "$tenth" "$work/hex_extended" > "$work/hex_tenth"
head -n "$tenth" "$work/decimal_double" > "$work/decimal_double_tenth"
awk -v n="$tenth" 'BEGIN { for (i = 0; i < n; i++) print "3F FF 00 00 00 00 00 00 00 00" }' \
  > "$work/unnormal"
awk -v n="$tenth" 'BEGIN { for (i = 0; i < n; i++) print "3F FF 80 00 00 00 00 00 00 00" }' \
  > "$work/normal"
# Typed extended numbers beyond 10^±4000, and their stored bytes for --hex.
awk -v n=$((lines / 100)) 'BEGIN { srand(6)
  for (i = 0; i < n; i++) { m = 1 + int(rand() * 9)
    for (k = 0; k < 17; k++) m = m int(rand() * 10)
    e = 4000 + int(rand() * 900); if (rand() < 0.5) e = -e
    print substr(m, 1, 1) "," substr(m, 2) "E" e } }' > "$work/far_typed"
"$mantika" to-hex --type extended --mark , < "$work/far_typed" > "$work/far_hex"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare INPUT "ARGS" "REFERENCE COMMAND AND ARGS" [REFERENCE INPUT]: mantika and the
# reference alternately, RUNS times each. A reference starting with "mantika " runs mantika.
compare() {
  input=$1 mantika_args=$2 reference=$3 reference_input=${4:-$1}
  case $reference in mantika\ *) reference="$mantika ${reference#mantika }" ;; esac
  : > "$work/times"
  r=0
  while [ $r -lt "$runs" ]; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    m=$("$measure" "$input" "$work/out_m" "$mantika" $mantika_args)
    # shellcheck disable=SC2086
    c=$("$measure" "$reference_input" "$work/out_c" $reference)
    echo "$m $c" >> "$work/times"
    r=$((r + 1))
  done
}

report() {
  name=$1 count=$2
  tm=$(cut -d' ' -f1 "$work/times" | median)
  tc=$(cut -d' ' -f4 "$work/times" | median)
  mm=$(cut -d' ' -f2 "$work/times" | median)
  mc=$(cut -d' ' -f5 "$work/times" | median)
  awk '{ r = $1 / $4; print r }' "$work/times" | sort -g > "$work/ratios"
  ratio=$(median < "$work/ratios")
  printf '%-40s %9.3f us %9.3f us  ratio %5.2f (%.2f-%.2f)  peak %6d KiB vs %6d KiB\n' \
    "$name" "$(echo "$tm $count" | awk '{ print $1 / $2 * 1e6 }')" \
    "$(echo "$tc $count" | awk '{ print $1 / $2 * 1e6 }')" "$ratio" \
    "$(head -n1 "$work/ratios")" "$(tail -n1 "$work/ratios")" "$mm" "$mc"
}

run() {  # NAME LINES INPUTFILE "mantika args" "reference command and args" [REFERENCE INPUT]
  compare "$3" "$4" "$5" "${6:-$3}"
  report "$1" "$2"
}

echo "per line, processor time: mantika, reference, ratio (min-max over $runs runs)" >&2
run "to-hex --type extended" "$lines" "$work/decimal_extended" "to-hex --type extended --mark ," \
  "$build/bench/ref_to_hex 10"
run "to-hex --type double" "$lines" "$work/decimal_double" "to-hex --type double --mark ," \
  "$build/bench/ref_to_hex 8"
run "to-hex --type single" "$lines" "$work/decimal_single" "to-hex --type single --mark ," \
  "$build/bench/ref_to_hex 4"
# Double by kind of line, against strtod itself.
for kind in everyday long exponent rejected; do
  decimal_kind "$work/double_$kind" "$lines" 308 7 "$kind"
  run "to-hex --type double, $kind lines vs strtod" "$lines" "$work/double_$kind" \
    "to-hex --type double --mark ," "$build/bench/ref_to_hex 8d"
done
run "to-dec --type extended" "$lines" "$work/hex_extended" "to-dec --type extended --mark ," \
  "$build/bench/ref_to_dec 10"
run "to-dec --type double" "$lines" "$work/hex_double" "to-dec --type double --mark ," \
  "$build/bench/ref_to_dec 8"
run "to-dec: unnormal vs valid (mantika)" "$tenth" "$work/unnormal" \
  "to-dec --type extended --mark ," "mantika to-dec --type extended --mark ," "$work/normal"
run "analyse --json (1/10 lines)" "$tenth" "$work/hex_tenth" "analyse --type extended --json" \
  "$build/bench/ref_analyse 10"
# The reference prints the same JSON: a difference would make the ratio meaningless.
if ! cmp -s "$work/out_m" "$work/out_c"; then
  echo "analyse --json: mantika and ref_analyse differ; the first difference:" >&2
  cmp "$work/out_m" "$work/out_c" >&2 || true
  exit 1
fi
# The software extended type against the x87, when its build is there (tools/dev.sh bench
# makes it first).
soft=${SOFT_BUILD:-build/soft-release}/cli/mantika
if [ -x "$soft" ]; then
  x87=$mantika
  mantika=$soft
  run "to-hex --type extended: software type vs x87" "$lines" "$work/decimal_extended" \
    "to-hex --type extended --mark ," "$x87 to-hex --type extended --mark ,"
  mantika=$x87
fi
run "inspect --type double --json vs Python" "$tenth" "$work/decimal_double_tenth" \
  "inspect --type double --json --mark ," "$(command -v python3) bench/ref_value_report.py"
run "inspect extended typed beyond 10^±4000 vs --hex (mantika)" $((lines / 100)) \
  "$work/far_typed" "inspect --type extended --mark ," \
  "mantika inspect --hex --type extended --mark ," "$work/far_hex"

echo "one line of $long_mb MB ..." >&2
awk -v n="$long_mb" 'BEGIN { z = "0000000000"; while (length(z) < 1000000) z = z z
  z = substr(z, 1, 1000000); printf "0,"; for (i = 0; i < n; i++) printf "%s", z; print "1" }' \
  > "$work/long_good"
sed 's/^0,/x,/' "$work/long_good" > "$work/long_bad"
run "one long line, accepted" 1 "$work/long_good" "to-hex --type extended --mark ," \
  "$build/bench/ref_to_hex 10"
run "one long line, rejected" 1 "$work/long_bad" "to-hex --type extended --mark ," \
  "$build/bench/ref_to_hex 10"
# inspect echoes the whole line in its report: its peak memory should stay about the line's.
run "one long line, inspect --json" 1 "$work/long_good" "inspect --type extended --json --mark ," \
  "$build/bench/ref_to_hex 10"
