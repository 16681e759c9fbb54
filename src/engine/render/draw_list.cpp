/*
 * Turns the visible renderers of one view into as few draw calls as the order allows. Renderers
 * and projectors become items, one per part and material; sorting puts them in drawing order with
 * equal state side by side, and neighbours of equal state are joined into batches. Batches point
 * into the item list, and calls hold ranges of the shared instances and built triangles, so none
 * of these may change between building and submitting. All the lists are refilled on each draw.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/noise_texture.h"
#include "engine/render/projector.h"

namespace vantora {
namespace {

// Relies on the order of the enum: everything up to Cutout counts as solid.
bool IsSolid(DrawQueue queue) { return queue <= DrawQueue::Cutout; }
// The sign of the determinant. A scale of (-1, 1, 1) gives -1 and is mirrored; (-1, -1, 1) gives 1
// and is only a turn.
bool IsMirrored(const Mat4& m) { return Dot(Cross(Vec3(m[0]), Vec3(m[1])), Vec3(m[2])) < 0; }

/// The pixels that a projector can reach. Its receivers are mostly whole stretches of ground.
Rect ReachOf(const Projector& projector, const View& view) {
  // Leads from the projector's clip cube through the world to the clip space of the view, so that
  // the corners of the cube can be followed to the picture.
  const Mat4 to_clip = view.projection * view.world_to_camera * glm::inverse(projector.WorldToClip());
  // Starts inside out, so that the first corner replaces both.
  Vec2 low(1);
  Vec2 high(0);
  for (int corner = 0; corner < 8; ++corner) {
    const Vec4 clip = to_clip * Vec4(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1, 1);
    // A corner level with or behind the eye has no place in the picture, so the whole view is
    // taken.
    if (clip.w <= 0) return view.pixels;
    const Vec2 share = glm::clamp(Vec2(clip) / clip.w * 0.5f + 0.5f, 0.f, 1.f);
    low = glm::min(low, share);
    high = glm::max(high, share);
  }
  const Vec2 size(view.pixels.width, view.pixels.height);
  // Rounds outwards to lose no pixel: shares 0.33 to 0.501 of 1000 pixels give 330 to 501. A
  // projector wholly to one side is clamped to a single edge and gets an empty area.
  low = glm::floor(low * size);
  high = glm::ceil(high * size);
  return {view.pixels.x + low.x, view.pixels.y + low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

void DrawList::Draw(const View& view, std::span<const VisibleRenderer> visible) {
  // Has to come first: adding items asks the lighting what it prepared here, and built shapes use
  // the viewpoint.
  PrepareValues(view, Frustum(view.projection * view.world_to_camera));
  m_items.clear();
  for (const VisibleRenderer& entry : visible) {
    if (entry.renderer && entry.renderer->IsRunning() && entry.renderer->HasShape()) AddRenderer(view, entry);
  }
  for (const Projector* projector : Projector::All()) {
    if (!view.replacement && view.layers.Has(projector->GetObject().Layer())) AddProjector(*projector, visible);
  }
  SortItems();
  BuildBatches();
  Gpu::SetInstances(m_instances);
  for (Batch& batch : m_batches) Submit(view, batch);
}

void DrawList::PrepareValues(const View& view, const Frustum& frustum) {
  // The viewpoint is read from the matrix rather than from the camera's object, so a matrix set by
  // hand moves it too. The third column is turned round because view space looks along -z.
  const Mat4 pose = glm::inverse(view.world_to_camera);
  m_viewpoint = {Vec3(pose[3]), Vec3(pose[0]), Vec3(pose[1]), -Vec3(pose[2])};
  m_values.SetMatrix("_WorldToClip", view.projection * view.world_to_camera);
  m_values.SetVector("_Eye", Vec4(m_viewpoint.position, 1));
  m_values.SetTexture("_Noise", NoiseTexture());
  m_values.SetFloat("_Time", Clock::SceneTime());
  m_keywords = Keywords::Global() | m_lighting.Prepare(frustum, view.layers, m_values);
}

void DrawList::AddRenderer(const View& view, const VisibleRenderer& visible) {
  const Renderer& renderer = *visible.renderer;
  const Object& object = renderer.GetObject();
  Mesh* mesh = renderer.LocalShape();
  const int parts = mesh ? mesh->PartCount() : 1;
  const int materials = renderer.MaterialCount();
  // The shorter of the two lists repeats its last entry. Two parts with three materials give the
  // pairs 0-0, 1-1 and 1-2, so the last part is drawn twice; three parts with one material all use
  // that one.
  for (int i = 0; i < std::max(parts, materials); ++i) {
    const Material* material = renderer.SharedMaterial(std::min(i, materials - 1));
    Shader* shader = material ? material->GetShader().Get() : nullptr;
    if (!shader || (view.replacement && !view.replacement->Replaces(*shader, view.replacement_tag))) continue;
    const DrawQueue queue = material->Queue();
    const bool by_distance = queue >= DrawQueue::Transparent;
    // Nearness is the z of view space, so that at -50 an item sorts before one at -3 and the
    // farther is drawn first. Solid items leave nearness and layering at 0, which lets the sort
    // group them by state instead; others keep the order of their materials. A replacement shader
    // still draws with the values of the item's own material, but without lights.
    m_items.push_back({
        .draw_order = renderer.draw_order,
        .queue = queue,
        .nearness = by_distance ? TransformPoint(view.world_to_camera, visible.bounds.center).z : 0,
        .layering = IsSolid(queue) ? 0 : i,
        .material = material,
        .shader = view.replacement ? view.replacement : shader,
        .mesh = mesh,
        .part = std::min(i, parts - 1),
        .lights = view.replacement ? 0 : m_lighting.Reaching(visible.bounds, object.Layer()),
        .mirrored = mesh && IsMirrored(object.WorldMatrix()),
        .block = renderer.Block().IsEmpty() ? nullptr : &renderer.Block(),
        .renderer = &renderer,
    });
  }
}

// Draws each receiver a second time with the projector's material. Only meshes whose own material
// is solid receive, and built shapes do not.
void DrawList::AddProjector(const Projector& projector, std::span<const VisibleRenderer> visible) {
  const Material* material = projector.material;
  if (!material || !material->GetShader()) return;
  const Frustum reach(projector.WorldToClip());
  for (const auto& [renderer, bounds] : visible) {
    if (!reach.Intersects(bounds) || !renderer || !renderer->IsRunning()) continue;
    const Object& object = renderer->GetObject();
    const Material* own = renderer->SharedMaterial();
    Mesh* mesh = renderer->LocalShape();
    if (!mesh || !own || !IsSolid(own->Queue()) || projector.ignore_layers.Has(object.Layer())) continue;
    for (int part = 0; part < mesh->PartCount(); ++part) {
      // Raised to Decal at least, so that within one draw order it comes after the solid surfaces
      // it falls on.
      m_items.push_back({.draw_order = renderer->draw_order,
                         .queue = std::max(material->Queue(), DrawQueue::Decal),
                         .material = material,
                         .shader = material->GetShader(),
                         .mesh = mesh,
                         .part = part,
                         .mirrored = IsMirrored(object.WorldMatrix()),
                         .projector = &projector,
                         .renderer = renderer});
    }
  }
}

// The keys up to layering decide the picture; those after it mainly bring equal state together.
// The renderer comes last to settle ties, as this sort does not keep the order of equals.
void DrawList::SortItems() {
  const auto key = [](const Item& item) {
    return std::tie(item.draw_order, item.queue, item.nearness, item.layering, item.projector, item.shader,
                    item.material, item.mesh, item.part, item.lights, item.mirrored, item.block, item.renderer);
  };
  std::ranges::sort(m_items, [&](const Item& a, const Item& b) { return key(a) < key(b); });
}

void DrawList::BuildBatches() {
  // The shader may be left out: within one draw it follows from the material, or is the same
  // replacement for all. The block belongs to its renderer, so a renderer with values of its own
  // does not join others.
  const auto state = [](const Item& item) {
    return std::tie(item.material, item.mesh, item.part, item.lights, item.mirrored, item.block, item.projector);
  };
  m_batches.clear();
  m_built.Clear();
  m_instances.assign(1, Instance());  // Built triangles are in world space already.

  for (const Item& item : m_items) {
    const bool joins = !m_batches.empty() && state(*m_batches.back().item) == state(item);
    DrawCall& call = (joins ? m_batches.back() : m_batches.emplace_back(Batch{&item})).call;
    if (!item.mesh) {
      if (!joins) call = {.mesh = &m_built, .first_index = static_cast<std::uint32_t>(m_built.indices.size())};
      item.renderer->BuildShape(m_viewpoint, m_built);
      // Counted from the start of the batch, so it takes in all shapes joined so far: two of 6
      // indices each give 6 and then 12.
      call.index_count = static_cast<std::uint32_t>(m_built.indices.size()) - call.first_index;
      continue;
    }
    if (!joins) {
      // The list leaves out the first part, which starts at 0. With starts 300 and 450 and 600
      // indices, the parts are 0 to 300, 300 to 450 and 450 to 600.
      const std::vector<std::uint32_t>& starts = item.mesh->part_starts;
      const std::uint32_t first = item.part > 0 ? starts[item.part - 1] : 0;
      const auto end =
          static_cast<std::uint32_t>(item.part < std::ssize(starts) ? starts[item.part] : item.mesh->IndexCount());
      call = {.mesh = item.mesh,
              .first_index = first,
              .index_count = end - first,
              .first_instance = static_cast<int>(m_instances.size()),
              .instance_count = 0};
    }
    // Items of one batch follow each other, so their instances are contiguous. Three of one mesh
    // that come first take slots 1 to 3, and the next mesh starts at 4.
    m_instances.emplace_back(item.renderer->GetObject().WorldMatrix());
    ++call.instance_count;
  }
  m_built.Commit();
}

void DrawList::Submit(const View& view, Batch& batch) {
  const Item& item = *batch.item;
  DrawCall& call = batch.call;
  // Writes into the values that all batches share, so it is needed before every draw, also for
  // items without lights.
  m_lighting.Apply(item.lights, m_values);
  if (item.projector) {
    // Several projectors may share the material.
    item.projector->material->SetMatrix("_Projector", item.projector->WorldToTexture());
    call.scissor = ReachOf(*item.projector, view);
  }
  call.shader = item.shader;
  // A texture may come from the material or from the renderer's own block; either one turns the
  // keyword on.
  const bool textured = item.material->MainTexture() || (item.block && item.block->GetTexture("_MainTex"));
  call.keywords = m_keywords | item.material->OwnKeywords() | (textured ? Keywords::Bit("TEXTURED") : 0);
  // Listed from the most particular to the most general: renderer, material, view, globals, shader
  // defaults.
  call.values = {item.block, item.material, &m_values, &ShaderGlobals(), &item.shader->defaults};
  // Two reversals cancel out: a mirrored object under inverted culling is drawn like an ordinary
  // one.
  call.mirrored = item.mirrored != Graphics::IsCullingInverted();
  Gpu::Draw(call);
}

}  // namespace vantora
