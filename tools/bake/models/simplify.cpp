#include "bake/models/simplify.h"

#include <algorithm>
#include <optional>

namespace vantora::bake {
namespace {

using Key = std::array<int, 3>;

/// One corner of one triangle.
struct Use {
  Corner& Here() const { return triangle->corners[corner]; }
  /// The triangle's corner at a place, or null.
  const Corner* At(const Key& key) const {
    const auto found =
        std::ranges::find(triangle->corners, key, [](const Corner& other) { return GridKey(other.position); });
    return found == triangle->corners.end() ? nullptr : &*found;
  }

  Triangle* triangle;
  int corner;
};

float Difference(Color a, Color b) { return glm::length((a - b).ToVec4()); }

bool LookAlike(const Corner& a, const Corner& b) {
  return Difference(a.color, b.color) < 0.01f && Dot(a.normal, b.normal) > 0.999f && a.uv == b.uv;
}

/// The triangles around a corner after it has slid onto a neighbour, or nothing if that would show. Those that hold
/// both corners are left without area.
std::optional<Surface> Slide(const std::vector<Use>& fan, const Key& target, float tolerance) {
  Surface slid;
  for (const Use& use : fan) {
    const auto guide = std::ranges::find_if(
        fan, [&](const Use& other) { return other.At(target) && LookAlike(other.Here(), use.Here()); });
    if (guide == fan.end()) return std::nullopt;
    const Corner& end = *(use.At(target) ? use : *guide).At(target);
    if (Difference(end.color, use.Here().color) > 0.1f || end.uv != use.Here().uv) return std::nullopt;
    Triangle& after = slid.emplace_back(*use.triangle);
    after.corners[use.corner] = end;
    if (use.At(target)) continue;
    const Vec3 normal = Normalized(after.Facing());
    if (Dot(normal, Normalized(use.triangle->Facing())) < 0.96f) return std::nullopt;
    if (std::abs(Dot(normal, use.Here().position - end.position)) > tolerance) return std::nullopt;
  }
  // A patch of one paint keeps its area only if its outline stays where it was.
  for (const Use& use : fan) {
    Vec3 before, after;
    for (std::size_t i = 0; i < fan.size(); ++i) {
      if (LookAlike(fan[i].Here(), use.Here())) before += fan[i].triangle->Facing(), after += slid[i].Facing();
    }
    if (Distance(before, after) > std::min(0.1f * Length(before), tolerance * std::sqrt(Length(before))))
      return std::nullopt;
  }
  return slid;
}

bool HasNoArea(const Triangle& triangle) { return Length(triangle.Facing()) < 1e-6f; }

/// True if it removed the corner that the fan is around.
bool Remove(const std::vector<Use>& fan, float tolerance) {
  for (const Use& use : fan) {
    // The eye finds a dent in a roundel long before one in a wing.
    const float allowed = use.triangle->decal ? tolerance / 5 : tolerance;
    for (const int step : {1, 2}) {
      const std::optional<Surface> slid =
          Slide(fan, GridKey(use.triangle->corners[(use.corner + step) % 3].position), allowed);
      if (!slid) continue;
      for (std::size_t i = 0; i < fan.size(); ++i) *fan[i].triangle = (*slid)[i];
      return true;
    }
  }
  return false;
}

}  // namespace

void Simplify(Surface& surface, float tolerance) {
  for (std::size_t before = 0; before != surface.size();) {
    before = surface.size();
    std::map<Key, std::vector<Use>> fans;
    for (Triangle& triangle : surface) {
      for (int i = 0; i < 3; ++i) fans[GridKey(triangle.corners[i].position)].push_back({&triangle, i});
    }
    for (const auto& [key, fan] : fans) {
      if (!Remove(fan, tolerance)) continue;
      // The neighbours' fans are out of date until the next round.
      for (const Use& use : fan) {
        for (const Corner& corner : use.triangle->corners) fans[GridKey(corner.position)].clear();
      }
    }
    std::erase_if(surface, HasNoArea);
  }
}

}  // namespace vantora::bake
