#pragma once

#include "bake/levels/canvas.h"
#include "bake/levels/scatter.h"

namespace vantora::bake {

/// The layers of "ground", then shores and waters, then roads. Fields get their names here.
void PaintGround(Canvas& canvas, const Description& description, Terrain& terrain);

/// The shadows of hills and props, and the gloom around each prop's foot.
void PaintShadows(Canvas& canvas, const Terrain& terrain, const std::vector<Prop>& props, Vec3 sun_direction,
                  Color shade);

void PaintStains(Canvas& canvas, const std::vector<Prop>& props);

}  // namespace vantora::bake
