// The font library keeps its caches until the process ends; under the
// sanitizer build the leak checker would report them as ours. Everything
// else stays checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
