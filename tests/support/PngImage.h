#pragma once
// Reading a saved frame back for checks of what it shows.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace TarnTest {

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;  // RGBA rows from the top
    // Mean colour (0..1) of a box given in fractions of the picture, y from the top.
    TarnEngine::Vec3 Mean(float x0, float y0, float x1, float y1) const;
};

// An empty image (w = h = 0) when the file cannot be read.
Image LoadPng(const std::string& path);

}  // namespace TarnTest
