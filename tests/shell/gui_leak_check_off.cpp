// Qt's X11 platform keeps D-Bus allocations for the life of the process on
// purpose; LeakSanitizer would report them at exit. Set in the program
// itself because the test's environment does not reach ASan reliably.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
