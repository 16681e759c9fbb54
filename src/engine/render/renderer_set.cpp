/*
 * Holds the enabled renderers in one packed list for culling, and tracks which of them cameras
 * have seen. `Cull` finds those in view, `Announce` marks one as seen and tells its object's
 * components, and `EndFrame` hides the ones left unmarked. A renderer's `m_slot` is its index in
 * the list, or -1 while it is not in it.
 */
#include "engine/render/renderer_set.h"

#include "engine/render/camera.h"
#include "engine/world/lifecycle.h"

namespace vantora {
namespace {

struct Entry {
  Renderer* renderer;
  Bounds bounds;
  LayerMask layer;
  bool stale = true;
};

std::vector<Entry> s_entries;
std::vector<Ref<Renderer>> s_visible;

template <class Callback>
void Tell(const Renderer& renderer, Callback callback) {
  // Callbacks may add or remove components, so a snapshot is walked, and each is checked just
  // before its turn in case an earlier one stopped it.
  const Snapshot components;
  Snapshot::Add(renderer.GetObject());
  components.ForEach([&](Component& component) {
    if (component.IsRunning()) Guard(&component, [&] { callback(component); });
  });
}

}  // namespace

void RendererSet::Add(Renderer& renderer) {
  renderer.m_slot = static_cast<int>(s_entries.size());
  s_entries.push_back({&renderer});
}

void RendererSet::Remove(Renderer& renderer) {
  if (renderer.m_slot < 0) return;
  // The last entry moves into the gap, so removal does not shift the rest. For the last entry
  // itself this changes nothing, which is why the slot is set to -1 at the very end.
  s_entries.back().renderer->m_slot = renderer.m_slot;
  s_entries[renderer.m_slot] = s_entries.back();
  s_entries.pop_back();
  renderer.m_slot = -1;
}

void RendererSet::MarkStale(const Renderer& renderer) {
  if (renderer.m_slot >= 0) s_entries[renderer.m_slot].stale = true;
}

void RendererSet::Cull(const Frustum& frustum, LayerMask layers, std::vector<VisibleRenderer>& visible) {
  for (Entry& entry : s_entries) {
    if (entry.stale) {
      entry.layer = LayerMask::Of(entry.renderer->GetObject().Layer());
      // Still stale, so the bounds are worked out when a camera wants this layer.
      if (!(entry.layer & layers).bits) continue;
      entry.bounds = entry.renderer->WorldBounds();
      // Without a fixed shape the entry stays stale, and its bounds are taken anew in every cull.
      entry.stale = !entry.renderer->HasFixedShape();
    }
    if ((entry.layer & layers).bits && frustum.Intersects(entry.bounds))
      visible.push_back({entry.renderer, entry.bounds});
  }
}

void RendererSet::Announce(Renderer& renderer, Camera& camera) {
  renderer.m_seen = true;
  if (!std::exchange(renderer.m_visible, true)) {
    s_visible.push_back(renderer);
    Tell(renderer, [](Component& component) { component.OnBecameVisible(); });
  }
  Tell(renderer, [&](Component& component) { component.OnAboutToDraw(camera); });
}

void RendererSet::EndFrame() {
  // By index, because a callback may draw a camera.
  for (std::size_t i = 0; i < s_visible.size(); ++i) {
    Renderer* renderer = s_visible[i];
    if (!renderer || std::exchange(renderer->m_seen, false)) continue;
    renderer->m_visible = false;
    // Emptied rather than erased, to keep the indices steady. If the callback draws it again,
    // `Announce` adds it at the end, as `m_visible` is already false.
    s_visible[i] = nullptr;
    Tell(*renderer, [](Component& component) { component.OnBecameHidden(); });
  }
  std::erase_if(s_visible, [](const Ref<Renderer>& renderer) { return !renderer; });
}

}  // namespace vantora
