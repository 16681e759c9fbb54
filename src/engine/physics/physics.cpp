/*
 * Answers ray and sphere queries in two stages: the layers' trees give the colliders whose boxes
 * qualify, then each of these is tested exactly. The candidates go into one list shared by all
 * queries, so a query must be done with it before another starts, and two threads cannot query at
 * once. It also keeps the table of which layers meet, loaded on first use and held until the class
 * state is reset, which drops changes made by `SetLayersMeet` too.
 */
#include "engine/physics/physics.h"

#include <optional>

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/physics/collider_proxy.h"
#include "engine/world/content_reader.h"

namespace vantora {
namespace {

std::vector<ColliderProxy*> s_candidates;

struct LayerRow {
  static void Describe(Type<LayerRow>& type) { type.Field("layer", &LayerRow::layer).Field("meets", &LayerRow::meets); }

  int layer = 0;
  LayerMask meets;
};

using LayerTable = std::array<LayerMask, 32>;

std::vector<LayerRow> ReadLayerRows(const std::string& json, const std::string& file) {
  std::vector<LayerRow> rows;
  ReadRecord(json, file, rows);
  return rows;
}

void SetPair(LayerTable& table, int a, int b, bool meet) {
  // Both directions are written, so the table stays symmetric whichever layer is asked about.
  for (const auto& [row, column] : {std::pair(a, b), std::pair(b, a)}) {
    table.at(row) = meet ? table[row] | LayerMask::Of(column) : table[row] & ~LayerMask::Of(column);
  }
}

LayerTable LoadLayerTable() {
  LayerTable table;
  const std::string file = Resources::Locate("settings", "physics", {".json"});
  if (file.empty()) {
    table.fill(kAllLayers);
    return table;
  }
  for (const LayerRow& row : ReadLayerRows(Resources::ReadFile(file), "settings/physics.json")) {
    for (int other = 0; other < 32; ++other) {
      // Pairs are only added: layer 10 meeting 9 and 12 also puts 10 in the rows of 9 and 12,
      // whatever those layers' own rows list.
      if (row.meets.Has(other)) SetPair(table, row.layer, other, true);
    }
  }
  return table;
}

/// Read when first asked for. The tests' content changes from case to case, so that each reads it again.
std::optional<LayerTable> s_layers;

LayerTable& Layers() {
  if (!s_layers) s_layers = LoadLayerTable();
  return *s_layers;
}

}  // namespace

VANTORA_CLASS_STATE(Physics, ClassState::Reset(Lasting::kProcess, [] { s_layers.reset(); }));

bool Physics::CastRay(const Ray& ray, float length, LayerMask mask, RayHit& hit) {
  ColliderProxy::FindAlong(ray, length, mask, s_candidates);
  bool found = false;
  // After the first hit the ray is cut to its distance, so a later candidate counts only within
  // that, and the candidates need no sorting.
  for (ColliderProxy* proxy : s_candidates) found |= proxy->CastRay(ray, found ? hit.distance : length, hit);
  return found;
}

void Physics::CastRayAll(const Ray& ray, float length, LayerMask mask, std::vector<RayHit>& hits) {
  ColliderProxy::FindAlong(ray, length, mask, s_candidates);
  hits.clear();
  for (ColliderProxy* proxy : s_candidates) {
    if (RayHit hit; proxy->CastRay(ray, length, hit)) hits.push_back(hit);
  }
  std::ranges::sort(hits, {}, &RayHit::distance);
}

void Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Ref<Collider>>& colliders) {
  // The box around the sphere also takes in its corners: for a radius of 2 they lie about 3.46
  // from the center, hence the exact test below.
  ColliderProxy::FindNear({center, Vec3(radius)}, mask, s_candidates);
  // Makes the order of the results independent of how the trees were walked.
  std::ranges::sort(s_candidates, {}, &ColliderProxy::serial);
  colliders.clear();
  for (ColliderProxy* proxy : s_candidates) {
    if (proxy->TouchesSphere(center, radius)) colliders.push_back(proxy->collider);
  }
}

bool Physics::AnyInSphere(Vec3 center, float radius, LayerMask mask) {
  ColliderProxy::FindNear({center, Vec3(radius)}, mask, s_candidates);
  return std::ranges::any_of(s_candidates, [&](ColliderProxy* proxy) { return proxy->TouchesSphere(center, radius); });
}

void Physics::SetLayersMeet(int a, int b, bool meet) { SetPair(Layers(), a, b, meet); }

LayerMask Physics::LayersMetBy(int layer) { return Layers().at(layer); }

void Physics::ReadLayerSettings(const std::string& json, const std::string& file) { ReadLayerRows(json, file); }

}  // namespace vantora
