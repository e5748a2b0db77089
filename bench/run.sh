#!/usr/bin/env bash
# The benchmark in one command. Builds a Release build into build-bench/, then
# measures and prints:
#   1. in-process figures (Google Benchmark): building each page type, reading
#      and writing each exercise file type, for an empty and a full exercise;
#   2. the batch: one "quorvane-convert html -d" run over 10,000 generated
#      exercises against "cp" of the same 10,000 finished pages (target <= 1.5);
#   3. start-up: "quorvane --quit-after-show" against a minimal Qt Widgets
#      program showing one empty window (target <= 1.3), with the same window
#      holding one line of text for reference, and the peak memory of the
#      editor and the empty window (target: within 15 MB);
#   4. opening a file of 50 MB in each editor against one of 5 MB: the ratio
#      of the times over 10 (linear growth: 1; target <= 1.5).
#   5. the editor's grid on 10 rows and on 2,000: opening (target <= 3 times
#      the 10 rows) and applying a row (target <= 1.5 times).
#   6. each editor with items on a Quorvane file of 500 items against one of
#      10: opening and saving (targets <= 3 times each).
#   7. the path's editor on a grid of 20 x 20 squares against one of 5 x 5.
# Windows are shown with QT_QPA_PLATFORM=offscreen. Run it on a quiet machine:
# the load average is printed first.
#
#   bench/run.sh [--quick]     --quick: fewer runs, for a try-out
#   QUORVANE_BENCH_BUILD=dir   another build folder; BENCH_DIR=dir: where the batch runs
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${QUORVANE_BENCH_BUILD:-$root/build-bench}

quick=0
[ "${1:-}" = "--quick" ] && quick=1
if [ $quick = 1 ]; then
  batch_runs=2; startup_runs=20; memory_runs=5; min_time=0.05; open_runs=1
else
  batch_runs=5; startup_runs=60; memory_runs=15; min_time=0.3; open_runs=3
fi

# Tools: Google Benchmark, hyperfine and GNU time from Debian.
missing=()
for p in libbenchmark-dev hyperfine time cmake ninja-build g++ qt6-base-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Paquets manquants : ${missing[*]} (apt-get install en tant que root)." >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

echo "== Machine"
echo "processeurs : $(nproc) x $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "mémoire     : $(awk '/MemTotal/ {printf "%.1f Gio", $2 / 1048576}' /proc/meminfo)"
echo "charge      : $(cut -d' ' -f1-3 /proc/loadavg) (moyennes 1, 5, 15 min)"

echo "== Construction (Release, $build)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_BENCH=ON >/dev/null
cmake --build "$build" --target quorvane quorvane-convert bench-core bench-generate bench-minimal-window bench-open-large bench-editor-rows bench-editor-items bench-path-grid >/dev/null

convert=$build/quorvane-convert
results=$build/bench-results
mkdir -p "$results"

# 2. The batch, in a memory file system (/dev/shm) when there is room: the
# figures are then those of the two programs and of the kernel's file
# handling, not of the disk. BENCH_DIR=folder measures elsewhere; on a disk,
# note that ext4 without a journal creates files slowly for a few minutes
# after many deletions, which blurs both figures: each measured run then
# writes into a folder of its own, and all of them are removed at the end.
if [ -n "${BENCH_DIR:-}" ]; then
  base=$BENCH_DIR
elif [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ] \
     && [ "$(df -k --output=avail /dev/shm | tail -1)" -gt $((2 * 1024 * 1024)) ]; then
  base=/dev/shm
else
  base=$build
fi
mkdir -p "$base"
batch=$(mktemp -d -p "$base" quorvane-bench.XXXXXX)
trap 'rm -rf "$batch"' EXIT
in_memory=0
if [ "$(stat -f -c %T "$batch")" = tmpfs ]; then
  in_memory=1
else
  echo "(sur disque : sur ext4 sans journal, deux mesures à moins de 6 minutes d'intervalle se gênent)"
