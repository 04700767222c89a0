// The meeple's body outlines for its full and small models, as walked along MeepleOutline and
// thinned (WalkMeepleBodyOutline; MeepleOutlineTableTest prints them anew when the outline
// changes). Each point is x, y and the outward normal's x, y, down the right half from the top;
// the left half is its mirror image.
#include "content/art/MeepleOutlineTable.h"

#include <algorithm>
#include <cstddef>

namespace {
// clang-format off
constexpr float FULL[] = {
    0.0f, 0.799999952f, 0.0f, 1.0f,
    0.0804146677f, 0.779078066f, 0.487280309f, 0.873245656f,
    0.139376044f, 0.723313749f, 0.8446877f, 0.535259485f,
    0.163080439f, 0.660095334f, 0.98835969f, 0.152135566f,
    0.156289071f, 0.562906325f, 0.99848336f, 0.0550549738f,
    0.168364093f, 0.534036577f, 0.73019135f, 0.683242679f,
    0.318521798f, 0.476451516f, 0.478880852f, 0.877879918f,
    0.351251096f, 0.437600702f, 0.9464432f, 0.322870404f,
    0.352443784f, 0.396256f, 0.963482618f, -0.267770678f,
    0.330088884f, 0.361455679f, 0.644126594f, -0.764918923f,
    0.289999366f, 0.345178753f, 0.071424447f, -0.997446001f,
    0.210894451f, 0.351410031f, 0.358240455f, -0.933629334f,
    0.190074831f, 0.30410558f, 0.982190728f, -0.187886596f,
    0.191774249f, 0.256575584f, 0.968854666f, 0.247630015f,
    0.270000666f, 1.98371708e-07f, 0.956530154f, 0.291633308f,
    0.270000666f, 1.98371708e-07f, -0.00108191208f, -0.999999344f,
    0.124864928f, 0.000157222574f, -0.0612167306f, -0.99812448f,
    0.0915181935f, 0.0120693371f, -0.623566687f, -0.781770229f,
    0.0117588127f, 0.200000003f, -0.920526803f, -0.390679419f,
    0.0117588127f, 0.200000003f, -0.0f, -1.0f,
    0.0f, 0.200000003f, 0.0f, -1.0f,
};
constexpr float SMALL[] = {
    0.0f, 0.799999952f, 0.0f, 1.0f,
    0.0804146677f, 0.779078066f, 0.487280309f, 0.873245656f,
    0.139376044f, 0.723313749f, 0.8446877f, 0.535259485f,
    0.168364093f, 0.534036577f, 0.73019135f, 0.683242679f,
    0.351251096f, 0.437600702f, 0.9464432f, 0.322870404f,
    0.330088884f, 0.361455679f, 0.644126594f, -0.764918923f,
    0.210894451f, 0.351410031f, 0.358240455f, -0.933629334f,
    0.190074831f, 0.30410558f, 0.982190728f, -0.187886596f,
    0.270000666f, 1.98371708e-07f, 0.967154205f, 0.254190207f,
    0.270000666f, 1.98371708e-07f, -0.0674667954f, -0.997721553f,
    0.0915181935f, 0.0120693371f, -0.623566687f, -0.781770229f,
    0.0117588127f, 0.200000003f, -0.920526803f, -0.390679419f,
    0.0117588127f, 0.200000003f, -0.0f, -1.0f,
    0.0f, 0.200000003f, 0.0f, -1.0f,
};
// clang-format on

// The whole outline from its right half, counter-clockwise from the top, as the walk gives it.
template <std::size_t N>
std::vector<OutlinePoint> Mirrored(const float (&half)[N]) {
  constexpr std::size_t COUNT = N / 4;
  std::vector<OutlinePoint> all;
  all.reserve(2 * COUNT - 2);
  for (std::size_t i = 0; i < COUNT; ++i) all.push_back({{half[4 * i], half[4 * i + 1]}, {half[4 * i + 2], half[4 * i + 3]}});
  for (std::size_t i = COUNT - 1; i-- > 1;)
    all.push_back({{-all[i].position.x, all[i].position.y}, {-all[i].normal.x, all[i].normal.y}});
  std::reverse(all.begin(), all.end());
  return all;
}
}  // namespace

std::vector<OutlinePoint> MeepleBodyOutline(bool small) { return small ? Mirrored(SMALL) : Mirrored(FULL); }
