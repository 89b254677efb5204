#include "platform/desktop/changed_area.h"

#include <algorithm>
#include <cmath>

namespace velto::platform {
namespace {

/// Holds every pixel of `whole` that a shape through these points can touch.
QRect Reach(std::span<const Vertex> vertices, QRect whole)
{
    constexpr float FAR = 1e6F;
    QRect reach;
    for (const auto [x, y] : vertices) {
        if (!(std::abs(x) < FAR && std::abs(y) < FAR))
            return whole;
        reach |= QRect(int(x) - 1, int(y) - 1, 3, 3);
    }
    return reach & whole;
}

QRect Reach(const DrawList::value_type& item, QRect whole)
{
    if (const auto* quad = std::get_if<DrawQuad>(&item))
        return Reach(quad->corners, whole);
    if (const auto* lines = std::get_if<DrawLines>(&item))
        return Reach(lines->ends, whole);
    const auto [left, top, right, bottom] = std::get<DrawFill>(item).area;
    const Vertex corners[] = {{float(left), float(top)}, {float(right), float(bottom)}};
    return Reach(corners, whole);
}

} // namespace

QRect ChangedArea(const DrawList& before, const DrawList& after, QRect whole)
{
    // What the lists begin and end with alike is drawn alike wherever nothing in between reaches.
    const auto [oldFirst, newFirst] = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    const auto [oldLast, newLast] = std::mismatch(before.rbegin(), std::reverse_iterator(oldFirst),
                                                  after.rbegin(), std::reverse_iterator(newFirst));
    QRect changed;
    const auto include = [&](const auto& item) { changed |= Reach(item, whole); };
    std::for_each(oldFirst, oldLast.base(), include);
    std::for_each(newFirst, newLast.base(), include);
    return changed;
}

} // namespace velto::platform
