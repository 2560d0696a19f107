/*
 * Decodes a PNG through stb_image, compiled into this unit as static functions, and averages boxes
 * of its pixels. LoadPng requests four channels whatever the file holds, which the stride of 4 in
 * Mean relies on.
 */
#include "support/PngImage.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

using namespace TarnEngine;

namespace TarnTest {

Vec3 Image::Mean(float x0, float y0, float x1, float y1) const {
    Vec3 sum(0);
    int n = 0;
    for (int y = int(y0 * h); y < int(y1 * h); ++y)
        for (int x = int(x0 * w); x < int(x1 * w); ++x) {
            // A box reaching past the picture counts just its inner pixels; one with none gives
            // black, not a division by zero.
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            const unsigned char* p = &px[(size_t(y) * w + x) * 4];
            sum += Vec3(p[0], p[1], p[2]) / 255.0f;
            ++n;
        }
    return n ? sum / float(n) : sum;
}

Image LoadPng(const std::string& path) {
    Image img;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &n, 4);
    if (data) {
        img.px.assign(data, data + size_t(img.w) * img.h * 4);
        stbi_image_free(data);
    } else {
        img.w = img.h = 0;
    }
    return img;
}

}  // namespace TarnTest
