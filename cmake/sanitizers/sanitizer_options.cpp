// Linked into every program of a sanitizer build (cmake/CompileOptions.cmake): the options the
// sanitizer runtimes start with, before what the environment adds (UBSAN_OPTIONS still wins).
//
// An undefined-behaviour report names only the line it happened on; with the calls that led
// there it can be traced to its caller (an invalid downcast is reported inside the class whose
// member was called). The build compiles with -fno-sanitize-recover=undefined, so the first
// report ends the program: the options say so too, for the checks that are not compiled in.
// Programs started by other programs (the end-to-end tests start the real programs) get the
// same, whatever environment their starter passes on.

#include <dlfcn.h>

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// Libraries stay loaded to the end of the program. A library unloaded before the leak check at
// the end (the GL driver that the display connection loads, and unloads when the connection
// closes) takes the references to what it keeps for the life of the process with it, so that
// memory it never meant to free shows as leaked, and its frames in any report are named after
// whatever lies at their addresses then, where no suppression can name them. Unloading at the
// end frees nothing a program still needs.
extern "C" int dlclose(void*) noexcept
{
    return 0;
}
