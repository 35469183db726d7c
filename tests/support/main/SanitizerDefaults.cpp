// Defaults the sanitizers read at start-up, compiled into every test
// program: system libraries whose own leaks we cannot free.
extern "C" const char* __lsan_default_suppressions() {
    // fontconfig keeps its font cache for the life of the process.
    return "leak:libfontconfig\n";
}
