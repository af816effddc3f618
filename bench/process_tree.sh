# Figures of a process and all its descendants (web engine processes
# included), for the benchmark scripts to source.

# PSS in KiB.
tree_pss() {
  local total child
  total=$(awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0)
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do total=$((total + $(tree_pss "$child"))); done
  echo "$total"
}

# CPU clock ticks, user and system.
tree_ticks() {
  local total child
  total=$(awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || echo 0)
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do total=$((total + $(tree_ticks "$child"))); done
  echo "$total"
}
