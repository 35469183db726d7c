/*
 * Skips n - 1 separators and returns up to the next one or the end; n < 1 or too few separators
 * give empty text, so FieldOf("a;b", 2, ';') is "b".
 */
#include "model/FieldOf.h"

namespace chartlog {

std::string_view FieldOf(std::string_view text, int n, char separator) {
    if (n < 1) return {};
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
        size_t p = text.find(separator, start);
        if (p == std::string_view::npos) return {};
        start = p + 1;
    }
    size_t end = text.find(separator, start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace chartlog
