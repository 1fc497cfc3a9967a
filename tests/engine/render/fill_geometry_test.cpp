#include "engine/render/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

struct LinearCase {
  const char* name;
  FillMethod method;
  int origin;
  float amount;
  Rect rect;
  Rect uv;
};

TEST(FillGeometry, LinearFillsShowTheirShareFromTheirOrigin) {
  const Rect area{10, 20, 200, 100};
  const LinearCase cases[] = {
      {"from the left",
       FillMethod::Horizontal,
       FillOrigin::kLeft,
       0.25f,
       {10, 20, 50, 100},
       {0, 0, 0.25f, 1}},
      {"from the right",
       FillMethod::Horizontal,
       FillOrigin::kRight,
       0.25f,
       {160, 20, 50, 100},
       {0.75f, 0, 0.25f, 1}},
      {"from the bottom",
       FillMethod::Vertical,
       FillOrigin::kBottom,
       0.4f,
       {10, 80, 200, 40},
       {0, 0.6f, 1, 0.4f}},
      {"from the top",
       FillMethod::Vertical,
       FillOrigin::kTop,
       0.4f,
       {10, 20, 200, 40},
       {0, 0, 1, 0.4f}},
      {"more than all",
       FillMethod::Horizontal,
       FillOrigin::kLeft,
       3.0f,
       {10, 20, 200, 100},
       {0, 0, 1, 1}},
      {"less than nothing",
       FillMethod::Vertical,
       FillOrigin::kBottom,
       -1.0f,
       {10, 120, 200, 0},
       {0, 1, 1, 0}},
  };
  for (const LinearCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FillPart part = LinearFill(area, c.method, c.origin, c.amount);
    EXPECT_NEAR(part.rect.x, c.rect.x, 1e-4f);
    EXPECT_NEAR(part.rect.y, c.rect.y, 1e-4f);
    EXPECT_NEAR(part.rect.width, c.rect.width, 1e-4f);
    EXPECT_NEAR(part.rect.height, c.rect.height, 1e-4f);
    EXPECT_NEAR(part.uv.x, c.uv.x, 1e-6f);
    EXPECT_NEAR(part.uv.y, c.uv.y, 1e-6f);
    EXPECT_NEAR(part.uv.width, c.uv.width, 1e-6f);
    EXPECT_NEAR(part.uv.height, c.uv.height, 1e-6f);
  }
}

float Area(const std::vector<FillVertex>& triangles) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec2 a = triangles[i].position;
    const Vec2 b = triangles[i + 1].position;
    const Vec2 c = triangles[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

TEST(FillGeometry, RadialFillsSweepTheirShareOfTheRectangle) {
  const Rect area{0, 0, 100, 60};
  std::vector<FillVertex> triangles;
  for (int origin : {FillOrigin::kRadialBottom, FillOrigin::kRadialRight, FillOrigin::kRadialTop,
                     FillOrigin::kRadialLeft}) {
    for (bool clockwise : {true, false}) {
      // Quarter turns from the middle of an edge cover whole quarters of the rectangle.
      for (float amount : {0.25f, 0.5f, 0.75f, 1.0f}) {
        RadialFill(area, origin, amount, clockwise, triangles);
        EXPECT_NEAR(Area(triangles), 6000.0f * amount, 0.5f) << origin << clockwise << amount;
      }
    }
  }
  RadialFill(area, FillOrigin::kRadialTop, 0.0f, true, triangles);
  EXPECT_TRUE(triangles.empty());
}

TEST(FillGeometry, ARadialSweepFromTheTopGoesRightWhenClockwise) {
  std::vector<FillVertex> triangles;
  RadialFill({0, 0, 100, 100}, FillOrigin::kRadialTop, 0.125f, true, triangles);
  ASSERT_EQ(triangles.size(), 3u);
  EXPECT_NEAR(triangles[1].position.x, 50, 1e-3f);  // the top edge's middle
  EXPECT_NEAR(triangles[1].position.y, 0, 1e-3f);
  EXPECT_NEAR(triangles[2].position.x, 100, 1e-3f);  // the top right corner
  EXPECT_NEAR(triangles[2].position.y, 0, 1e-3f);
  EXPECT_NEAR(triangles[2].uv.x, 1, 1e-5f);
}

TEST(FillGeometry, NineSliceKeepsCornersAndShrinksThemEvenlyWhenRoomIsShort) {
  const Border border{16, 8, 16, 8};
  auto pieces = NineSlice({0, 0, 200, 100}, {48, 48}, border, 1.0f);
  EXPECT_EQ(pieces[0].rect, (Rect{0, 0, 16, 8}));
  EXPECT_EQ(pieces[0].source, (Rect{0, 0, 16, 8}));
  EXPECT_EQ(pieces[4].rect, (Rect{16, 8, 168, 84}));
  EXPECT_EQ(pieces[4].source, (Rect{16, 8, 16, 32}));
  EXPECT_EQ(pieces[8].rect, (Rect{184, 92, 16, 8}));

  pieces = NineSlice({0, 0, 20, 100}, {48, 48}, border, 1.0f);
  EXPECT_EQ(pieces[0].rect.width, 10.0f);
  EXPECT_EQ(pieces[4].rect.width, 0.0f);

  pieces = NineSlice({0, 0, 200, 100}, {48, 48}, border, 2.0f);  // a 2x output
  EXPECT_EQ(pieces[0].rect, (Rect{0, 0, 32, 16}));
}

TEST(FillGeometry, FitAspectCentresThePicture) {
  EXPECT_EQ(FitAspect({0, 0, 100, 100}, {200, 100}), (Rect{0, 25, 100, 50}));
  EXPECT_EQ(FitAspect({0, 0, 100, 100}, {50, 100}), (Rect{25, 0, 50, 100}));
  EXPECT_EQ(FitAspect({5, 5, 10, 10}, {0, 0}), (Rect{5, 5, 10, 10}));
}

}  // namespace
}  // namespace engine
