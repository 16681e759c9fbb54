/*
 * Plays the part of a platform's games service, with an account that exists only on this device.
 * `SetAccount` chooses who the player would be, and `BecomeAccount` copies that into `m_user` once
 * a sign-in succeeds, or at once if the player is signed in already. Sign-in and image loading
 * finish through `ServiceLink::Deliver`, which captures `this`, so the service must outlive them.
 * Achievements are held in memory for the current account.
 */
#include "services/games_service.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/platform/stores.h"
#include "services/service_link.h"
#include "services/stand_in_screen.h"

namespace vantora {
namespace {

constexpr char kTitle[] = "GAMES SERVICE STAND-IN";
constexpr char kDefaultName[] = "Pilot";
constexpr char kOwnAccountKey[] = "stand_in_games_account";

// Made on first use and then read back from the plain store, so an unnamed player keeps one id
// between runs.
std::string OwnAccountId() {
  if (!Stores::Plain().Has(kOwnAccountKey)) {
    std::random_device source;
    Stores::Plain().SetString(kOwnAccountKey, fmt::format("device-{:08x}{:08x}", source(), source()));
  }
  return Stores::Plain().GetString(kOwnAccountKey);
}

}  // namespace

bool StandInGamesService::Initialise() {
  // It needs no network for this.
  m_initialised = m_link.Admit("Initialise") || !m_link.IsUp();
  return m_initialised;
}

void StandInGamesService::SetAccount(const std::string& name, std::optional<Image> image) {
  m_account = name;
  m_account_image = std::move(image);
  // The progress belonged to the previous account.
  m_achievements.clear();
  if (m_user.authenticated) BecomeAccount();
}

std::string StandInGamesService::UserName() const { return m_account.empty() ? kDefaultName : m_account; }

void StandInGamesService::BecomeAccount() {
  // Replaces the whole user, so an image loaded earlier is gone until `LoadImage` runs again.
  m_user = {true, m_account.empty() ? OwnAccountId() : "account-" + m_account, UserName()};
}

void StandInGamesService::SignIn(bool prompt, Done done) {
  const bool reachable = m_link.Admit(prompt ? "SignIn with prompt" : "SignIn");
  const auto finish = [this, done](bool signed_in) {
    m_link.Deliver([this, done, signed_in] {
      // Comes before `done`, which carries no result: the caller has to look at the user. A failed
      // or cancelled attempt leaves the user as it was.
      if (signed_in) BecomeAccount();
      done();
    });
  };
  // Without a prompt no page appears, whether the attempt succeeds or not.
  if (!prompt) return finish(reachable);
  if (!reachable) {
    return StandInScreen::Show({kTitle, "Signing in needs a connection.", {"CLOSE"}}, [finish](int) { finish(false); });
  }
  const std::string question = fmt::format("Sign in as {}? The account exists only in this game.", UserName());
  StandInScreen::Show({kTitle, question, {"SIGN IN", "CANCEL"}}, [finish](int choice) { finish(choice == 0); });
}

void StandInGamesService::LoadImage(Done done) {
  // The link is asked when the request is made, but the account's image is read on delivery. If
  // refused, `done` still runs and the image stays as it was.
  m_link.Deliver([this, done, reachable = m_link.Admit("LoadImage")] {
    if (reachable) m_user.image = m_account_image;
    done();
  });
}

void StandInGamesService::ReportAchievement(const std::string& id, double percent) {
  if (m_link.Admit(fmt::format("Report {} {}", id, percent)))
    m_achievements[id] = std::max(m_achievements[id], percent);
}

void StandInGamesService::ShowAchievements() {
  m_link.Admit("ShowAchievements");
  // Completed ones count as begun too: reports of 100 and 40 read as 2 begun and 1 completed.
  const auto complete = std::ranges::count_if(m_achievements, [](const auto& entry) { return entry.second >= 100; });
  StandInScreen::Show({kTitle,
                       fmt::format("A platform would list its achievements here.\n{} has begun {} and completed {}.",
                                   UserName(), m_achievements.size(), complete),
                       {"CLOSE"}});
}

void StandInGamesService::ShowLeaderboards() {
  m_link.Admit("ShowLeaderboards");
  StandInScreen::Show(
      {kTitle, "A platform would list its leaderboards here.\nEach mission's own is on the map.", {"CLOSE"}});
}

}  // namespace vantora
