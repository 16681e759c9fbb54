#pragma once

#include <memory>

namespace vantora {

/// What the graphics card holds for an asset. It is made when the asset is first drawn, so without a context never.
struct GpuResource {
  virtual ~GpuResource() = default;
};

using GpuHandle = std::unique_ptr<GpuResource>;

}  // namespace vantora
