#pragma once

#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace platform {

// The value of an environment variable, empty when unset. On Windows it reads the process
// environment itself, which SetEnvironmentVariable changes and the C runtime's copy does not see.
inline std::string EnvironmentValue(const char* name) {
#if defined(_WIN32)
    char value[1024];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
#else
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
#endif
}

}  // namespace platform
