/*
 * Shows a page with buttons in place of an advert and turns the button pressed into the advert's
 * callbacks. Loads and refused showings answer through `ServiceLink::Deliver`, whereas a shown
 * page calls back directly. Pending callbacks share ownership of their advert, so it lives on
 * until they have run even if its owner lets go.
 */
#include "services/advert_client.h"

#include "services/service_link.h"
#include "services/stand_in_screen.h"

namespace vantora {
namespace {

constexpr char kTitle[] = "ADVERT STAND-IN";

class StandInAdvert final : public Advert, public std::enable_shared_from_this<StandInAdvert> {
 public:
  StandInAdvert(ServiceLink& link, AdvertKind kind, std::string unit)
      : m_link(link), m_rewarded(kind == AdvertKind::kRewarded), m_unit(std::move(unit)) {}

  void Load() override {
    if (m_link.Admit("Load " + m_unit)) m_link.Deliver([self = shared_from_this()] { self->m_loaded = true; });
  }
  bool IsLoaded() const override { return m_loaded; }

  void Show() override {
    // Cleared before the link is asked, so a refused showing uses up the load too.
    m_loaded = false;
    // FINISH and CLOSE are both choice 0, so `finished` is also true for a closed interstitial;
    // `m_rewarded` keeps that from earning a reward.
    const auto close = [self = shared_from_this()](bool finished) {
      if (finished && self->m_rewarded && self->on_rewarded) self->on_rewarded();
      if (self->on_closed) self->on_closed();
    };
    if (!m_link.Admit("Show " + m_unit)) return m_link.Deliver([close] { close(false); });
    const StandInPage video{kTitle, "A video would play here.\nFinish it to earn the reward.", {"FINISH", "SKIP"}};
    const StandInPage interstitial{kTitle, "An advert would be shown here.", {"CLOSE"}};
    StandInScreen::Show(m_rewarded ? video : interstitial, [close](int choice) { close(choice == 0); });
  }

 private:
  ServiceLink& m_link;
  bool m_rewarded;
  std::string m_unit;
  bool m_loaded = false;
};

}  // namespace

void StandInAdvertClient::Initialise(std::function<void()> done) {
  m_link.Admit("Initialise");
  m_link.Deliver(std::move(done));
}

std::shared_ptr<Advert> StandInAdvertClient::Create(AdvertKind kind, const std::string& unit) {
  return std::make_shared<StandInAdvert>(m_link, kind, unit);
}

}  // namespace vantora
