/*
 * Computes one square RGBA picture per surface kind on the CPU, from hashed lattice noise and a
 * few stripe and tile formulas. Make visits the pixels and asks Shade for three brightness factors
 * at each pixel's centre; Shade takes its irregularity from Fbm, which sums octaves of Noise,
 * which blends Random values. No state is kept between calls. The bytes hold half the factor, so
 * the code that draws them has to double it.
 */
#include "gfx/SurfaceTextures.h"

#include <algorithm>
#include <cmath>

namespace gfx {

using engine::Surface;
namespace {

constexpr int N = SurfaceTextures::kSize;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned arithmetic wraps, so overflow is well defined and the mix gives equal results
    // everywhere.
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Random(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) & 0xFFFF) / 65535.0f;
}

// Smooth value noise that tiles every `period` cells.
float Noise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const auto at = [&](int cx, int cy) {
        // The double modulo also folds negative cells into range: with a period of 8, cell 8 reads
        // cell 0 and cell -1 reads cell 7, which joins opposite edges.
        return Random(static_cast<std::uint32_t>((cx % period + period) % period),
                      static_cast<std::uint32_t>((cy % period + period) % period), seed);
    };
    // Smoothstep has zero slope at the lattice points, so no creases show where cells meet.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Noise over octaves, 0..1, tiling across the picture.
float Fbm(float u, float v, int baseCells, std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int octave = 0, cells = baseCells; octave < 4; ++octave, cells *= 2, amplitude *= 0.5f) {
        // The period equals the octave's cell count, so every octave closes over u and v from 0 to
        // 1.
        sum += Noise(u * static_cast<float>(cells), v * static_cast<float>(cells), cells,
                     seed + octave) *
               amplitude;
        weight += amplitude;
    }
    // The weights add up to 1.875 (1 + 0.5 + 0.25 + 0.125); dividing by them keeps the result
    // within 0..1.
    return sum / weight;
}

// Brightness of each surface at (u, v) in 0..1 of one repeat, as r, g, b factors.
void Shade(Surface surface, float u, float v, float rgb[3]) {
    float k = 1;
    float warm = 0;
    switch (surface) {
        case Surface::Plaster:
            k = 0.94f + 0.1f * Fbm(u, v, 8, 11);
            break;
        case Surface::Wood: {
            // Planks 0.2 m wide along v, each with its own tone and a dark seam.
            const int plank = static_cast<int>(u * 5);
            const float across = u * 5 - static_cast<float>(plank);
            const float tone = 0.85f + 0.25f * Random(static_cast<std::uint32_t>(plank), 0, 21);
            // Without the noise, 24 half waves make 12 whole ones along v, so the grain meets
            // itself at the repeat.
            const float grain =
                0.5f +
                0.5f * std::sin((v * 24.0f + across * 3.0f + Fbm(u, v, 4, 23) * 2.5f) * 3.14159f);
            k = tone * (0.88f + 0.14f * grain);
            if (across < 0.025f || across > 0.975f) k *= 0.55f;
            warm = 0.04f;
            break;
        }
        case Surface::Tiles: {
            // 0.25 m tiles with light grout.
            const float tu = u * 4 - std::floor(u * 4), tv = v * 4 - std::floor(v * 4);
            const bool grout = tu < 0.03f || tv < 0.03f;
            k = grout ? 1.25f : 0.92f + 0.08f * Fbm(u, v, 16, 31);
            break;
        }
        case Surface::Cardboard: {
            const float ribs = 0.5f + 0.5f * std::sin(v * 3.14159f * 2 * 60);
            k = 0.93f + 0.05f * ribs + 0.06f * Fbm(u, v, 8, 41);
            break;
        }
        case Surface::Painted:
            k = 0.96f + 0.06f * Fbm(u, v, 4, 51);
            break;
    }
    rgb[0] = k * (1 + warm);
    rgb[1] = k;
    rgb[2] = k * (1 - warm);
}

}  // namespace

SurfacePicture SurfaceTextures::Make(Surface surface) {
    SurfacePicture picture{N, std::vector<std::uint8_t>(static_cast<std::size_t>(N) * N * 4)};
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            float rgb[3];
            // Sampling at pixel centres keeps u below 1, so the plank number stays within 0..4.
            Shade(surface, (static_cast<float>(x) + 0.5f) / N, (static_cast<float>(y) + 0.5f) / N,
                  rgb);
            std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * N + x) * 4];
            // Stored at half brightness so factors up to 2 fit in a byte.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::clamp(rgb[c] * 127.5f, 0.0f, 255.0f));
            p[3] = 255;
        }
    }
    return picture;
}

}  // namespace gfx
