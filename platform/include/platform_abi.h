/* Calling convention and export markers shared by the two platform libraries. */
#ifndef PLATFORM_ABI_H
#define PLATFORM_ABI_H

#if defined(_WIN32)
#define PLATFORM_CALL __stdcall
#else
#define PLATFORM_CALL
#endif

#if defined(_WIN32)
#define PLATFORM_EXPORT
#else
#define PLATFORM_EXPORT __attribute__((visibility("default")))
#endif

#endif
