#pragma once

#include <filesystem>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// Writes a surface, or what a renderer's current target holds, as a PNG file. Failures are
// logged and return false.
bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file);
bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace engine
