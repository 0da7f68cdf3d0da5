#pragma once

// The web console's page: the files of web/, built into the program (serve_web_assets.cpp is
// generated from them by embed_web.cmake), so that nothing is fetched from anywhere at run time.
#include <cstddef>
#include <string_view>

namespace vrdx4ctl::serve {

struct Asset {
    std::string_view path;  // "/index.html", "/js/main.js"
    std::string_view contentType;
    std::string_view body;
};

extern const Asset kWebAssets[];
extern const size_t kWebAssetCount;

// The file at path, or null; "/" is "/index.html".
const Asset* FindAsset(std::string_view path);

}  // namespace vrdx4ctl::serve
