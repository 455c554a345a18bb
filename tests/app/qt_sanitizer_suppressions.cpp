// What the sanitizers are told to leave alone in the widget tests: reports that come from inside the
// system's own libraries, which are not built with the sanitizers.
//
// Thread sanitizer: the synchronisation inside Qt's own thread pool (smooth image scaling, font loading)
// is invisible to it, so races reported inside Qt are not ours.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "race:libQt6Core.so.6\n"
           "race:libQt6Gui.so.6\n";
}

// Thread sanitizer: Qt starts programs (the desktop's browser) by forking a process that has threads; the
// child only execs, which the sanitizer cannot tell.
extern "C" const char* __tsan_default_options() { return "die_after_fork=0"; }

// Leak sanitizer: fontconfig keeps a small cache of its own for the whole process, which it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
