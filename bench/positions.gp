# gnuplot -e "data='DIR/positions-wn.dat'; large='DIR/positions-large.dat'; out='FILE.png'" positions.gp
set terminal pngcairo size 960,420 font ",10"
set output out
set multiplot layout 1,2
set xlabel "position of the word in the file"
set ylabel "lookup time (ms)"
set format x "%.0f%%"
set key top left
set grid
set title "WordNet (26 MB)"
plot data using ($1*100):2 with linespoints title "fgets loop (baseline)", \
     data using ($1*100):3 with linespoints title "Quillpop", \
     data using ($1*100):4 with lines dashtype 2 title "memchr per line (floor)"
set title "generated (100 MB)"
plot large using ($1*100):2 with linespoints title "fgets loop (baseline)", \
     large using ($1*100):3 with linespoints title "Quillpop", \
     large using ($1*100):4 with lines dashtype 2 title "memchr per line (floor)"
unset multiplot
