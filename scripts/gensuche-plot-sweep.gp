# A sweep's CSV as an SVG plot; called by gensuche-plot as:
# gnuplot -c gensuche-plot-sweep.gp CSV SVG COLUMN NAME RUNS ZEROS KIND TEXT,
# where COLUMN is the number of the swept parameter's column, NAME its name,
# RUNS the runs of each census, ZEROS the rows whose median is exactly 0,
# KIND zahl for numbers along the axis or wahl for choices side by side, and
# TEXT the runs and the rest of the setting. The file names and the texts
# arrive as call arguments, never as gnuplot code.

null = 1e-6
bruch = 3e-6
betrag(x) = x == 0 ? null : abs(x)
spalte = int(ARG3)
laeufe = real(ARG5)

set datafile separator ","
set terminal svg size 900,560 dynamic enhanced font "sans,12" background "white"
set output ARG2
set title sprintf("gensuche, a census for each value of %s\n%s", ARG4, ARG8) noenhanced
set xlabel ARG4 noenhanced
set ylabel "runs (%)"
set y2label "median final |result| (logarithmic)"
set yrange [0:*]
set y2range [null / 2:*]
set logscale y2
set format y2 "10^{%L}"
set y2tics add ("0" null)
set label 1 "//" at graph 1, second bruch center front font ",14"
set ytics nomirror
set grid xtics ytics lc rgb "#dddddd"
set bmargin 6
set key at screen 0.5, 0.03 center bottom horizontal box

# Columns: 11 runs ending at 0, 13 runs at 0 in some generation, 14 the median.
if (ARG7 eq "wahl") {
  # Each choice at a place of its own, in the order of the sweep.
  set offsets 0.6, 0.6, graph 0.1, 0
  set style fill solid 0.7 border lc rgb "#555555"
  set boxwidth 0.35
  plot ARG1 every ::1 using 0:(betrag($14)):xtic(spalte) axes x1y2 with points pt 5 ps 1.5 lc rgb "#1f5fa8" title "median final |result|", \
       ''   every ::1 using ($0 - 0.2):(100 * $11 / laeufe) axes x1y1 with boxes lc rgb "#c0392b" title "end at exactly 0", \
       ''   every ::1 using ($0 + 0.2):(100 * $13 / laeufe) axes x1y1 with boxes lc rgb "#e67e22" title "at 0 in some generation"
} else {
  plot ARG1 every ::1 using spalte:(100 * $11 / laeufe) axes x1y1 with linespoints lw 2 pt 7 lc rgb "#c0392b" title "end at exactly 0", \
       ''   every ::1 using spalte:(100 * $13 / laeufe) axes x1y1 with linespoints lw 2 pt 6 dt 2 lc rgb "#e67e22" title "at 0 in some generation", \
       ''   every ::1 using spalte:(betrag($14)) axes x1y2 with linespoints lw 2 pt 5 lc rgb "#1f5fa8" title "median final |result|"
}