fi
"$build/bench/bench-generate" "$batch/exercises" 2500
reference=$batch/reference
mkdir -p "$reference"
"$convert" html --style classic "$batch/exercises" -d "$reference" 2>/dev/null
[ "$(find "$reference" -name '*.HTML' | wc -l)" = 10000 ] || { echo "la conversion de référence a échoué" >&2; exit 1; }

echo "== Lot : 10 000 exercices, quorvane-convert contre cp ($batch_runs mesures chacun, dans $batch)"
out=$batch/out
if [ $in_memory = 1 ]; then
  prepare="rm -rf '$out' && mkdir '$out' && sync"
else
  mkdir -p "$batch/runs"
  prepare="d=\$(mktemp -d -p '$batch/runs') && ln -sfn \"\$d\" '$out' && sync"
fi
hyperfine --style basic --warmup 1 --runs "$batch_runs" --export-csv "$results/batch.csv" --prepare "$prepare" \
  -n cp "cp -R '$reference/.' '$out/'" \
  -n convert "'$convert' html --style classic '$batch/exercises' -d '$out'" >/dev/null
# The last run was a conversion: its pages must be the reference pages.
diff -rq "$reference" "$out/" >/dev/null || { echo "les pages converties diffèrent de la référence" >&2; exit 1; }
mean() { awk -F, -v name="$2" '$1 == name { print $2 }' "$1"; }
convert_s=$(mean "$results/batch.csv" convert)
cp_s=$(mean "$results/batch.csv" cp)
cpu() { awk -F, -v name="$2" '$1 == name { print $5 + $6 }' "$1"; } # user + system, mean
convert_cpu=$(cpu "$results/batch.csv" convert)
cp_cpu=$(cpu "$results/batch.csv" cp)

# 3. Start-up and peak memory, offscreen.
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$batch/xdg
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
minimal=$build/bench/bench-minimal-window
editor=$build/quorvane
echo "== Démarrage : quorvane contre une fenêtre Qt vide ($startup_runs mesures chacun, QT_QPA_PLATFORM=offscreen)"
hyperfine --style basic -N --warmup 10 --runs "$startup_runs" --export-csv "$results/startup.csv" \
  -n minimal "$minimal --quit-after-show" \
  -n minimal-text "$minimal --quit-after-show --with-text" \
  -n quorvane "$editor --quit-after-show" >/dev/null 2>&1
minimal_s=$(mean "$results/startup.csv" minimal)
text_s=$(mean "$results/startup.csv" minimal-text)
editor_s=$(mean "$results/startup.csv" quorvane)

