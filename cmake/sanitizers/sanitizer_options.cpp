// Linked into every program of a sanitizer build (cmake/CompileOptions.cmake): the options the
// sanitizer runtimes start with, before what the environment adds (UBSAN_OPTIONS still wins).
//
// An undefined-behaviour report names only the line it happened on; with the calls that led
// there it can be traced to its caller (an invalid downcast is reported inside the class whose
// member was called). The build compiles with -fno-sanitize-recover=undefined, so the first
// report ends the program: the options say so too, for the checks that are not compiled in.
// Programs started by other programs (the end-to-end tests start the real programs) get the
// same, whatever environment their starter passes on.

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
