// Under the thread sanitizer: Qt is not built with it, so the synchronisation inside Qt's own thread
// pool (smooth image scaling, font loading) is invisible to it. Races reported inside Qt are not ours.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "race:libQt6Core.so.6\n"
           "race:libQt6Gui.so.6\n";
}
