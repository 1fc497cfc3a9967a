#pragma once

struct SDL_Surface;

namespace engine {

// `source` (ARGB8888) at half its width and height, each pixel the average of the 2 x 2 it
// covers, weighted by their alpha so that transparent pixels lend no colour: a new surface, or
// null when `source` is smaller than 2 x 2 or memory runs out. Halved again and again it is
// what a picture drawn far smaller than it is needs: a scaler filtering linearly from the full
// picture reads only 2 x 2 of the many pixels under each output pixel, and flickers.
SDL_Surface* HalvedCopy(SDL_Surface* source);

}  // namespace engine
