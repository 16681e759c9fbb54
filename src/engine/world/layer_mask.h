#pragma once

#include <cstdint>

namespace vantora {

/// A set of the 32 layers. Content writes it as a list of layer numbers, or as its bits.
struct LayerMask {
  constexpr LayerMask() = default;
  constexpr LayerMask(std::int64_t mask) : bits(static_cast<std::uint32_t>(mask)) {}

  template <class... Layers>
  static constexpr LayerMask Of(Layers... layers) {
    return ((std::int64_t{1} << layers) | ...);
  }

  constexpr bool Has(int layer) const { return bits >> layer & 1; }
  constexpr LayerMask operator|(LayerMask other) const { return bits | other.bits; }
  constexpr LayerMask operator&(LayerMask other) const { return bits & other.bits; }
  constexpr LayerMask operator~() const { return ~bits; }
  bool operator==(const LayerMask&) const = default;

  std::uint32_t bits = 0;
};

inline constexpr LayerMask kAllLayers = -1;

}  // namespace vantora
