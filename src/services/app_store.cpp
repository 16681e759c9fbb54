/*
 * Sells products for nothing, through a page on which the player confirms, and keeps the lasting
 * ones as flags in the plain store. `Purchase` writes one key per product id and `Restore`
 * rebuilds the ids from those keys, so both depend on the same prefix. Where the store cannot be
 * reached, `Purchase` fails once its notice is closed.
 */
#include "services/app_store.h"

#include <fmt/format.h>

#include "engine/platform/stores.h"
#include "services/service_link.h"
#include "services/stand_in_screen.h"

namespace vantora {
namespace {

constexpr char kTitle[] = "STORE STAND-IN";
constexpr std::string_view kLedgerPrefix = "stand_in_store_owns_";
constexpr int kApprovalFrames = 600;

// Follows the order of the buttons in `Purchase`, whose page reports the index pressed.
enum Choice { kBuy, kBuyOnApproval, kCancel };

}  // namespace

void StandInAppStore::Initialise(std::function<void()> done) {
  m_link.Admit("Initialise");
  m_link.Deliver(std::move(done));
}

std::string StandInAppStore::PriceText(const Product& product) const {
  // A price of 199 gives "$1.99".
  return m_link.IsUp() ? fmt::format("${:.2f}", product.price / 100.0) : "";
}

void StandInAppStore::Purchase(const Product& product, std::function<void(PurchaseResult)> done) {
  const auto fail = [done] { done(PurchaseResult::kFailed); };
  if (!m_link.Admit("Purchase " + product.id)) {
    return StandInScreen::Show({kTitle, "The store cannot be reached.", {"CLOSE"}}, [fail](int) { fail(); });
  }
  const auto complete = [product, done] {
    // Recorded before `done` runs, so a `Restore` made from there already finds the product.
    if (product.lasting) Stores::Plain().SetBool(std::string(kLedgerPrefix) + product.id, true);
    done(PurchaseResult::kPurchased);
  };
  const std::string offer =
      fmt::format("A store would charge {} for this.\nHere it is free: no money is taken.", PriceText(product));
  const StandInPage page{
      .title = kTitle, .body = offer, .choices = {"GET IT", "GET IT LATER", "CANCEL"}, .spends = true};
  StandInScreen::Show(page, [=, this](int choice) {
    if (choice == kCancel) return m_link.Deliver(fail);
    // Approval answers twice: `kDeferred` first, then `kPurchased` after `kApprovalFrames`, and
    // the ledger is written only with the second.
    if (choice == kBuyOnApproval) m_link.Deliver([done] { done(PurchaseResult::kDeferred); });
    m_link.Deliver(complete, choice == kBuy ? 0 : kApprovalFrames);
  });
}

void StandInAppStore::Restore(std::function<void(std::optional<std::vector<std::string>>)> done) {
  // `nullopt` means the store was out of reach; an empty list means that nothing lasting is owned.
  if (!m_link.Admit("Restore")) return m_link.Deliver([done] { done(std::nullopt); });
  std::vector<std::string> owned;
  for (const std::string& key : Stores::Plain().Keys()) {
    if (key.starts_with(kLedgerPrefix)) owned.push_back(key.substr(kLedgerPrefix.size()));
  }
  m_link.Deliver([done, owned] { done(owned); });
}

}  // namespace vantora
