# A census's per-generation CSV as an SVG plot; called by gensuche-plot as:
# gnuplot -c gensuche-plot-zensus.gp CSV SVG RUNS RUNS_TEXT ZEROS SETTING,
# where ZEROS counts the generations whose median |result| is exactly 0. The
# file names and the texts arrive as call arguments, never as gnuplot code.

# No |result| can be this small but 0 itself (the smallest other is 1/29999),
# so a median of exactly 0 is drawn on this line, labelled 0, below a break.
null = 1e-6
bruch = 3e-6
betrag(x) = x == 0 ? null : abs(x)
laeufe = real(ARG3)

set datafile separator ","
set terminal svg size 900,560 dynamic enhanced font "sans,12" background "white"
set output ARG2
set title sprintf("gensuche, %s: how the runs converge\n%s", ARG4, ARG6) noenhanced
set xlabel "generation"
set ylabel "runs whose best result is exactly 0 (%)"
set y2label "median |result| of the best (logarithmic)"
set yrange [0:*]
set y2range [null / 2:*]
set logscale y2
set format y2 "10^{%L}"
set y2tics add ("0" null)
set label 1 "//" at graph 1, second bruch center front font ",14"
set ytics nomirror
set xrange [0:*]
set grid xtics ytics lc rgb "#dddddd"
set bmargin 6
set key at screen 0.5, 0.03 center bottom horizontal box

# Columns: 1 generation, 2 runs at zero, 3 median |result| of the leading rows.
plot ARG1 every ::1 using 1:(100 * $2 / laeufe) axes x1y1 with lines lw 2 lc rgb "#c0392b" title "runs at exactly 0", \
     ''   every ::1 using 1:(betrag($3)) axes x1y2 with lines lw 2 lc rgb "#1f5fa8" title "median |result| of the best"
