/*
 * Resolves a clip's track to the thing it moves, then gathers and writes its value. `Find` turns
 * path and property into an object, a component or a field's address; in each round `Blend` and
 * `Add` collect what the states give, and `Write` applies the mix and empties the sums for the
 * next. Every value travels as a `Vec4`, whatever its target.
 */
#include "engine/animation/channel.h"

#include <cstring>

#include "engine/base/text.h"

namespace vantora {
namespace {

Vec4 Pack(Quat q) { return {q.x, q.y, q.z, q.w}; }

// The quaternion's constructor takes w first, while the vector keeps it last.
Quat Unpack(Vec4 v) { return {v.w, v.x, v.y, v.z}; }

/// How many floats a field consists of; 0 if it is not made of them.
int FloatsIn(const ValueType& type) {
  switch (type.kind) {
    using enum ValueType::Kind;
    case kFloat: return 1;
    case kVec2: return 2;
    case kVec3: return 3;
    case kVec4:
    case kColor:
    case kRect: return 4;
    default: return 0;
  }
}

}  // namespace

std::optional<Channel> Channel::Find(Object& root, const Clip::Track& track) {
  Channel channel;
  channel.m_object = track.path.empty() ? Ref(&root) : root.Find(track.path);
  if (!channel.m_object) return std::nullopt;
  constexpr std::pair<std::string_view, Kind> kOfObject[] = {
      {"position", Kind::kPosition}, {"rotation", Kind::kRotation}, {"scale", Kind::kScale}, {"active", Kind::kActive}};
  // A property that is none of these names keeps the kind `kField` and is looked up among the
  // components.
  for (const auto& [name, kind] : kOfObject) {
    if (track.property == name) channel.m_kind = kind;
  }
  if (channel.m_kind == Kind::kField && !channel.FindField(track.property)) return std::nullopt;
  // Keeps the value that the target has at binding, for rounds in which only additive states give
  // something.
  channel.m_rest = channel.Read();
  return channel;
}

// Follows a dotted name such as "A.b.c": the first component that is an `A`, its field `b`, and in
// that record the field `c`. A component's name alone is refused.
bool Channel::FindField(std::string_view property) {
  const std::vector<std::string_view> names = Split(property, '.');
  for (Component* component : m_object->Components()) {
    if (!m_component && component->GetType().IsA(names[0])) m_component = component;
  }
  if (!m_component || names.size() < 2) return false;
  // Taken before the fields are searched, because the switch goes through `SetEnabled` rather than
  // an address.
  if (names[1] == "enabled") {
    m_kind = Kind::kEnabled;
    return true;
  }
  const TypeInfo* record = &m_component->GetType();
  m_address = m_component.Get();
  for (std::size_t i = 1; i < names.size(); ++i) {
    const FieldInfo* field = record ? record->FindField(names[i]) : nullptr;
    if (!field || field->use != FieldInfo::Use::kContent) return false;
    m_address = field->Address(m_address);
    m_type = field->type;
    // Null for a type that is not a record, so a name that goes on deeper fails in the next round.
    record = m_type->record ? &m_type->record() : nullptr;
  }
  return FloatsIn(*m_type) > 0 || m_type->set_integer;
}

// Parts of an object's pose have neither component nor address, so object and kind decide for
// them.
bool Channel::HasSameTarget(const Channel& other) const {
  return m_object == other.m_object && m_kind == other.m_kind && m_component == other.m_component &&
         m_address == other.m_address;
}

Vec4 Channel::Read() const {
  switch (m_kind) {
    case Kind::kPosition: return {m_object->LocalPosition(), 0};
    case Kind::kRotation: return Pack(m_object->LocalRotation());
    case Kind::kScale: return {m_object->LocalScale(), 0};
    case Kind::kActive: return Vec4(m_object->IsActiveSelf());
    case Kind::kEnabled: return Vec4(m_component->IsEnabled());
    case Kind::kField: break;
  }
  if (m_type->get_integer) return Vec4(static_cast<float>(m_type->get_integer(m_address)));
  Vec4 value;
  std::memcpy(&value.x, m_address, FloatsIn(*m_type) * sizeof(float));
  return value;
}

void Channel::Blend(Vec4 value, float weight) {
  if (m_kind == Kind::kRotation) {
    value = Pack(FromEuler(Vec3(value)));
    // A quaternion and its negative are the same turn, but summed with equal weights they would
    // cancel out. Flipping the sign keeps all of them on one side.
    if (glm::dot(value, m_sum) < 0) value = -value;
  }
  m_sum += value * weight;
  m_weight += weight;
  m_given = true;
}

void Channel::Add(Vec4 value, Vec4 origin, float weight) {
  if (m_kind == Kind::kRotation) {
    // The turn from `origin` to `value`, scaled by the weight: at 0.5 it is half of it. `Write`
    // applies it after the blended rotation.
    m_added_turn *= Slerp(kNoRotation, Inverse(FromEuler(Vec3(origin))) * FromEuler(Vec3(value)), weight);
  } else {
    m_added += (value - origin) * weight;
  }
  m_given = true;
}

void Channel::Write() {
  if (!std::exchange(m_given, false)) return;
  // Dividing makes the shares add up to 1: 10 at weight 0.3 and 2 at weight 0.1 give 3.2 / 0.4 =
  // 8.
  const Vec4 value = (m_weight > 0 ? m_sum / m_weight : m_rest) + m_added;
  const Quat turn = std::exchange(m_added_turn, kNoRotation);
  m_sum = m_added = {};
  m_weight = 0;
  // The sums are already cleared here, so a vanished target leaves nothing behind. The comparison
  // relies on `kEnabled` and `kField`, the kinds that need a component, being last in the enum.
  if (!m_object || (m_kind >= Kind::kEnabled && !m_component)) return;
  switch (m_kind) {
    case Kind::kPosition: return m_object->SetLocalPosition(Vec3(value));
    case Kind::kRotation: return m_object->SetLocalRotation(Unpack(value) * turn);
    case Kind::kScale: return m_object->SetLocalScale(Vec3(value));
    case Kind::kActive: return m_object->SetActive(value.x >= 0.5f);
    case Kind::kEnabled: return m_component->SetEnabled(value.x >= 0.5f);
    case Kind::kField: return WriteField(value);
  }
}

void Channel::WriteField(Vec4 value) {
  if (m_type->set_integer) {
    m_type->set_integer(m_address, RoundToInt(value.x));
  } else {
    std::memcpy(m_address, &value.x, FloatsIn(*m_type) * sizeof(float));
  }
  // The value went straight into memory, past any setter, so the component has to be told.
  m_component->OnFieldsChanged();
}

}  // namespace vantora
