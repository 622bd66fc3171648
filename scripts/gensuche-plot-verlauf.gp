# One run's per-generation CSV as an SVG plot; called by gensuche-plot as:
# gnuplot -c gensuche-plot-verlauf.gp CSV SVG SEED ZEROS SETTING, where ZEROS
# counts the generations whose best result is exactly 0. The file names and
# the texts arrive as call arguments, never as gnuplot code.

# No result can be this small but 0 itself (the smallest other is 1/29999),
# so exact zeros are drawn on this line, labelled 0, with a marker of their
# own, below a break in the axis.
null = 1e-6
bruch = 3e-6
betrag(x) = x == 0 ? null : abs(x)
nur_null(x) = x == 0 ? null : NaN

set datafile separator ","
set datafile missing NaN
set terminal svg size 900,560 dynamic enhanced font "sans,12" background "white"
set output ARG2
set title sprintf("gensuche, seed %s: best and median |result| per generation\n%s", ARG3, ARG5) noenhanced
set xlabel "generation"
set ylabel "|result| (logarithmic)"
set logscale y
set format y "10^{%L}"
set yrange [null / 2:*]
set ytics add ("0" null)
set label 1 "//" at graph 0, first bruch center front font ",14"
set xrange [0:*]
set grid ytics xtics lc rgb "#dddddd"
set key top right opaque box

# Columns: 1 generation, 6 result (row 0), 7 median of the magnitudes.
if (ARG4 > 0) {
  plot ARG1 every ::1 using 1:(betrag($7)) with lines lw 2 lc rgb "#999999" title "median |result|", \
       ''   every ::1 using 1:(betrag($6)) with steps lw 2 lc rgb "#1f5fa8" title "best |result|", \
       ''   every ::1 using 1:(nur_null($6)) with points pt 7 ps 0.8 lc rgb "#c0392b" title "best result exactly 0"
} else {
  plot ARG1 every ::1 using 1:(betrag($7)) with lines lw 2 lc rgb "#999999" title "median |result|", \
       ''   every ::1 using 1:(betrag($6)) with steps lw 2 lc rgb "#1f5fa8" title "best |result|"
}
