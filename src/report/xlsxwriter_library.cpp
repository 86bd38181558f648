#include "report/xlsxwriter_library.h"

#include <dlfcn.h>

namespace report {

static bool loadXlsxWriter(XlsxWriterLibrary& library)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer aborts the program on RTLD_DEEPBIND: a sanitizer build writes no workbooks
    // (the export then says the writer is missing, as on a machine without it).
    (void)library;
    return false;
#endif
    void* handle = dlopen("libxlsxwriter.so.4", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (!handle)
        return false;
    bool complete = true;
#define KELVARAN_XLSXWRITER_RESOLVE(name)                                                                    \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                           \
    complete = complete && library.name;
    KELVARAN_XLSXWRITER_FUNCTIONS(KELVARAN_XLSXWRITER_RESOLVE)
#undef KELVARAN_XLSXWRITER_RESOLVE
    return complete;
}

const XlsxWriterLibrary* xlsxWriterLibrary()
{
    static XlsxWriterLibrary library;
    static const bool loaded = loadXlsxWriter(library);
    return loaded ? &library : nullptr;
}

} // namespace report
