# A grid of censuses (a sweep given twice) as two heat maps; called by
# gensuche-plot as: gnuplot -c gensuche-plot-gitter.gp DATA SVG XNAME YNAME
# TEXT ZEROS, where DATA has a line per cell: its places along x and y, the
# runs that end at 0 (%), the median final |result|, and the values of x and
# y as text; TEXT names the runs and the rest of the setting, ZEROS the cells
# whose median is exactly 0. The file names and the texts arrive as call
# arguments, never as gnuplot code.

null = 1e-6
bruch = 3e-6
betrag(x) = x == 0 ? null : abs(x)

set terminal svg size 1100,560 dynamic enhanced font "sans,12" background "white"
set output ARG2
set multiplot layout 1, 2 title sprintf("gensuche, a census for each pair of %s and %s\n%s", ARG3, ARG4, ARG5) noenhanced
set xlabel ARG3 noenhanced
set ylabel ARG4 noenhanced
set tics out nomirror
set offsets 0.5, 0.5, 0.5, 0.5
set palette defined (0 "#fff5eb", 1 "#fdae6b", 2 "#e6550d", 3 "#7f2704")

set title "runs that end at exactly 0 (%)"
set cbrange [0:*]
plot ARG1 using 1:2:3:xtic(5):ytic(6) with image pixels notitle, \
     ''   using 1:2:(sprintf("%.1f", $3)) with labels font ",9" notitle

set title "median final |result| (logarithmic)"
set logscale cb
set cbrange [null / 2:*]
# A label for every decade from 10^-5 on, and 0 below a break.
set cbtics ("0" null, "//" bruch)
do for [k = -5:9] {
  set cbtics add (sprintf("10^{%d}", k) 10.0**k)
}
set palette defined (0 "#08306b", 1 "#2171b5", 2 "#6baed6", 3 "#deebf7")
plot ARG1 using 1:2:(betrag($4)):xtic(5):ytic(6) with image pixels notitle, \
     ''   using 1:2:(sprintf("%.3g", $4)) with labels font ",9" notitle
unset multiplot
