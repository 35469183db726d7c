#!/usr/bin/env bash
# End to end: `chartlog --render` of a 10-object view over the whole
# 10M-line benchmark history to PNG, next to an awk filter plus gnuplot
# drawing the same ten rows from the same file, measured side by side.
# Prints each run and the medians of wall-clock and processor time. Needs gnuplot (not a project dependency).
#
#   bench/render_vs_awk.sh [BUILD_DIR] [RUNS]
set -euo pipefail

build=${1:-build-bench}
runs=${2:-5}
dir=${CHARTLOG_BENCH_DIR:-/tmp/chartlog-bench}
history=$dir/history_10000000.hst
view=$dir/render/Bench.HSV
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

command -v gnuplot >/dev/null || { echo "gnuplot is not installed" >&2; exit 1; }
[ -f "$history" ] || "$build/chartlog-demogen" --bench "$dir" --lines 10000000 >/dev/null
# The same 200 objects, the first ten of them in the view; no history.
[ -f "$view" ] || "$build/chartlog-demogen" --bench "$dir/render" --lines 0 --view-objects 10 >/dev/null

# The names as the history spells them (the view holds them upper case).
sed -n 's/^DES=//p' "$view" | tr -d '\r' >"$out/names"

render() {
    "$build/chartlog" --render "$out/chart.png" --view "$view" --history "$history" \
        --from 01.09.2026 --to 31.12.2026 --size 1600x900 --now "31.12.2026 23:59:59"
}

awk_gnuplot() {
    awk -F';' -v dir="$out" '
        NR == FNR { row[$0] = FNR - 1; next }
        ($2 in row) {
            v = substr($4, 1, 1) == "(" ? substr($4, 2, length($4) - 2) : $3
            print $1, v > (dir "/row" row[$2] ".dat")
        }' "$out/names" "$history"
    gnuplot <<GP
set terminal png size 1600,900
set output "$out/awk.png"
set xdata time
set timefmt "%d.%m.%Y %H:%M:%S"
set format x "%d.%m."
set multiplot layout 10,1
do for [i=0:9] { plot sprintf("$out/row%d.dat", i) using 1:3 with steps notitle }
unset multiplot
GP
}

# Wall-clock and processor seconds (user + system) of one run of a command.
measure() {
    local TIMEFORMAT='%R %U %S'
    { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

cat "$history" >/dev/null  # into the page cache for both
for i in $(seq "$runs"); do
    read -r rw rc < <(measure render)
    read -r aw ac < <(measure awk_gnuplot)
    echo "run $i: --render ${rw}s (cpu ${rc}s)  awk+gnuplot ${aw}s (cpu ${ac}s)"
    echo "$rw" >>"$out/render.wall"
    echo "$rc" >>"$out/render.cpu"
    echo "$aw" >>"$out/awk.wall"
    echo "$ac" >>"$out/awk.cpu"
done
for k in wall cpu; do
    r=$(median <"$out/render.$k")
    a=$(median <"$out/awk.$k")
    echo "median $k: --render ${r}s  awk+gnuplot ${a}s  ratio $(echo "scale=1; $a / $r" | bc)x"
done
