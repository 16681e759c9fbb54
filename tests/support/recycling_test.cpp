/*
 * Runs a copy of each recyclable class through a pool, then compares the copy the pool makes next
 * with one made straight from the source. The comparison walks both object trees in step and
 * descends through the described fields of their components, guided by the type information.
 * Differences gather in one list that is passed down by reference, each with the path to where it
 * was found. `Disturb` walks a tree in the same way but changes it, so that state left over from
 * the first life has a chance to show.
 */
#include "support/recycling_test.h"

#include <fmt/format.h>

#include <cstring>

#include "engine/world/copy_pool.h"
#include "engine/world/event.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

using Kind = ValueType::Kind;

// Compares bit patterns, unlike `==`: a NaN matches an identical NaN, while 0 and -0 differ.
template <class T>
bool SameBytes(const void* one, const void* other) {
  return std::memcmp(one, other, sizeof(T)) == 0;
}

template <class Curve>
bool SameKeys(const void* one, const void* other) {
  const auto& one_keys = static_cast<const Curve*>(one)->keys;
  const auto& other_keys = static_cast<const Curve*>(other)->keys;
  // The sizes come first, as this form of `std::equal` reads as many keys from the second list as
  // the first one has.
  return one_keys.size() == other_keys.size() &&
         std::equal(one_keys.begin(), one_keys.end(), other_keys.begin(),
                    [](const auto& a, const auto& b) { return SameBytes<std::remove_cvref_t<decltype(a)>>(&a, &b); });
}

// Declared ahead because it and `SameValue` call each other: a field may hold a record, whose
// fields hold values again.
void CompareFields(const TypeInfo& type, const void* one, const void* other, const std::string& place,
                   std::vector<std::string>& differences);

/// References point into each copy's own tree, so only whether they are set can be compared; assets are shared.
bool SameValue(const ValueType& type, const void* one, const void* other, const std::string& place,
               std::vector<std::string>& differences) {
  // False tells the caller to report `place` itself. Lists of equal size and records report their
  // inner differences here and return true, so that the same difference is not listed again for
  // the whole.
  switch (type.kind) {
    case Kind::kBool: return *static_cast<const bool*>(one) == *static_cast<const bool*>(other);
    case Kind::kInteger:
    case Kind::kEnum: return type.get_integer(one) == type.get_integer(other);
    case Kind::kFloat: return SameBytes<float>(one, other);
    case Kind::kDouble: return SameBytes<double>(one, other);
    case Kind::kText: return *static_cast<const std::string*>(one) == *static_cast<const std::string*>(other);
    case Kind::kMask: return SameBytes<LayerMask>(one, other);
    case Kind::kVec2: return SameBytes<Vec2>(one, other);
    case Kind::kVec3: return SameBytes<Vec3>(one, other);
    case Kind::kVec4: return SameBytes<Vec4>(one, other);
    case Kind::kRotation: return SameBytes<Quat>(one, other);
    case Kind::kColor: return SameBytes<Color>(one, other);
    case Kind::kRect: return SameBytes<Rect>(one, other);
    case Kind::kBounds: return SameBytes<Bounds>(one, other);
    case Kind::kCurve: return SameKeys<Curve>(one, other);
    case Kind::kGradient: return SameKeys<Gradient>(one, other);
    case Kind::kReference: return !type.get_target(one) == !type.get_target(other);
    case Kind::kAsset: return type.get_target(one) == type.get_target(other);
    case Kind::kBinding: {
      const auto* a = static_cast<const Binding*>(one);
      const auto* b = static_cast<const Binding*>(other);
      // The negations turn both targets into "unset" flags, so bindings to different objects match
      // as long as both or neither have a target.
      return a->method == b->method && !a->target == !b->target;
    }
    case Kind::kEvent:
      return static_cast<const Event*>(one)->bindings.size() == static_cast<const Event*>(other)->bindings.size();
    case Kind::kList: {
      // Lists of different lengths count as one difference, without a look at the elements.
      // Otherwise each element gets its own place: a second element that differs in "x.probes" is
      // listed as "x.probes[1]".
      if (type.size(one) != type.size(other)) return false;
      for (std::size_t i = 0; i < type.size(one); ++i) {
        const std::string element = fmt::format("{}[{}]", place, i);
        // `at` is called with a mutable pointer, though the elements are only read here.
        auto* mutable_one = const_cast<void*>(one);
        auto* mutable_other = const_cast<void*>(other);
        if (!SameValue(*type.element, type.at(mutable_one, i), type.at(mutable_other, i), element, differences)) {
          differences.push_back(element);
        }
      }
      return true;
    }
    case Kind::kRecord: CompareFields(type.record(), one, other, place, differences); return true;
  }
  return true;
}

void CompareFields(const TypeInfo& type, const void* one, const void* other, const std::string& place,
                   std::vector<std::string>& differences) {
  for (const FieldInfo& field : type.Fields()) {
    if (field.use == FieldInfo::Use::kStatic) continue;
    const std::string inner = place + "." + std::string(field.name);
    if (!SameValue(*field.type, field.Address(const_cast<void*>(one)), field.Address(const_cast<void*>(other)), inner,
                   differences)) {
      differences.push_back(inner);
    }
  }
}