peak() { # median of the maximum resident set sizes, in KiB
  for _ in $(seq "$memory_runs"); do
    /usr/bin/time -f '%M' "$@" --quit-after-show 2>&1 >/dev/null | tail -1
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
minimal_kb=$(peak "$minimal")
editor_kb=$(peak "$editor")

# 4. Large files opened in the editors, offscreen.
echo "== Gros fichiers : ouverture dans chaque éditeur, 50 Mo contre 5 Mo ($open_runs mesures chacun)"
"$build/bench/bench-open-large" --runs "$open_runs" | tee "$results/open.txt"

# 5. The editor's grid, offscreen.
echo "== Éditeur : grille de 10 et de 2 000 lignes"
"$build/bench/bench-editor-rows" --runs "$([ $quick = 1 ] && echo 5 || echo 30)" 2>/dev/null | tee "$results/editor-rows.txt"

# 6. The editors on 500 items against 10, offscreen.
echo "== Éditeurs : fichier Quorvane de 500 éléments contre 10"
"$build/bench/bench-editor-items" --runs "$([ $quick = 1 ] && echo 3 || echo 15)" 2>/dev/null | tee "$results/editor-items.txt"

# 7. The path's grid, 20 × 20 against 5 × 5, offscreen.
echo "== Mots sur sentier : grille de 20 × 20 contre 5 × 5"
"$build/bench/bench-path-grid" --runs "$([ $quick = 1 ] && echo 3 || echo 15)" 2>/dev/null | tee "$results/path-grid.txt"

# 1. In-process figures.
echo "== En mémoire (Google Benchmark)"
"$build/bench/bench-core" --benchmark_min_time="$min_time" --benchmark_out="$results/core.csv" \
  --benchmark_out_format=csv >/dev/null 2>&1
awk -F, -v cp="$cp_s" '
  /^"/ {
    gsub(/"/, "", $1); n = split($1, p, "/")
    if (n != 3) next
    t = $3; if ($5 == "ms") t *= 1000; if ($5 == "ns") t /= 1000   # real time in µs
    v[p[1] "/" p[2] "/" p[3]] = t; kinds[p[2]] = 1
  }
  END {
    copy = cp * 1e6 / 10000
    printf "%-8s %13s %13s %13s %13s %13s %13s\n", "µs", "page vide", "page pleine", "lecture vide", "lecture pleine", "écriture vide", "écriture pleine"
    split("puzzle choice market path", order, " ")
    for (i = 1; i <= 4; i++) { k = order[i]
      printf "%-8s %13.1f %13.1f %13.1f %13.1f %13.1f %13.1f\n", k, v["page/" k "/empty"], v["page/" k "/full"], v["read/" k "/empty"], v["read/" k "/full"], v["write/" k "/empty"], v["write/" k "/full"]
    }
    printf "copie d'\''une page par cp dans le lot : %.1f µs ; page pleine / copie :", copy
    for (i = 1; i <= 4; i++) printf " %s %.2f", order[i], v["page/" order[i] "/full"] / copy
    printf "\n"
  }' "$results/core.csv" | tee "$results/core.txt"
# The teacher's markup and the comparison key: 100,000 characters against
# 10,000 (10 when the time grows as the length).
awk -F, '
  /^"(teacherMarkup|comparisonKey)\// {
    gsub(/"/, "", $1); t = $3; if ($5 == "ms") t *= 1000; if ($5 == "ns") t /= 1000
    split($1, p, "/"); split(p[2], q, "-"); k = p[1] "/" q[1]; names[k] = 1; v[k, q[2]] = t
  }
  END {
    for (k in names) printf "%-22s 10 000 car. %9.1f µs, 100 000 car. %9.1f µs : rapport %.1f (linéaire : 10)\n", k, v[k, "10000"], v[k, "100000"], v[k, "100000"] / v[k, "10000"]
  }' "$results/core.csv" | sort | tee -a "$results/core.txt"

echo "== Rapports"
awk -v c="$convert_s" -v p="$cp_s" 'BEGIN { r = c / p; printf "lot        : conversion %.2f s / cp %.2f s = %.2f (cible <= 1,5) %s\n", c, p, r, r <= 1.5 ? "atteinte" : "MANQUÉE" }'
awk -v c="$convert_cpu" -v p="$cp_cpu" 'BEGIN { printf "             (temps processeur : conversion %.2f s / cp %.2f s = %.2f, sur %d processeurs)\n", c, p, c / p, '"$(nproc)"' }'
awk -v e="$editor_s" -v m="$minimal_s" 'BEGIN { r = e / m; printf "démarrage  : quorvane %.1f ms / fenêtre vide %.1f ms = %.2f (cible <= 1,3) %s\n", e * 1000, m * 1000, r, r <= 1.3 ? "atteinte" : "MANQUÉE" }'
awk -v t="$text_s" -v m="$minimal_s" 'BEGIN { printf "             (fenêtre vide avec une ligne de texte : %.1f ms = %.2f)\n", t * 1000, t / m }'
awk -v e="$editor_kb" -v m="$minimal_kb" 'BEGIN { d = (e - m) / 1024; printf "mémoire    : quorvane %.1f Mio, fenêtre vide %.1f Mio, écart %.1f Mio = %.2f x (cible : écart <= 15 Mio) %s\n", e / 1024, m / 1024, d, e / m, d <= 15 ? "atteinte" : "MANQUÉE" }'
sed -n 's/^pire rapport : /gros fichiers : 50 Mo \/ 5 Mo, sur 10, le pire des huit : /p' "$results/open.txt"
echo "charge à la fin : $(cut -d' ' -f1-3 /proc/loadavg)"
