#include "engine/physics/touches.h"

#include <algorithm>

#include "engine/physics/body.h"
#include "engine/world/lifecycle.h"

namespace vantora {
namespace {

Contact Reversed(Contact contact, Collider& other) {
  return {other, contact.point, -contact.normal, -contact.relative_velocity};
}

/// Calls the components on the collider's object and on its body's. An earlier callback, also one of these, may have
/// switched either side off or destroyed it; the receivers still to come are then not told.
template <class Callback>
void Tell(const Ref<Collider>& collider, const Ref<Collider>& other, const Callback& callback) {
  if (!collider || !other || !collider->IsRunning() || !other->IsRunning()) return;
  const Snapshot receivers;
  Snapshot::Add(collider->GetObject());
  const Ref<Body> body = collider->GetBody();
  if (body && &body->GetObject() != &collider->GetObject()) Snapshot::Add(body->GetObject());
  receivers.ForEach([&](Component& component) {
    if (!collider || !other || !component.GetObject().IsActive()) return;
    Guard(&component, [&] { callback(component); });
  });
}

void TellBoth(const Ref<Collider>& a, const Ref<Collider>& b, void (Component::*callback)(Collider&)) {
  Tell(a, b, [&](Component& component) { (component.*callback)(*b); });
  Tell(b, a, [&](Component& component) { (component.*callback)(*a); });
}

}  // namespace

// A busy flight has some fifty pairs touching at once, and the lists would otherwise grow in it as more come together
// than ever before.
Touches::Touches() {
  constexpr std::size_t kRoom = 128;
  m_last.reserve(kRoom);
  m_present.reserve(kRoom);
}

void Touches::Add(ColliderProxy& a, ColliderProxy& b, bool overlap, Contact contact) {
  if (a.serial > b.serial) return Add(b, a, overlap, Reversed(contact, a.collider));
  m_present.push_back({{a.serial, b.serial}, a.collider, b.collider, overlap, contact});
}

void Touches::Report() {
  std::ranges::sort(m_present, {}, &Pair::key);
  const auto same = [](const Pair& a, const Pair& b) { return a.key == b.key; };
  m_present.erase(std::unique(m_present.begin(), m_present.end(), same), m_present.end());
  const auto holds = [](const std::vector<Pair>& pairs, const Pair& pair) {
    return std::ranges::binary_search(pairs, pair.key, {}, &Pair::key);
  };

  for (const Pair& pair : m_present) {
    const bool begun = !holds(m_last, pair);
    if (pair.overlap) {
      if (begun) TellBoth(pair.first, pair.second, &Component::OnTriggerEnter);
      TellBoth(pair.first, pair.second, &Component::OnTriggerStay);
    } else if (begun) {
      Tell(pair.first, pair.second, [&](Component& component) { component.OnContact(pair.contact); });
      Tell(pair.second, pair.first,
           [&](Component& component) { component.OnContact(Reversed(pair.contact, *pair.first)); });
    }
  }
  for (const Pair& pair : m_last) {
    if (pair.overlap && !holds(m_present, pair)) TellBoth(pair.first, pair.second, &Component::OnTriggerExit);
  }
  m_last.swap(m_present);
  m_present.clear();
}

}  // namespace vantora
