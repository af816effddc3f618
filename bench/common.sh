# What the benchmark scripts share, for them to source from the source root.

# on_own_display SCRIPT ARGS...: runs SCRIPT again with ARGS on a virtual
# display of its own, unless this is that run; the benchmarks move the pointer
# and read the screen, which another program's windows would disturb.
on_own_display() {
  [ -z "${ORVANTA_BENCH_OWN_DISPLAY:-}" ] || return 0
  export ORVANTA_BENCH_OWN_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
}

# The web engine as the tests run it: without a GPU, and without its sandbox
# when run as root (which the sandbox refuses). Values already set are kept.
export_web_engine_environment() {
  export QTWEBENGINE_DISABLE_SANDBOX=${QTWEBENGINE_DISABLE_SANDBOX:-$([ "$(id -u)" -eq 0 ] && echo 1 || echo 0)}
  export QTWEBENGINE_CHROMIUM_FLAGS=${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}
  export QT_QUICK_BACKEND=${QT_QUICK_BACKEND:-software}
}

# The median of the numbers on standard input, one a line; "-" for none.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
