#include "app/format_string.h"

std::string FormatString(const std::string& format, const qim::cFormatArg& a1, const qim::cFormatArg& a2,
                         const qim::cFormatArg& a3, const qim::cFormatArg& a4, const qim::cFormatArg& a5,
                         const qim::cFormatArg& a6, const qim::cFormatArg& a7) {
    return qim::Format(format.c_str(), a1, a2, a3, a4, a5, a6, a7);
}
