#pragma once

#include <xlsxwriter.h>

// libxlsxwriter is loaded on first use, into a symbol scope of its own, and reached through the
// pointers below. Linked the ordinary way it cannot live in one process with QuaZip: both export
// minizip's zipOpen/zipOpen3/unzOpen2 …, so one library ends up calling the other's copy (with a
// different signature) and crashes, whichever comes first. RTLD_DEEPBIND makes libxlsxwriter
// bind to the system minizip it was built with, while QuaZip keeps its own.
namespace report {

#define KELVARAN_XLSXWRITER_FUNCTIONS(X)                                                                     \
    X(workbook_new)                                                                                          \
    X(workbook_add_worksheet)                                                                                \
    X(workbook_add_format)                                                                                   \
    X(workbook_close)                                                                                        \
    X(worksheet_right_to_left)                                                                               \
    X(worksheet_set_paper)                                                                                   \
    X(worksheet_set_landscape)                                                                               \
    X(worksheet_write_number)                                                                                \
    X(worksheet_write_string)                                                                                \
    X(worksheet_set_column)                                                                                  \
    X(format_set_bold)                                                                                       \
    X(format_set_num_format)                                                                                 \
    X(format_set_align)                                                                                      \
    X(format_set_bg_color)                                                                                   \
    X(format_set_border)

struct XlsxWriterLibrary {
#define KELVARAN_XLSXWRITER_POINTER(name) decltype(&::name) name = nullptr;
    KELVARAN_XLSXWRITER_FUNCTIONS(KELVARAN_XLSXWRITER_POINTER)
#undef KELVARAN_XLSXWRITER_POINTER
};

// The loaded library, or nullptr when it is not installed or lacks one of the functions.
const XlsxWriterLibrary* xlsxWriterLibrary();

} // namespace report
