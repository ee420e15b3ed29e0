set terminal svg size 640,400 font 'sans,11'
set grid
set key top left
set ylabel 'median error (% of the true size)'
set datafile missing 'nan'
set logscale y
set format y '%g'
set output 'drift.svg'
set xlabel 'drift (cm per m travelled)'
plot 'drift.dat' using 1:2 with linespoints title 'length', 'drift.dat' using 1:3 with linespoints title 'height', 'drift.dat' using 1:4 with linespoints title 'area', 'drift.dat' using 1:5 with linespoints title 'radius', 'drift.dat' using 1:6 with linespoints title 'volume'
set autoscale y
unset title
set output 'yaw-drift.svg'
set xlabel 'yaw drift (° per full turn)'
plot 'yaw-drift.dat' using 1:2 with linespoints title 'length', 'yaw-drift.dat' using 1:3 with linespoints title 'height', 'yaw-drift.dat' using 1:4 with linespoints title 'area', 'yaw-drift.dat' using 1:5 with linespoints title 'radius', 'yaw-drift.dat' using 1:6 with linespoints title 'volume'
set autoscale y
unset title
set output 'scale-error.svg'
set xlabel 'scale error (%)'
plot 'scale-error.dat' using 1:2 with linespoints title 'length', 'scale-error.dat' using 1:3 with linespoints title 'height', 'scale-error.dat' using 1:4 with linespoints title 'area', 'scale-error.dat' using 1:5 with linespoints title 'radius', 'scale-error.dat' using 1:6 with linespoints title 'volume'
set autoscale y
unset title
set output 'plane-offset.svg'
set xlabel 'plane height offset (cm)'
plot 'plane-offset.dat' using 1:2 with linespoints title 'length', 'plane-offset.dat' using 1:3 with linespoints title 'height', 'plane-offset.dat' using 1:4 with linespoints title 'area', 'plane-offset.dat' using 1:5 with linespoints title 'radius', 'plane-offset.dat' using 1:6 with linespoints title 'volume'
set autoscale y
unset title
set output 'plane-drop.svg'
set xlabel 'dropped plane updates (share of frames)'
plot 'plane-drop.dat' using 1:2 with linespoints title 'length', 'plane-drop.dat' using 1:3 with linespoints title 'height', 'plane-drop.dat' using 1:4 with linespoints title 'area', 'plane-drop.dat' using 1:5 with linespoints title 'radius', 'plane-drop.dat' using 1:6 with linespoints title 'volume'
set autoscale y
unset title
set output 'jitter.svg'
set xlabel 'pose jitter (mm)'
plot 'jitter.dat' using 1:2 with linespoints title 'length', 'jitter.dat' using 1:3 with linespoints title 'height', 'jitter.dat' using 1:4 with linespoints title 'area', 'jitter.dat' using 1:5 with linespoints title 'radius', 'jitter.dat' using 1:6 with linespoints title 'volume'
set autoscale y
unset title
set output 'jitter-angle.svg'
set xlabel 'rotation jitter (° about each axis)'
plot 'jitter-angle.dat' using 1:2 with linespoints title 'length', 'jitter-angle.dat' using 1:3 with linespoints title 'height', 'jitter-angle.dat' using 1:4 with linespoints title 'area', 'jitter-angle.dat' using 1:5 with linespoints title 'radius', 'jitter-angle.dat' using 1:6 with linespoints title 'volume'
set autoscale y
unset title
set output 'jump.svg'
set xlabel 'relocalisation jump mid-measurement (cm)'
plot 'jump.dat' using 1:2 with linespoints title 'length', 'jump.dat' using 1:3 with linespoints title 'height', 'jump.dat' using 1:4 with linespoints title 'area', 'jump.dat' using 1:5 with linespoints title 'radius', 'jump.dat' using 1:6 with linespoints title 'volume'
set autoscale y
unset title
