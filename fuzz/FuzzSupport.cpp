// Defaults of the sanitizer runtimes for every fuzz target: undefined
// behaviour stops the run (so libFuzzer saves the input) unless it is listed
// in the suppressions that fuzz/run.sh passes for findings already reported.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
