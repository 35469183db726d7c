// The HttpClient the build chooses for its system: WinHTTP on Windows,
// libcurl elsewhere. Code that makes a real client names this one.
#pragma once

#ifdef _WIN32
#include "platform/WinHttpClient.h"
namespace chartlog {
using NativeHttpClient = WinHttpClient;
}
#else
#include "platform/CurlHttpClient.h"
namespace chartlog {
using NativeHttpClient = CurlHttpClient;
}
#endif
