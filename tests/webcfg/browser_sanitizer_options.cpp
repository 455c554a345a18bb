// What the sanitizers are told in the hidden browser's tests: the browser engine is not built with them,
// frees some of its own objects through another type, and keeps some for the whole process.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n";
}
