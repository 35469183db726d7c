/*
 * Percent-encodes a URL byte by byte for the clients.
 */
#include "platform/HttpClient.h"

namespace chartlog {

std::string EncodeUrl(const std::string& url) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (unsigned char c : url) {
        // '%' stays plain, so escapes already in the URL pass unchanged; a space becomes %20 and a
        // UTF-8 byte 0xC3 becomes %C3.
        bool plain = c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\' &&
                     c != '^' && c != '`' && c != '{' && c != '|' && c != '}';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace chartlog
