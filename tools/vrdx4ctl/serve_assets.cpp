/*
 * Looks a path up by exact match in the built-in table and returns a pointer into it, which the
 * caller must not free.
 */
#include "serve_assets.h"

namespace vrdx4ctl::serve {

const Asset* FindAsset(std::string_view path) {
    if (path == "/") path = "/index.html";
    for (size_t i = 0; i < kWebAssetCount; ++i) {
        if (kWebAssets[i].path == path) return &kWebAssets[i];
    }
    return nullptr;
}

}  // namespace vrdx4ctl::serve
