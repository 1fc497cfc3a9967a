/* chat_reference.c: the floor Unread is measured against. A bare SDL2 + SDL_ttf program that
 * draws the chat of bench/side_by_side/make_scenes.py (same window, geometry, colours, font and
 * text), as a hand-written program would: glyphs rasterised once into an atlas, only the
 * visible bubbles drawn, the background cleared rather than filled, one frame every 1/60 s
 * (sleeping like Unread's frame loop), scrolling 3 px a frame when it draws more than one.
 *   REF_N       bubbles (default 1)
 *   REF_FRAMES  frames before it quits (default 1)
 *   REF_BAND=1  keep the bubbles around the view drawn in a band three windows tall, as the
 *               game keeps a scrolled list, and copy the visible part of it each frame (no
 *               clear: the copy covers the window); the band is drawn again when the view
 *               leaves it. Shows what caching alone buys.
 * Prints FIRST_FRAME on standard output after the first frame is presented. */
#include <SDL.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kWidth = 540, kHeight = 960, kWrap = 360, kPad = 10, kGap = 8, kMargin = 12, kMaxLines = 8 };
static const char *kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
static const char *kLine = "Hey, are you still coming over tonight? I saved you a seat.";

typedef struct {
  int top, height, lines, start[kMaxLines], length[kMaxLines];
  char text[96];
} Bubble;

static SDL_Texture *atlas;
static SDL_Rect cell[128];
static int advance[128];

static int Glyph(char c) { return c < 32 || c > 126 ? '?' : c; }

static int EnvInt(const char *name, int fallback) {
  const char *value = getenv(name);
  return value ? atoi(value) : fallback;
}

static void DrawLine(SDL_Renderer *renderer, const char *text, int length, int x, int y) {
  for (int i = 0; i < length; ++i) {
    const int g = Glyph(text[i]);
    const SDL_Rect target = {x, y, cell[g].w, cell[g].h};
    if (g != ' ') SDL_RenderCopy(renderer, atlas, &cell[g], &target);
    x += advance[g];
  }
}

/* Greedy word wrap at kWrap pixels. */
static void Wrap(Bubble *bubble) {
  const char *s = bubble->text;
  int at = 0;
  bubble->lines = 0;
  while (s[at] && bubble->lines < kMaxLines) {
    int end = at, lastSpace = -1, width = 0;
    while (s[end] && width + advance[Glyph(s[end])] <= kWrap) {
      if (s[end] == ' ') lastSpace = end;
      width += advance[Glyph(s[end])];
      ++end;
    }
    if (s[end] && lastSpace > at) end = lastSpace;
    bubble->start[bubble->lines] = at;
    bubble->length[bubble->lines++] = end - at;
    at = end;
    while (s[at] == ' ') ++at;
  }
}

typedef struct {
  Bubble *bubbles;
  int count, lineSkip;
} Chat;

/* The bubbles of rows [top, top + height) of the list, drawn at y = 0 of the current target. */
static void DrawBubbles(SDL_Renderer *renderer, const Chat *chat, int top, int height) {
  for (int i = 0; i < chat->count; ++i) {
    const Bubble *b = &chat->bubbles[i];
    const int y = b->top - top;
    if (y + b->height < 0 || y > height) continue;
    const int left = i % 2 ? kWidth - kMargin - (kWrap + 2 * kPad) : kMargin;
    const SDL_Rect box = {left, y, kWrap + 2 * kPad, b->height};
    if (i % 2)
      SDL_SetRenderDrawColor(renderer, 0xDC, 0xF8, 0xC6, 255);
    else
      SDL_SetRenderDrawColor(renderer, 0xFF, 0xFF, 0xFF, 255);
    SDL_RenderFillRect(renderer, &box);
    for (int l = 0; l < b->lines; ++l)
      DrawLine(renderer, b->text + b->start[l], b->length[l], left + kPad, y + kPad + l * chat->lineSkip);
  }
}

