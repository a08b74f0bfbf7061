// The font library keeps its caches until the process ends, and on a real X
// server so does the message-bus library Qt talks to the desktop through;
// under the sanitizer build the leak checker would report them as ours.
// Everything else stays checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
