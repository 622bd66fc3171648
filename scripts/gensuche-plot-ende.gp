# A census's CSV (a row per seed) as an SVG plot; called by gensuche-plot as:
# gnuplot -c gensuche-plot-ende.gp DECADES SVG BEST RUNS SETTING, where
# DECADES has a line per decade of the final |result| (its name, the runs,
# their share in %), exactly 0 first, and BEST a line per generation with the
# share of runs (%) that had reached their best by then. The file names and
# the texts arrive as call arguments, never as gnuplot code.

set terminal svg size 1100,560 dynamic enhanced font "sans,12" background "white"
set output ARG2
set multiplot layout 1, 2 title sprintf("gensuche, a census of %s\n%s", ARG4, ARG5) noenhanced
set grid ytics lc rgb "#dddddd"

set title "the final |result| by decade"
set ylabel "runs (%)"
set yrange [0:*]
set style fill solid 0.8 border lc rgb "#555555"
set boxwidth 0.7
set xtics rotate by -40 noenhanced
set xrange [-0.6:*]
set offsets 0, 0.6, graph 0.08, 0
# Exactly 0 stands apart from the decades: a logarithmic scale has no place
# for it, and the break says so.
set label 1 "//" at first 0.5, graph 0 center front font ",14"
plot ARG1 using 0:3:xtic(1) with boxes lc rgb "#1f5fa8" notitle, \
     ''   using 0:3:(sprintf("%d", $2)) with labels offset 0, 0.7 font ",9" notitle

unset label 1
unset offsets
set title "how soon the runs reach their best"
set xtics norotate
set xrange [0:*]
set yrange [0:100]
set xlabel "generation"
set ylabel "runs at their best |result| by then (%)"
plot ARG3 using 1:2 with steps lw 2 lc rgb "#c0392b" notitle
unset multiplot
