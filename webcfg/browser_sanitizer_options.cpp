// What the sanitizers are told to leave alone in every program that runs the hidden browser (the program
// itself and the browser tests): reports from inside the system's Qt and browser engine libraries, which
// are not built with the sanitizers.
//
// Address sanitizer: the engine frees some of its objects through a base class of another size.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

// Thread sanitizer: the synchronisation inside Qt's thread pool, fontconfig and the engine's threads (their
// event and device libraries included) is invisible to it.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6WebEngineCore.so.6\n"
           "called_from_lib:libfontconfig.so.1\n"
           "race:libQt6Core.so.6\n"
           "race:libQt6Gui.so.6\n"
           "race:libQt6WebEngineCore.so.6\n"
           "race:libevent-2.1.so.7\n"
           "race:libudev.so.1\n"
           "race:libfontconfig.so.1\n";
}

// Leak sanitizer: fontconfig's cache and the engine's objects that live as long as the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libQt6WebEngineCore.so.6\n";
}
