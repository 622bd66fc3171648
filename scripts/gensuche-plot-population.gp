# A run's population CSV as a heat map; called by gensuche-plot as:
# gnuplot -c gensuche-plot-population.gp CSV SVG SEED SETTING LAST ROWS,
# where LAST is the last generation and ROWS the population. The file names
# and the texts arrive as call arguments, never as gnuplot code.

# No |result| can be this small but 0 itself (the smallest other is 1/29999):
# an exact 0 takes the colour at the bottom of the scale, labelled 0, below a
# break.
null = 1e-6
bruch = 3e-6
betrag(x) = x == 0 ? null : abs(x)

set datafile separator ","
set terminal svg size 900,600 dynamic enhanced font "sans,12" background "white"
set output ARG2
set title sprintf("gensuche, seed %s: every individual of every generation, best first\n%s", ARG3, ARG4) noenhanced
set xlabel "generation"
set ylabel "rank"
set cblabel "|result| (logarithmic)"
set xrange [-0.5:real(ARG5) + 0.5]
set yrange [real(ARG6) - 0.5:-0.5]
set logscale cb
set cbrange [null / 2:*]
# A label for every decade from 10^-5 on, and 0 below a break.
set cbtics ("0" null, "//" bruch)
do for [k = -5:9] {
  set cbtics add (sprintf("10^{%d}", k) 10.0**k)
}
set tics out
set palette defined (0 "#000004", 1 "#3b0f70", 2 "#8c2981", 3 "#de4968", 4 "#fe9f6d", 5 "#fcfdbf")

# Columns: 1 generation, 2 rank, 7 result.
plot ARG1 every ::1 using 1:2:(betrag($7)) with image pixels notitle