int main(void) {
  const int count = EnvInt("REF_N", 1), frames = EnvInt("REF_FRAMES", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  SDL_Window *window = SDL_CreateWindow("chat_reference", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
  SDL_Renderer *renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
  TTF_Font *font = TTF_OpenFont(kFont, 16);
  if (!renderer || !font) {
    fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }

  /* The atlas: 16 x 6 cells for ASCII 32..126. */
  const int lineHeight = TTF_FontHeight(font), lineSkip = TTF_FontLineSkip(font);
  SDL_Surface *glyphs[128] = {0};
  int cellWidth = 0;
  const SDL_Color white = {255, 255, 255, 255};
  for (int c = 32; c < 127; ++c) {
    int minx, maxx, miny, maxy;
    TTF_GlyphMetrics(font, (Uint16)c, &minx, &maxx, &miny, &maxy, &advance[c]);
    glyphs[c] = TTF_RenderGlyph_Blended(font, (Uint16)c, white);
    if (glyphs[c] && glyphs[c]->w > cellWidth) cellWidth = glyphs[c]->w;
  }
  SDL_Surface *sheet =
      SDL_CreateRGBSurfaceWithFormat(0, 16 * cellWidth, 6 * lineHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int c = 32; c < 127; ++c) {
    SDL_Rect at = {((c - 32) % 16) * cellWidth, ((c - 32) / 16) * lineHeight, 0, 0};
    cell[c] = (SDL_Rect){at.x, at.y, glyphs[c] ? glyphs[c]->w : 0, glyphs[c] ? glyphs[c]->h : 0};
    if (glyphs[c]) {
      SDL_SetSurfaceBlendMode(glyphs[c], SDL_BLENDMODE_NONE);
      SDL_BlitSurface(glyphs[c], NULL, sheet, &at);
      SDL_FreeSurface(glyphs[c]);
    }
  }
  atlas = SDL_CreateTextureFromSurface(renderer, sheet);
  SDL_FreeSurface(sheet);
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(atlas, 0x11, 0x11, 0x11);

  Bubble *bubbles = calloc(count > 0 ? (size_t)count : 1, sizeof *bubbles);
  int y = kMargin;
  for (int i = 0; i < count; ++i) {
    snprintf(bubbles[i].text, sizeof bubbles[i].text, "%d: %s", i, kLine);
    Wrap(&bubbles[i]);
    bubbles[i].top = y;
    bubbles[i].height = bubbles[i].lines * lineSkip + 2 * kPad;
    y += bubbles[i].height + kGap;
  }
  int range = y + kMargin - kGap - kHeight;
  if (range < 0) range = 0;

  const Chat chat = {bubbles, count, lineSkip};
  enum { kBand = 3 * kHeight };
  SDL_Texture *band = EnvInt("REF_BAND", 0)
                          ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_TARGET, kWidth, kBand)
                          : NULL;
  int bandTop = -kBand; /* nothing drawn in it yet */
  const double frequency = (double)SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) frame = frames;
    const int scroll = frames > 1 ? (frame * 3) % (range + 1) : 0;
    if (band) {
      if (scroll < bandTop || scroll + kHeight > bandTop + kBand) {
        bandTop = scroll > kHeight ? scroll - kHeight : 0;
        SDL_SetRenderTarget(renderer, band);
        SDL_SetRenderDrawColor(renderer, 0xEC, 0xE5, 0xDD, 255);
        SDL_RenderClear(renderer);
        DrawBubbles(renderer, &chat, bandTop, kBand);
        SDL_SetRenderTarget(renderer, NULL);
      }
      const SDL_Rect from = {0, scroll - bandTop, kWidth, kHeight};
      SDL_RenderCopy(renderer, band, &from, NULL);
    } else {
      SDL_SetRenderDrawColor(renderer, 0xEC, 0xE5, 0xDD, 255);
      SDL_RenderClear(renderer);
      DrawBubbles(renderer, &chat, scroll, kHeight);
    }
    SDL_RenderPresent(renderer);
    if (frame == 0) {
      puts("FIRST_FRAME");
      fflush(stdout);
    }
    /* As Unread's loop: sleep out the rest of 1/60 s when the frame took less than half. */
    const Uint64 now = SDL_GetPerformanceCounter();
    const double spent = (double)(now - last) / frequency;
    if (frame + 1 < frames && spent < 0.5 / 60.0) SDL_Delay((Uint32)((1.0 / 60.0 - spent) * 1000.0));
    last = SDL_GetPerformanceCounter();
  }
  if (band) SDL_DestroyTexture(band);
  free(bubbles);
  TTF_CloseFont(font);
  SDL_DestroyTexture(atlas);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
