// Linked into every sanitized program (cmake/Sanitizers.cmake): loads the GL driver at start and
// keeps it for the life of the process. The driver unloads its modules when the last context
// goes, before the leak check at exit, and a leak inside an unloaded module names no library that
// tests/sanitize/lsan.supp could match.
#include <dlfcn.h>

__attribute__((constructor)) static void KeepGlDriver() { dlopen(GL_DRIVER, RTLD_LAZY | RTLD_NODELETE); }