// Pairs components and children by their index and takes the counts from `one`, so both trees must
// have the same shape. Places are named after `other`, which is the fresh copy when called through
// `Differences`.
void CompareObjects(const Object& one, const Object& other, std::vector<std::string>& differences) {
  const std::string place = other.Path();
  const auto differ = [&](bool same, std::string_view what) {
    if (!same) differences.push_back(fmt::format("{}: {}", place, what));
  };
  differ(one.Name() == other.Name(), "name");
  differ(one.Tag() == other.Tag(), "tag");
  differ(one.Layer() == other.Layer(), "layer");
  differ(one.IsActive() == other.IsActive(), "active");
  differ(one.IsActiveSelf() == other.IsActiveSelf(), "its own flag");
  differ(one.IsKept() == other.IsKept(), "kept across scenes");
  differ(one.IsTemplate() == other.IsTemplate(), "template");
  differ(one.LocalPosition() == other.LocalPosition(), "position");
  differ(one.LocalRotation() == other.LocalRotation(), "rotation");
  differ(one.LocalScale() == other.LocalScale(), "scale");
  for (std::size_t i = 0; i < one.Components().size(); ++i) {
    const Component& a = *one.Components()[i];
    const Component& b = *other.Components()[i];
    const std::string component = fmt::format("{}:{}", place, a.GetType().name);
    if (a.IsEnabled() != b.IsEnabled()) differences.push_back(component + " enabled");
    if (a.IsRunning() != b.IsRunning()) differences.push_back(component + " running");
    if (a.HasTimer() != b.HasTimer()) differences.push_back(component + " timers");
    CompareFields(a.GetType(), static_cast<const void*>(&a), static_cast<const void*>(&b), component, differences);
  }
  for (int i = 0; i < one.ChildCount(); ++i) CompareObjects(*one.Child(i), *other.Child(i), differences);
}

// Changes flags, integers, floats and texts, each to a value that differs from the old one in
// ordinary ranges: true becomes false, 4 becomes 5, "a" becomes "a?". Other kinds, among them
// enums, references and lists, keep their value.
void DisturbField(const ValueType& type, void* value) {
  switch (type.kind) {
    case Kind::kBool: *static_cast<bool*>(value) = !*static_cast<bool*>(value); return;
    case Kind::kInteger: type.set_integer(value, type.get_integer(value) + 1); return;
    case Kind::kFloat: *static_cast<float*>(value) += 1; return;
    case Kind::kText: *static_cast<std::string*>(value) += "?"; return;
    default: return;
  }
}

}  // namespace

std::vector<std::string> RecyclingTest::Differences(const Object& recycled, const Object& fresh) {
  std::vector<std::string> differences;
  CompareObjects(recycled, fresh, differences);
  return differences;
}

// Changes the fields of a component before switching it on or off, so that callbacks of the switch
// already meet the changed values. The children are taken as a snapshot, so the walk does not
// depend on the live list while they are being changed.
void RecyclingTest::Disturb(Object& copy) {
  copy.SetTag("disturbed");
  copy.SetLayer(copy.Layer() + 1);
  copy.KeepAcrossScenes();
  for (Component* component : copy.Components()) {
    for (const FieldInfo& field : component->GetType().Fields()) {
      if (field.use != FieldInfo::Use::kStatic) DisturbField(*field.type, field.Address(component));
    }
    component->SetEnabled(!component->IsEnabled());
  }
  for (Object* child : copy.ChildrenSnapshot()) Disturb(*child);
}

void RecyclingTest::ExpectEveryRecycledCopyFresh() {
  int classes = 0;
  for (const TypeInfo* type : TypeInfo::All()) {
    // A class must be both marked for recycling and possible to create, as the source is built
    // from its name.
    if (!type->recycle || !type->create) continue;
    SCOPED_TRACE(type->name);
    ++classes;
    // Doubled braces stand for single ones, so a class "Probe" gives "components": {"Probe": {}}.
    // The `{0}` below puts that text into both the parent and the child.
    const std::string component = fmt::format(R"("components": {{"{}": {{}}}})", type->name);
    const Ref<Object> source = Spawn(fmt::format(R"({{"name": "source", "tag": "T", "active": false, {0},
        "children": [{{"name": "child", "position": [0, 1, 0], {0}}}]}})",
                                                 component));
    // A new pool for each class, so that the count of kept copies below speaks of this class
    // alone.
    CopyPool pool;
    // The source stays off, as some, such as `AutoDestroy`, end their own object; so each copy is switched on.
    Ref<Object> first = pool.Copy(*source, {1, 2, 3}, kNoRotation);
    first->SetActive(true);
    RunFrames(3);
    // The component may have ended its own object within the three frames, and then there is
    // nothing left to change.
    if (first) Disturb(*first);
    RunFrames();
    Destroy(first);
    RunFrames();
    // Without a kept copy, the next `Copy` would have nothing to reuse, and the comparison would
    // set two new copies side by side and prove nothing.
    ASSERT_EQ(pool.KeptCount(), 1) << "the pool takes it back";

    const Ref<Object> recycled = pool.Copy(*source, {4, 5, 6}, kNoRotation);
    // Made at the same place and switched on in the same order as the recycled one, so that a
    // difference points to the recycling.
    const Ref<Object> fresh = source->Copy({4, 5, 6}, kNoRotation);
    recycled->SetActive(true);
    fresh->SetActive(true);
    // A failed assertion leaves only this lambda, so the later comparison and the clean-up still
    // run. If both copies have ended themselves, that counts as equal.
    const auto compare = [&](const char* when) {
      ASSERT_EQ(!recycled, !fresh) << when << ": both there, or both gone";
      if (recycled) {
        EXPECT_THAT(Differences(*recycled, *fresh), testing::IsEmpty()) << when;
      }
    };
    compare("as copied");
    RunFrames(3);
    compare("three frames on");
    // Clears the objects of this class away before the next class has its turn.
    Destroy(recycled);
    Destroy(fresh);
    Destroy(source);
    RunFrames();
  }
  // Without this, a program in which the loop skipped each class would pass without having
  // compared anything.
  EXPECT_GT(classes, 0) << "no class of this program is recyclable";
}

}  // namespace vantora
